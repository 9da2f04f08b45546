/*
 * Runs one scaling task per enable, stopping the earlier one first so that two do not write the
 * scale together. It starts from the scale read in Awake, not the current one.
 */
#include "game/utils/ScaleOverTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void ScaleOverTime::Awake() { m_OriginalScale = GetTransform().LocalScale(); }

void ScaleOverTime::OnEnable() {
    StopTask(m_Task);
    m_Task = StartTask(Animate());
}

engine::Task ScaleOverTime::Animate() {
    float counter = 0.0f;
    while (counter < m_Duration) {
        counter += engine::Time::FrameDuration();
        const float t = counter / m_Duration;
        const engine::vec3 progress(m_XCurve.Evaluate(t), m_YCurve.Evaluate(t), m_ZCurve.Evaluate(t));
        GetTransform().SetLocalScale(m_OriginalScale + (m_TargetScale - m_OriginalScale) * progress);
        co_await engine::NextFrame{};
    }
    // The last step can run past the end: 0.4 of 0.3 seconds gives t = 1.33, so the target is set
    // outright. A zero duration comes straight here.
    GetTransform().SetLocalScale(m_TargetScale);
    m_Task = engine::TaskHandle{};
}

}  // namespace game
