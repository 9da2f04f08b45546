#pragma once

#include "engine/core/Event.h"
#include "game/weapons/WeaponBase.h"

namespace game {

class UpgradeDataPermanentPassive;
class UpgradeDataWeaponNitrogenBomb;
class WeaponAOE;
class WeaponProjectileParabola;

// The frost-bomb thrower: whenever an enemy is in its reach and its cooldown is over it lobs a
// volley of bombs to random spots on the floor around the firefighter, each leaving a frost pool
// that hurts and slows. The bombs do not aim: an enemy in reach only lets the volley go, and they
// land no farther than m_MaxThrowingRange however far the reach grows. Each level from the second
// on throws a volley at once.
class WeaponNitrogenBomb : public WeaponBase {
public:
    // Editor-set.
    UpgradeDataWeaponNitrogenBomb* m_WeaponUpgrade = nullptr;
    WeaponAOE* m_AoE = nullptr;  // the frost pool
    float m_MaxThrowingRange = 3.0f;
    UpgradeDataPermanentPassive* m_ProjectilesUpgradePermanent = nullptr;  // extra bombs, an amount
    WeaponProjectileParabola* m_ShootTemplate = nullptr;

    // The level's bombs plus the whole part of the bought extra projectiles.
    int Projectiles() const;

    float BaseDamage() const override { return 0.0f; }  // bombs hurt nothing by contact
    float BaseAttackInterval() const override;          // the level's cooldown
    float BaseRange() const override;                   // the table's reach

    void Shoot() override;

protected:
    void Start() override;

private:
    engine::Subscription m_Upgraded;
};

}  // namespace game
