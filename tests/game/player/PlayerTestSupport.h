#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/game/upgrades/UpgradeTestSupport.h"

namespace playertest {

constexpr float c_Frame = 1.0f / 60;

using upgradetest::MakePermanentUpgrade;
using upgradetest::MakeRunUpgrade;

// Runs frames of the standard length until `seconds` of engine time have passed.
inline void RunSeconds(engine::Engine& engine, float seconds) {
    const int frames = static_cast<int>(seconds / c_Frame + 0.5f);
    engine.RunFrames(frames, c_Frame);
}

}  // namespace playertest
