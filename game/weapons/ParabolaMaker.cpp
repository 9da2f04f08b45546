/*
 * Spreads a row of transforms evenly over an arc between two end transforms and turns each along
 * it; DoParabola walks the row and Parabola computes each position.
 */
#include "game/weapons/ParabolaMaker.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

// The height term 4h(t - t²) is added to the straight line: with h = 2 it is 1.5 at t = 0.25 and 2
// at t = 0.5.
engine::vec3 ParabolaMaker::Parabola(engine::vec3 s, engine::vec3 e, float h, float t) {
    return engine::vec3(s.x + (e.x - s.x) * t, 4.0f * (h * t - h * t * t) + s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t);
}

void ParabolaMaker::DoParabola() {
    if (m_Positions.size() < 2 || !m_StartPosition || !m_EndPosition) return;
    // One null entry cancels the whole pass before any point has moved.
    if (std::find(m_Positions.begin(), m_Positions.end(), nullptr) != m_Positions.end()) return;
    const engine::vec3 start = m_StartPosition->LocalPosition();
    const engine::vec3 end = m_EndPosition->LocalPosition();
    const size_t count = m_Positions.size();
    // Five points give a step of 0.25; the check for two points above keeps the divisor from being
    // 0.
    const float step = 1.0f / static_cast<float>(count - 1);
    for (size_t i = 0; i < count; ++i) {
        engine::Transform& point = *m_Positions[i];
        point.SetLocalPosition(Parabola(start, end, m_MaxHeight, static_cast<float>(i) * step));
        // toward where the next point is now, before this pass moves it
        if (i + 1 < count) point.LookAt(m_Positions[i + 1]->Position());
    }
    m_Positions[count - 1]->SetRotation(m_Positions[count - 2]->Rotation());
}

}  // namespace game
