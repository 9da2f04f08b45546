#pragma once

#include <vector>

#include "game/data/BonusInfo.h"
#include "game/data/EnemyInfo.h"

namespace game {

// One wave: when it comes, which enemies in which order, and the factors it raises on arrival.
// For a timed wave the time counts from the previous wave (from the run start for the first); for
// the infinity wave it is the period of its repeats, 0 meaning the stage has none.
class SpawnInfo {
public:
    float m_TimeToSpawn = 0.0f;
    std::vector<BonusInfo> m_BonusInfos;
    std::vector<EnemyInfo> m_EnemiesToSpawn;

    float TimeToSpawn() const { return m_TimeToSpawn; }
    const std::vector<BonusInfo>& BonusInfos() const { return m_BonusInfos; }
    const std::vector<EnemyInfo>& EnemiesToSpawn() const { return m_EnemiesToSpawn; }

    // Every enemy of the wave, all kinds together.
    int TotalEnemies() const;
};

}  // namespace game
