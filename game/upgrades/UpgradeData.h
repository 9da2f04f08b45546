#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/upgrades/UpgradeDataItem.h"

namespace game {

// An upgrade with one record per level: entry 0 before it was ever taken, entry k at level k.
// A table of n entries allows n - 1 level increases.
template <class T>
class UpgradeData : public UpgradeDataBase {
    static_assert(std::is_base_of_v<UpgradeDataItem, T>, "level records derive from UpgradeDataItem");

public:
    using UpgradeDataBase::UpgradeDataBase;

    std::vector<T> m_Levels;

    int MaxLevel() const { return m_Levels.empty() ? 0 : static_cast<int>(m_Levels.size()) - 1; }

    // The record of the current level.
    const T& CurrentBonus() const { return Entry(Level()); }
    // The record of the next level. Ask IsAtMaxLevel first: at the maximum there is none, and the
    // answer is the current record with an error line.
    const T& NextBonus() const {
        if (IsAtMaxLevel()) {
            engine::Log::Error("[UpgradeData] {} has no level after {}", Name(), Level());
            return CurrentBonus();
        }
        return Entry(Level() + 1);
    }

    // An empty table leaves nothing to take, so it counts as at its maximum.
    bool IsAtMaxLevel() const override { return Level() >= MaxLevel(); }

    std::string GetNextLevelBonusDescription() const override {
        if (IsAtMaxLevel()) return {};
        return GetNextLevelBonusDescription(NextBonus(), CurrentBonus());
    }
    virtual std::string GetNextLevelBonusDescription(const T& /*nextBonus*/, const T& /*currentBonus*/) const { return {}; }

private:
    const T& Entry(int level) const {
        if (m_Levels.empty()) {
            static const T c_Nothing{};
            engine::Log::Error("[UpgradeData] {} has no levels", Name());
            return c_Nothing;
        }
        if (level < 0) level = 0;
        if (level > MaxLevel()) level = MaxLevel();
        return m_Levels[static_cast<size_t>(level)];
    }
};

}  // namespace game
