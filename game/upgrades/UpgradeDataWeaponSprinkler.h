#pragma once

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the sprinkler.
class UpgradeDataWeaponSprinklerItem : public UpgradeDataItem {
public:
    float m_AttackInterval = 0.0f;  // seconds between damage ticks
    float m_Damage = 0.0f;
    float m_Range = 1.0f;           // size factor of the sprayed area (1: as authored)

    float AttackInterval() const { return m_AttackInterval; }
    float Damage() const { return m_Damage; }
    float Range() const { return m_Range; }
};

// A sprinkler that sprays around the firefighter without end.
class UpgradeDataWeaponSprinkler : public UpgradeDataWeapon<UpgradeDataWeaponSprinklerItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

protected:
    std::string_view IntroductionText() const override { return "Continuous damage clockwise"; }
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
