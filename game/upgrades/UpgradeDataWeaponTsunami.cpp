/*
 * Picks the card line of a wave step from strict gains, damage before cooldown; with neither, the
 * text is empty.
 */
#include "game/upgrades/UpgradeDataWeaponTsunami.h"

#include "game/upgrades/WeaponCardText.h"

namespace game {

std::string UpgradeDataWeaponTsunami::StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const {
    return FirstChangedLine({
        {nextBonus.m_Damage > currentBonus.m_Damage, "+Damage"},
        {nextBonus.m_Cooldown < currentBonus.m_Cooldown, "-Cooldown"},
    });
}

}  // namespace game
