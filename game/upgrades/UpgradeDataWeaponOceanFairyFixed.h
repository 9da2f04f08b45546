#pragma once

#include <cstdint>

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the fairy companions.
class UpgradeDataWeaponOceanFairyFixedItem : public UpgradeDataItem {
public:
    int32_t m_Fairies = 0;
    float m_DamageInterval = 0.0f;  // seconds between a fairy's hits
    float m_Damage = 0.0f;
    float m_Cooldown = 0.0f;        // seconds a fairy rests between attacks
    float m_TimeAttacking = 0.0f;   // seconds a fairy attacks one target

    int32_t Fairies() const { return m_Fairies; }
    float DamageInterval() const { return m_DamageInterval; }
    float Damage() const { return m_Damage; }
    float Cooldown() const { return m_Cooldown; }
    float TimeAttacking() const { return m_TimeAttacking; }
};

// Fairies that rest around the firefighter and dart to strike enemies.
class UpgradeDataWeaponOceanFairyFixed : public UpgradeDataWeapon<UpgradeDataWeaponOceanFairyFixedItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

protected:
    std::string_view IntroductionText() const override { return "Fairy Companion"; }
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
