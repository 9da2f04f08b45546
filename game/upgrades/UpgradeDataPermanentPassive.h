#pragma once

#include <string>

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataPermanent.h"

namespace game {

// One level of a permanent bonus: its value and the coins it costs to reach it (entry 0 is free).
class UpgradeDataPermanentPassiveItem : public UpgradeDataItem {
public:
    float m_Value = 0.0f;
    float m_Cost = 0.0f;
    float Value() const { return m_Value; }
    float Cost() const { return m_Cost; }
};

// A passive bonus bought in the shop (movement, health, revives, extra starting weapons...).
class UpgradeDataPermanentPassive : public UpgradeDataPermanent<UpgradeDataPermanentPassiveItem> {
public:
    using UpgradeItem = UpgradeDataPermanentPassiveItem;
    using UpgradeDataPermanent<UpgradeDataPermanentPassiveItem>::UpgradeDataPermanent;

    std::string m_UnitSymbol;
    bool m_IsPercentage = false;

    const std::string& UnitSymbol() const { return m_UnitSymbol; }
    bool IsPercentage() const { return m_IsPercentage; }
};

}  // namespace game
