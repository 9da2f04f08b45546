/*
 * Counts the thresholds an experience total has reached and derives the level bounds from that
 * count.
 */
#include "game/data/ExperienceTable.h"

namespace game {

int ExperienceTable::GetCurrentLevel(float xp) const {
    int level = 0;
    for (int32_t threshold : m_Level)
        if (static_cast<float>(threshold) <= xp) ++level;
    return level;
}

float ExperienceTable::GetNextLevelExperience(float xp) const {
    if (m_Level.empty()) return 0.0f;
    int level = GetCurrentLevel(xp);
    if (level >= MaxLevel()) return static_cast<float>(m_Level.back());
    // The current level began at entry level - 1, so entry level starts the next: with 0, 5, 12
    // and xp 7 the level is 2 and the answer 12.
    return static_cast<float>(m_Level[static_cast<size_t>(level)]);
}

float ExperienceTable::GetCurrentLevelExperience(float xp) const {
    int level = GetCurrentLevel(xp);
    if (level <= 0) return 0.0f;
    return static_cast<float>(m_Level[static_cast<size_t>(level - 1)]);
}

float ExperienceTable::GetRelativeExperience(float xp) const { return xp - GetCurrentLevelExperience(xp); }

bool ExperienceTable::IsAtMaxLevel(float xp) const { return GetCurrentLevel(xp) == MaxLevel(); }

}  // namespace game
