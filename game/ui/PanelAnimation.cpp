/*
 * Animates a panel's scale: OnEnable restarts the show, PlayHide the hide, and Update advances
 * whichever one is running.
 */
#include "game/ui/PanelAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// An ease-out with a little overshoot: 0 at 0, about 1.05 at 0.7, 1 at 1.
float BackOut(float t) {
    constexpr float c_Overshoot = 1.4f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((c_Overshoot + 1.0f) * u + c_Overshoot);
}

}  // namespace

void PanelAnimation::OnEnable() {
    m_Hiding = false;
    m_Playing = true;
    m_Elapsed = 0.0f;
    Apply(m_SmallScale);
}

void PanelAnimation::PlayHide() {
    m_Hiding = true;
    m_Playing = true;
    m_Elapsed = 0.0f;
}

float PanelAnimation::Progress() const {
    if (!m_Playing) return 1.0f;
    const float duration = m_Hiding ? m_HideDuration : m_ShowDuration;
    // A duration of zero or less counts as finished, which also avoids the division.
    return duration <= 0.0f ? 1.0f : std::clamp(m_Elapsed / duration, 0.0f, 1.0f);
}

void PanelAnimation::Update() {
    if (!m_Playing) return;
    m_Elapsed += engine::Time::FrameDuration();
    const float t = Progress();
    // With the default 0.85 the hide ends at 0.425, half the small scale.
    if (m_Hiding) {
        // shrinks away, faster toward the end
        Apply(1.0f - (1.0f - m_SmallScale * 0.5f) * t * t);
    } else {
        Apply(m_SmallScale + (1.0f - m_SmallScale) * BackOut(t));
    }
    // A finished hide keeps m_Playing set, so the panel is held small until the next OnEnable.
    if (t >= 1.0f && !m_Hiding) {
        m_Playing = false;
        Apply(1.0f);
    }
}

void PanelAnimation::Apply(float scale) { GetTransform().SetLocalScale(engine::vec3(scale, scale, 1.0f)); }

}  // namespace game
