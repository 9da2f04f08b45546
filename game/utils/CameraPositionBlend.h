#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {
class Transform;
}

namespace game {

// Glides the camera rig to a position or a rotation over a number of seconds, shaped by a curve
// (an ease-in-out when none is given). A position blend and a rotation blend can run side by side;
// a new blend does not stop an earlier one.
class CameraPositionBlend : public engine::Behaviour {
public:
    using Finished = std::function<void()>;

    // The target's pose is read once, at the call.
    engine::TaskHandle BlendToPosition(const engine::Transform& target, float blendDuration,
                                       const engine::AnimationCurve* blendCurve = nullptr, Finished onFinished = {});
    engine::TaskHandle BlendToPosition(engine::vec3 position, float blendDuration,
                                       const engine::AnimationCurve* blendCurve = nullptr, Finished onFinished = {});
    engine::TaskHandle BlendToRotation(const engine::Transform& target, float blendDuration,
                                       const engine::AnimationCurve* blendCurve = nullptr, Finished onFinished = {});
    engine::TaskHandle BlendToRotation(engine::quat rotation, float blendDuration,
                                       const engine::AnimationCurve* blendCurve = nullptr, Finished onFinished = {});

    // Two flat keys, (0, 0) and (1, 1).
    static engine::AnimationCurve DefaultCurve();

private:
    static engine::AnimationCurve CurveOrDefault(const engine::AnimationCurve* blendCurve);
};

}  // namespace game
