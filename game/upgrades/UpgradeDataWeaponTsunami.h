#pragma once

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the tidal wave.
class UpgradeDataWeaponTsunamiItem : public UpgradeDataItem {
public:
    float m_Damage = 0.0f;
    float m_Cooldown = 0.0f;  // seconds between waves

    float Damage() const { return m_Damage; }
    float Cooldown() const { return m_Cooldown; }
};

// A wave that sweeps outward from the firefighter.
class UpgradeDataWeaponTsunami : public UpgradeDataWeapon<UpgradeDataWeaponTsunamiItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

protected:
    std::string_view IntroductionText() const override { return "Tidal Wave"; }
    // By direction, unlike the other weapons: a damage that falls or a cooldown that grows is
    // not announced.
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
