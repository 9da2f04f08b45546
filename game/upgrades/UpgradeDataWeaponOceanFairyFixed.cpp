/*
 * Picks the card line of a fairy step from the first value that differs, in the order listed: one
 * more fairy together with more damage reads "+Fairy", and equal records give an empty text.
 */
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponOceanFairyFixed::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    return FirstChangedLine({
        {nextBonus.m_Fairies != currentBonus.m_Fairies, "+Fairy"},
        {nextBonus.m_DamageInterval != currentBonus.m_DamageInterval, "+Attack Speed"},
        {nextBonus.m_Damage != currentBonus.m_Damage, "+Damage"},
        {nextBonus.m_Cooldown != currentBonus.m_Cooldown, "-Cooldown"},
        {nextBonus.m_TimeAttacking != currentBonus.m_TimeAttacking, "+Time Attacking"},
    });
}

}  // namespace game
