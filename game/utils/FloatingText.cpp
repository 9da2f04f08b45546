/*
 * Shows a rising number that adds up the values spawned into it. A Spawn on an idle text places it
 * and starts DoTween, which lifts and fades the label and at the end returns the object to its
 * pool; a Spawn during the rise just adds its value through ChangeValue. m_IsRunning, set by
 * DoTween and cleared at its end or on disable, tells the two cases apart.
 */
#include "game/utils/FloatingText.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/MissingReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/presentation/TextLabel3D.h"

namespace game {

void FloatingText::Spawn(float value, engine::vec3 position, float duration, float maxLife, float toHeight,
                         float randomMaxDistance) {
    if (!m_IsRunning) {
        m_MaxLife = maxLife;
        GetTransform().SetPosition(position + engine::Random::Global().InsideUnitSphere() * randomMaxDistance);
        m_TotalDamage = 0.0f;
        ++m_SpawnCount;
        if (GetGameObject().ActiveInHierarchy()) StartTask(DoTween(duration, toHeight));
    }
    ChangeValue(value);
}

void FloatingText::ChangeValue(float value) {
    m_TotalDamage += value;
    if (!m_Label) {
        engine::MissingReference::Report(*this, "FloatingText", "m_Label", "no number is shown");
    } else {
        // Rounded down, with 1 as the least: 0.3 shows 1 and 7.9 shows 7, where the format alone
        // would give 8.
        m_Label->SetText(fmt::format("{:.0f}", std::floor(std::max(m_TotalDamage, 1.0f))));
        // A total of 25 with a maximum life of 100 is a quarter of the way to the final colour.
        // Without a positive maximum there is nothing to divide by, and any damage gives the full
        // colour.
        float share = 0.0f;
        if (m_MaxLife > 0.0f)
            share = std::clamp(m_TotalDamage / m_MaxLife, 0.0f, 1.0f);
        else
            share = m_TotalDamage > 0.0f ? 1.0f : 0.0f;
        engine::vec4 color = m_StartColor + (m_FinalColor - m_StartColor) * share;
        // the rise owns the opacity while the number runs
        if (m_IsRunning) color.w = m_Label->Alpha();
        m_Label->SetColor(color);
    }
    // The earlier pulse is stopped first, or two tasks would write the scale in the same frame.
    StopTask(ScaleFeedback);
    if (GetGameObject().ActiveInHierarchy()) ScaleFeedback = StartTask(DoScale());
}

void FloatingText::OnDisable() {
    // deactivation stops the rise; the next Spawn must start a new one
    m_IsRunning = false;
}

engine::Task FloatingText::DoTween(float duration, float toHeight) {
    m_IsRunning = true;
    float counter = 0.0f;
    const engine::vec3 from = GetTransform().Position();
    const engine::vec3 to = from + engine::vec3(0.0f, toHeight, 0.0f);
    while (counter < duration) {
        counter += engine::Time::FrameDuration();
        // Not clamped: the last frame can take t past 1, and both curves are evaluated there.
        const float t = counter / duration;
        GetTransform().SetPosition(from + (to - from) * m_PositionCurve.Evaluate(t));
        if (m_Label) m_Label->SetAlpha(m_AlphaOvertime.Evaluate(t));
        co_await engine::NextFrame{};
    }
    m_IsRunning = false;
    ReturnToPool();
}

engine::Task FloatingText::DoScale() {
    float counter = 0.0f;
    const engine::vec3 from(1.0f);
    const engine::vec3 to(c_MaxScale);
    while (counter < c_ScaleDuration) {
        counter += engine::Time::FrameDuration();
        const float k = std::clamp(m_ScaleOvertime.Evaluate(counter / c_ScaleDuration), 0.0f, 1.0f);
        GetTransform().SetLocalScale(from + (to - from) * k);
        co_await engine::NextFrame{};
    }
    // Drops the handle of the pulse that is ending, so the next ChangeValue does not stop a
    // finished task.
    ScaleFeedback = engine::TaskHandle{};
}

}  // namespace game
