/*
 * Computes the wave's damage from the current upgrade level and two separately multiplied damage
 * bonuses, with 0 as the result when no upgrade is set.
 */
#include "game/weapons/WeaponAOETsunami.h"

#include "engine/core/MissingReference.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"

namespace game {

void WeaponAOETsunami::Awake() {
    WeaponAOE::Awake();
    engine::MissingReference::Check(*this, m_Upgrade, "WeaponAOETsunami", "m_Upgrade", "its wave does no damage");
}

float WeaponAOETsunami::Damage() const {
    if (!m_Upgrade) return 0.0f;
    return m_Upgrade->CurrentBonus().Damage() * BonusProduct(m_DamageBonus, m_DamageBonusPermanent);
}

}  // namespace game
