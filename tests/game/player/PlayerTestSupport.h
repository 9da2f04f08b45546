#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace playertest {

constexpr float c_Frame = 1.0f / 60;

inline game::UpgradeDataPassive& MakeRunUpgrade(engine::Engine& engine, const std::string& name, std::vector<float> values) {
    auto& upgrade = engine.Assets().Create<game::UpgradeDataPassive>(name);
    for (float value : values) {
        game::UpgradeDataPassive::UpgradeItem item;
        item.m_Value = value;
        upgrade.m_Levels.push_back(item);
    }
    return upgrade;
}

inline game::UpgradeDataPermanentPassive& MakePermanentUpgrade(engine::Engine& engine, const std::string& name,
                                                              std::vector<float> values) {
    auto& upgrade = engine.Assets().Create<game::UpgradeDataPermanentPassive>(name);
    for (float value : values) {
        game::UpgradeDataPermanentPassive::UpgradeItem item;
        item.m_Value = value;
        upgrade.m_Levels.push_back(item);
    }
    return upgrade;
}

// Runs frames of the standard length until `seconds` of engine time have passed.
inline void RunSeconds(engine::Engine& engine, float seconds) {
    const int frames = static_cast<int>(seconds / c_Frame + 0.5f);
    engine.RunFrames(frames, c_Frame);
}

}  // namespace playertest
