/*
 * Scales an editor-set blast damage by the combined run and permanent damage bonuses.
 */
#include "game/weapons/WeaponAOERevive.h"

#include "game/upgrades/CombinedBonusFactor.h"

namespace game {

float WeaponAOERevive::Damage() const {
    return m_BaseReviveDamage * CombinedBonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

}  // namespace game
