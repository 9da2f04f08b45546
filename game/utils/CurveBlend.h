#pragma once

#include <functional>

#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"

namespace game {

// Takes the share of the way for this frame (the curve's value, within 0..1); answers false to
// stop the blend there.
using BlendStep = std::function<bool(float)>;

// A frame task that runs `curve` over `duration` seconds: each frame the time gone grows by the
// frame's duration and `step` gets the curve's value at that share of the duration, up to and
// including the frame that reaches the end; then `onFinished` runs. A duration of 0 or less
// finishes at once without a step. A blend stopped by its step does not call `onFinished`.
// Hand it to Behaviour::StartTask, so that it stops with its owner.
engine::Task CurveBlend(float duration, engine::AnimationCurve curve, BlendStep step,
                        std::function<void()> onFinished = {});

}  // namespace game
