/*
 * Picks the card line of a bomb step, where a changed bomb count comes before all other values and
 * is written with its difference.
 */
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponNitrogenBomb::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    // more bombs are written as a bare count: "2 Bombs"
    if (nextBonus.m_Bombs != currentBonus.m_Bombs)
        return CountedStepText(nextBonus.m_Bombs - currentBonus.m_Bombs, "+1 Bomb", "{0} Bombs");
    // Reached only with equal bomb counts; a step that changes cooldown and damage shows just the
    // cooldown line.
    return FirstChangedLine({
        {nextBonus.m_Cooldown != currentBonus.m_Cooldown, "-Cooldown"},
        {nextBonus.m_Damage != currentBonus.m_Damage, "+Damage"},
        {nextBonus.m_PoolDuration != currentBonus.m_PoolDuration, "+Pool duration"},
        {nextBonus.m_SlowMultiplier != currentBonus.m_SlowMultiplier, "+Slow"},
    });
}

}  // namespace game
