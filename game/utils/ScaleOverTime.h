#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"

namespace game {

// Grows (or shrinks) the object from the scale it was made with to m_TargetScale over
// m_Duration seconds each time it is enabled, each axis along its own curve (which may overshoot),
// ending exactly on the target.
class ScaleOverTime : public engine::Behaviour {
public:
    float m_Duration = 0.3f;
    engine::vec3 m_TargetScale{1.0f};
    engine::AnimationCurve m_XCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_ZCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    engine::vec3 OriginalScale() const { return m_OriginalScale; }
    bool IsAnimating() const { return m_Task.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task Animate();

    engine::vec3 m_OriginalScale{1.0f};
    engine::TaskHandle m_Task;
};

}  // namespace game
