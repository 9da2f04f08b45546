/*
 * Moves or turns its own transform by giving CurveBlend a step and starting the resulting task on
 * this behaviour. The overloads that take a Transform forward its position or rotation to those
 * that take a value. Start and end are fixed at the call and each step writes an absolute pose, so
 * two position blends at once overwrite each other.
 */
#include "game/utils/CameraPositionBlend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/utils/CurveBlend.h"

namespace game {

engine::AnimationCurve CameraPositionBlend::DefaultCurve() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

// Answers a copy, so the caller's curve need not outlive the call although the blend runs on.
engine::AnimationCurve CameraPositionBlend::CurveOrDefault(const engine::AnimationCurve* blendCurve) {
    return blendCurve ? *blendCurve : DefaultCurve();
}

engine::TaskHandle CameraPositionBlend::BlendToPosition(const engine::Transform& target, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    return BlendToPosition(target.Position(), blendDuration, blendCurve, std::move(onFinished));
}

engine::TaskHandle CameraPositionBlend::BlendToPosition(engine::vec3 position, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    const engine::vec3 from = GetTransform().Position();
    auto step = [this, from, position](float t) {
        // From x = 2 to x = 10, t = 0.25 gives x = 4. CurveBlend keeps t within 0..1, so the
        // position never overshoots.
        GetTransform().SetPosition(from + (position - from) * t);
        return true;
    };
    return StartTask(CurveBlend(blendDuration, CurveOrDefault(blendCurve), std::move(step), std::move(onFinished)));
}

engine::TaskHandle CameraPositionBlend::BlendToRotation(const engine::Transform& target, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    return BlendToRotation(target.Rotation(), blendDuration, blendCurve, std::move(onFinished));
}

engine::TaskHandle CameraPositionBlend::BlendToRotation(engine::quat rotation, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    const engine::quat from = GetTransform().Rotation();
    auto step = [this, from, rotation](float t) {
        // A normalised linear blend does not turn at a perfectly even rate, but it still ends at
        // the target when t is 1.
        GetTransform().SetRotation(engine::math::Nlerp(from, rotation, t));
        return true;
    };
    return StartTask(CurveBlend(blendDuration, CurveOrDefault(blendCurve), std::move(step), std::move(onFinished)));
}

}  // namespace game
