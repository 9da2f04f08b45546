/*
 * Drives a step from a curve; time is added before each step, so a 1 second blend at 0.4 seconds a
 * frame evaluates 0.4, 0.8 and 1.2.
 */
#include "game/utils/CurveBlend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

engine::Task CurveBlend(float duration, engine::AnimationCurve curve, BlendStep step, std::function<void()> onFinished) {
    float counter = 0.0f;
    while (counter < duration) {
        counter += engine::Time::FrameDuration();
        if (!step(std::clamp(curve.Evaluate(counter / duration), 0.0f, 1.0f))) co_return;
        co_await engine::NextFrame{};
    }
    if (onFinished) onFinished();
}

}  // namespace game
