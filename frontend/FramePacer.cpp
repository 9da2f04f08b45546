/*
 * Plans frame starts one period apart; at 50 frames per second, a call 5 ms after the last start
 * waits 15 ms.
 */
#include "frontend/FramePacer.h"

#include <algorithm>

namespace frontend {

void FramePacer::SetRate(double framesPerSecond) {
    period_ = framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 1.0 / 60.0;
}

double FramePacer::WaitBeforeFrame(double now) {
    if (!started_ || now - nextStart_ > period_) {
        started_ = true;
        nextStart_ = now;
    }
    const double wait = std::max(nextStart_ - now, 0.0);
    nextStart_ += period_;
    return wait;
}

}  // namespace frontend
