#pragma once

#include <string>

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataTemporary.h"

namespace game {

// One level of a passive bonus taken during a run: a factor (1 = no change) or a plain amount.
class UpgradeDataPassiveItem : public UpgradeDataItem {
public:
    float m_Value = 0.0f;
    float Value() const { return m_Value; }
};

// A passive bonus taken during a run (movement, health, regeneration, experience, coins...).
class UpgradeDataPassive : public UpgradeDataTemporary<UpgradeDataPassiveItem> {
public:
    using UpgradeItem = UpgradeDataPassiveItem;
    using UpgradeDataTemporary<UpgradeDataPassiveItem>::UpgradeDataTemporary;
    using UpgradeData<UpgradeDataPassiveItem>::GetNextLevelBonusDescription;

    std::string m_UnitSymbol;     // written after each number of the description
    bool m_IsPercentage = false;  // values are factors, shown as (value - 1) x 100

    const std::string& UnitSymbol() const { return m_UnitSymbol; }
    bool IsPercentage() const { return m_IsPercentage; }

    // "{current}{unit} + {gain of the next level}{unit}", e.g. "10% + 15%".
    std::string GetNextLevelBonusDescription(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
