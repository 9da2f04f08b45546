#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace upgradetest {

// A passive taken during a run, one level per value, in the engine's asset registry.
inline game::UpgradeDataPassive& MakeRunUpgrade(engine::Engine& engine, const std::string& name,
                                                const std::vector<float>& values) {
    auto& upgrade = engine.Assets().Create<game::UpgradeDataPassive>(name);
    for (float value : values) {
        game::UpgradeDataPassive::UpgradeItem item;
        item.m_Value = value;
        upgrade.m_Levels.push_back(item);
    }
    return upgrade;
}

// A passive bought in the shop, one level per value; level i costs `costPerLevel` x i.
inline game::UpgradeDataPermanentPassive& MakePermanentUpgrade(engine::Engine& engine, const std::string& name,
                                                              const std::vector<float>& values,
                                                              float costPerLevel = 0.0f) {
    auto& upgrade = engine.Assets().Create<game::UpgradeDataPermanentPassive>(name);
    for (size_t i = 0; i < values.size(); ++i) {
        game::UpgradeDataPermanentPassive::UpgradeItem item;
        item.m_Value = values[i];
        item.m_Cost = costPerLevel * static_cast<float>(i);
        upgrade.m_Levels.push_back(item);
    }
    return upgrade;
}

}  // namespace upgradetest
