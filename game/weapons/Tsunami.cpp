/*
 * Enabling the object drives the wave: Play only activates it, OnEnable starts the Rise task, and
 * Rise writes scale and height from ShapeAt every frame until the duration is spent.
 */
#include "game/weapons/Tsunami.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Tsunami::Play() { GetGameObject().SetActive(true); }

engine::vec3 Tsunami::ShapeAt(float t) const {
    using engine::math::Clamp01;
    // Clamp01 cuts off curve overshoot. With the defaults, t = 0.5 gives radius 0.5 + 5.5 * 0.5 =
    // 3.25, height scale 0.85 and height -0.5.
    return {c_MinRadius + (m_MaxRadius - c_MinRadius) * Clamp01(m_XZCurve.Evaluate(t)),
            c_MinHeightScale + (c_MaxHeightScale - c_MinHeightScale) * Clamp01(m_YCurve.Evaluate(t)),
            c_StartHeight + (c_EndHeight - c_StartHeight) * Clamp01(m_YPosCurve.Evaluate(t))};
}

void Tsunami::OnEnable() {
    StopTask(RiseTask);
    RiseTask = StartTask(Rise());
}

engine::Task Tsunami::Rise() {
    float counter = 0.0f;
    while (counter < m_Duration) {
        // Counting before shaping lets the last pass reach t = 1 or more, so the end shape is
        // written before the loop stops.
        counter += engine::Time::FrameDuration();
        const engine::vec3 shape = ShapeAt(m_Duration > 0.0f ? counter / m_Duration : 1.0f);
        engine::Transform& transform = GetTransform();
        transform.SetLocalScale(engine::vec3(shape.x, shape.y, shape.x));
        const engine::vec3 position = transform.Position();
        transform.SetPosition(engine::vec3(position.x, shape.z, position.z));
        co_await engine::NextFrame{};
    }
    if (m_HideAtEnd) GetGameObject().SetActive(false);
}

}  // namespace game
