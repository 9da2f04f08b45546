#pragma once

#include <cstdint>

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the water hose.
class UpgradeDataWeaponWaterHoseItem : public UpgradeDataItem {
public:
    int32_t m_Projectiles = 0;      // jets side by side
    float m_AttackInterval = 0.0f;  // seconds between hits of the hose's damage area
    float m_Damage = 0.0f;          // damage of one hit

    int32_t Projectiles() const { return m_Projectiles; }
    float AttackInterval() const { return m_AttackInterval; }
    float Damage() const { return m_Damage; }
};

// The firefighter's starting weapon: jets of water that arc onto the aimed enemy.
class UpgradeDataWeaponWaterHose : public UpgradeDataWeapon<UpgradeDataWeaponWaterHoseItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

    float m_Range = 0.0f;  // the jets' reach before range bonuses

    float Range() const { return m_Range; }

protected:
    std::string_view IntroductionText() const override { return "Powerful Water Jet Weapon"; }
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
