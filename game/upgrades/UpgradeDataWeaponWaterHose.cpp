/*
 * Picks the card line of a hose step, projectile count first: going from 1 to 3 gives "+2
 * Projectiles".
 */
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponWaterHose::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    if (nextBonus.m_Projectiles != currentBonus.m_Projectiles)
        return CountedStepText(nextBonus.m_Projectiles - currentBonus.m_Projectiles, "+1 Projectile", "+{0} Projectiles");
    // The count is equal here, so a changed interval hides a changed damage.
    return FirstChangedLine({
        {nextBonus.m_AttackInterval != currentBonus.m_AttackInterval, "+Attack Speed"},
        {nextBonus.m_Damage != currentBonus.m_Damage, "+Damage"},
    });
}

}  // namespace game
