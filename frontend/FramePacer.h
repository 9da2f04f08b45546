#pragma once

namespace frontend {

// Keeps a loop at most at a given rate of frames per second, for when nothing else holds it back
// (no vsync): it says how long to wait before each frame so the frames start one period apart.
// A frame that starts a little late keeps the schedule, so the rate stays at the cap on average;
// one that is more than a period behind starts the schedule again from now, so slow frames are
// never followed by a burst of quick ones.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) { SetRate(framesPerSecond); }

    // Rates of zero or less (or not a number) count as 60.
    void SetRate(double framesPerSecond);
    double Period() const { return period_; }

    // Seconds to wait, from `now` (seconds on any steady clock), before the next frame starts.
    double WaitBeforeFrame(double now);
    // Forgets the schedule (after a long wait for events): the next frame starts at once.
    void Restart() { started_ = false; }

private:
    double period_ = 1.0 / 60.0;
    double nextStart_ = 0.0;
    bool started_ = false;
};

}  // namespace frontend
