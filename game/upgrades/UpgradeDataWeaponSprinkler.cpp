/*
 * Picks the card line of a sprinkler step: the first difference decides, so a changed interval and
 * range together read "+Attack Speed" alone.
 */
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponSprinkler::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    return FirstChangedLine({
        {nextBonus.m_AttackInterval != currentBonus.m_AttackInterval, "+Attack Speed"},
        {nextBonus.m_Damage != currentBonus.m_Damage, "+Damage"},
        {nextBonus.m_Range != currentBonus.m_Range, "+Range"},
    });
}

}  // namespace game
