#pragma once

#include "game/weapons/WeaponAOEBurst.h"

namespace game {

class PoolableComponent;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponOceanFairyFixed;

// The burst of a fairy's strike at the struck enemy, with a hit effect per enemy it hits.
class WeaponAOEOceanFairyFixed : public WeaponAOEBurst {
public:
    // Editor-set.
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    PoolableComponent* m_DamageFX = nullptr;  // pooled hit effect; may be absent

    // The level's m_Damage x the damage bonus.
    float Damage() const override;
    // The damage, and a hit effect from the pool at the area's position.
    void ApplyEffect(EnemyBase* enemy) override;

protected:
    void Awake() override;
};

}  // namespace game
