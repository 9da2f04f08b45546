#pragma once

#include "game/weapons/WeaponAOEBurst.h"

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The blast around a player brought back by a revive.
class WeaponAOERevive : public WeaponAOEBurst {
public:
    // Editor-set.
    float m_BaseReviveDamage = 10.0f;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;

    // m_BaseReviveDamage x the damage bonus.
    float Damage() const override;
};

}  // namespace game
