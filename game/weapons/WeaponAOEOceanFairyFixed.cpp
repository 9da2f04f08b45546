/*
 * Gives a burst area its damage from the weapon's current upgrade level and the pair of damage
 * bonuses, and adds a pooled hit effect to what the base burst does to each enemy.
 */
#include "game/weapons/WeaponAOEOceanFairyFixed.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/utils/PoolableComponent.h"

namespace game {

void WeaponAOEOceanFairyFixed::Awake() {
    WeaponAOEBurst::Awake();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponAOEOceanFairyFixed", "m_WeaponUpgrade",
                                    "its strikes do no damage");
}

float WeaponAOEOceanFairyFixed::Damage() const {
    if (!m_WeaponUpgrade) return 0.0f;
    return m_WeaponUpgrade->CurrentBonus().Damage() * CombinedBonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

void WeaponAOEOceanFairyFixed::ApplyEffect(EnemyBase* enemy) {
    WeaponAOEBurst::ApplyEffect(enemy);
    if (!m_DamageFX) return;
    // The effect goes to the area's own position, not the enemy's, so several enemies hit by one
    // burst get their effects on the same spot.
    if (engine::GameObject* effect = m_DamageFX->GetFromPool()) effect->GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace game
