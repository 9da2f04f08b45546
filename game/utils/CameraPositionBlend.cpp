#include "game/utils/CameraPositionBlend.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

engine::AnimationCurve CameraPositionBlend::DefaultCurve() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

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
    auto apply = [this, from, position](float t) { GetTransform().SetPosition(from + (position - from) * t); };
    return StartTask(Blend(blendDuration, CurveOrDefault(blendCurve), std::move(apply), std::move(onFinished)));
}

engine::TaskHandle CameraPositionBlend::BlendToRotation(const engine::Transform& target, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    return BlendToRotation(target.Rotation(), blendDuration, blendCurve, std::move(onFinished));
}

engine::TaskHandle CameraPositionBlend::BlendToRotation(engine::quat rotation, float blendDuration,
                                                        const engine::AnimationCurve* blendCurve, Finished onFinished) {
    const engine::quat from = GetTransform().Rotation();
    auto apply = [this, from, rotation](float t) { GetTransform().SetRotation(engine::math::Nlerp(from, rotation, t)); };
    return StartTask(Blend(blendDuration, CurveOrDefault(blendCurve), std::move(apply), std::move(onFinished)));
}

engine::Task CameraPositionBlend::Blend(float blendDuration, engine::AnimationCurve curve, Apply apply,
                                        Finished onFinished) {
    float counter = 0.0f;
    while (counter < blendDuration) {
        counter += engine::Time::FrameDuration();
        apply(std::clamp(curve.Evaluate(counter / blendDuration), 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    if (onFinished) onFinished();
}

}  // namespace game
