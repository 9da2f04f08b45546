/*
 * Computes the hit interval and damage of the hose's water from the current upgrade level whenever
 * they are asked for, so no upgrade event has to be followed here.
 */
#include "game/weapons/WeaponAOEWaterHose.h"

#include "engine/core/MissingReference.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

namespace game {

void WeaponAOEWaterHose::Awake() {
    WeaponAOE::Awake();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponAOEWaterHose", "m_WeaponUpgrade",
                                    "its water does no damage");
}

float WeaponAOEWaterHose::EffectRate() const {
    const float interval = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().AttackInterval() : 1.0f;
    // The bonus divides, so a greater factor means more frequent hits: an interval of 0.5 with a
    // factor of 1.25 gives 0.4.
    return interval / CombinedBonusFactor(m_AttackSpeedUpgrade, m_AttackSpeedBonusPermanent);
}

float WeaponAOEWaterHose::Damage() const {
    if (!m_WeaponUpgrade) return 0.0f;
    return m_WeaponUpgrade->CurrentBonus().Damage() * CombinedBonusFactor(m_DamageUpgrade, m_DamageUpgradePermanent);
}

}  // namespace game
