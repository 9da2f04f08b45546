#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace game {

// The total experience at which each level begins: entry i is where level i + 1 starts. The first
// entry is 0, so a fresh run is at level 1; the maximum level is the number of entries.
class ExperienceTable : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    std::vector<int32_t> m_Level;

    // How many thresholds xp has reached; every entry counts, whatever their order.
    int GetCurrentLevel(float xp) const;
    // Where the next level starts; at the maximum level, the last threshold.
    float GetNextLevelExperience(float xp) const;
    // Where the current level started (0 below the first threshold).
    float GetCurrentLevelExperience(float xp) const;
    float GetRelativeExperience(float xp) const;
    bool IsAtMaxLevel(float xp) const;
    int MaxLevel() const { return static_cast<int>(m_Level.size()); }
};

}  // namespace game
