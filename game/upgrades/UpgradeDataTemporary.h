#pragma once

#include "game/upgrades/RarityLevel.h"
#include "game/upgrades/UpgradeData.h"

namespace game {

// An upgrade taken during a run. Its level lives in the asset and goes back to 0 with every run.
template <class T>
class UpgradeDataTemporary : public UpgradeData<T> {
public:
    using UpgradeData<T>::UpgradeData;

    int m_ChanceToSort = 1;                      // tickets in the level-up draw
    RarityLevel m_Rarity = RarityLevel::COMMON;  // which card shows it

    int ChanceToSort() const override { return m_ChanceToSort; }
    RarityLevel Rarity() const override { return m_Rarity; }
};

}  // namespace game
