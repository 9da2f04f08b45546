#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/HeadlessRun.h"

namespace engine {
class Engine;
}

namespace game {
struct GameData;
}

namespace content {

// Runs played one after another the way a player plays them: each scene opens on the menu, where
// the menu pilot buys the cheapest level the wallet can pay for until it can pay for none and
// presses Play; the autopilot plays the run; on the end screen the pilot takes the next stage after
// a victory and the same stage again after a defeat, which reloads the scene for the next run.
// Everything it buys and every stage it reaches is in the stored settings, so a later series on
// the same save directory goes on from there.
class RunSeries {
public:
    // What the player holds after the series.
    struct Holdings {
        float coins = 0.0f;
        std::vector<std::pair<std::string, int>> levels;  // each permanent upgrade's name and level

        int TotalLevels() const;
        // "coins=57 levels=3 PermanentMovementSpeed=1 PermanentMaxHealth=2 ..."
        std::string ToLine() const;
    };

    // Plays `runs` runs and hands each one's summary to `onRun` as it ends. `options.frames` caps
    // each run (and the wait for the end screen's reload after it).
    static std::vector<RunSummary> Play(engine::Engine& engine, int runs, const HeadlessRunOptions& options,
                                        const std::function<void(const RunSummary&)>& onRun = {});
    static Holdings Held(const game::GameData& data);
};

}  // namespace content
