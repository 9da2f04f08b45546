#pragma once

#include "game/weapons/WeaponAOE.h"

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponWaterHose;

// Where a hose jet's water lands: it hurts what stands in it at the hose's attack interval for as
// long as the jet sprays.
class WeaponAOEWaterHose : public WeaponAOE {
public:
    // Editor-set.
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_AttackSpeedUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;

    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override;  // the level's attack interval / the attack-speed bonus
    float Damage() const override;      // the level's damage x the damage bonus

protected:
    void Awake() override;
};

}  // namespace game
