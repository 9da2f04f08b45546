#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/data/SpawnInfo.h"

namespace game {

// The schedule of one stage: its scenery, the timed waves in order and the wave that repeats after.
class SpawnData : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    std::string m_EnvironmentTemplateName;  // resource path of the stage's scenery
    std::vector<SpawnInfo> m_SpawnInfos;
    SpawnInfo m_InfinityWave;

    const std::string& EnvironmentTemplateName() const { return m_EnvironmentTemplateName; }
    const std::vector<SpawnInfo>& SpawnInfos() const { return m_SpawnInfos; }
    const SpawnInfo& InfinityWave() const { return m_InfinityWave; }
};

}  // namespace game
