/*
 * Picks the card line of a shield step: when several values change, the first in the order HP,
 * cooldown, damage is named alone.
 */
#include "game/upgrades/UpgradeDataWeaponBubble.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponBubble::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    return FirstChangedLine({
        {nextBonus.m_HP != currentBonus.m_HP, "+HP"},
        {nextBonus.m_Cooldown != currentBonus.m_Cooldown, "-Cooldown"},
        {nextBonus.m_Damage != currentBonus.m_Damage, "+Damage"},
    });
}

}  // namespace game
