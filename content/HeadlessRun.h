#pragma once

#include <functional>
#include <optional>

#include "content/Autopilot.h"
#include "content/RunRecorder.h"

namespace engine {
class Engine;
}

namespace content {

struct HeadlessRunOptions {
    std::optional<int> frames;           // stop after this many frames at the latest
    float frameDuration = 1.0f / 60.0f;  // fixed, so a seed gives the same run
    bool autopilot = true;               // without it nobody steers
    Autopilot::PickPolicy policy = Autopilot::PickPolicy::Greedy;  // how the autopilot picks cards
    // Each frame's duration, until it answers none (a replay, which also brings the input).
    std::function<std::optional<float>()> frameSource;
};

// Plays one run of the game scene in an engine the content was installed in: loads the scene,
// lets the menu pilot press Play and the autopilot steer, and runs frames until the delayed end
// event or the frame limit.
// Without a limit it stops after c_MaxFrames, and the run counts as unfinished.
class HeadlessRun {
public:
    static constexpr int c_MaxFrames = 60 * 60 * 30;

    static RunSummary Play(engine::Engine& engine, const HeadlessRunOptions& options);
};

}  // namespace content
