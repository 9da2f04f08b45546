/*
 * Derives the sprayed area's hit interval, damage and size from the current upgrade level and
 * three pairs of bonuses. Interval and damage are worked out at each call, but the size is written
 * into the transform, so it stays current only through the upgrade events connected in Awake.
 * Start applies the first size.
 */
#include "game/weapons/WeaponAOESprinkler.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"

namespace game {

void WeaponAOESprinkler::Awake() {
    // Every resize starts from this stored scale and not from the current one, so repeated
    // upgrades do not compound.
    m_OriginalScale = GetTransform().LocalScale();
    WeaponAOE::Awake();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponAOESprinkler", "m_WeaponUpgrade",
                                    "its spray does no damage");
    if (m_RangeUpgrade) m_RangeUpgraded = m_RangeUpgrade->OnUpgraded.Connect(this, &WeaponAOESprinkler::UpdateAOERange);
    if (m_RangeUpgradePermanent)
        m_RangePermanentUpgraded = m_RangeUpgradePermanent->OnUpgraded.Connect(this, &WeaponAOESprinkler::UpdateAOERange);
    if (m_WeaponUpgrade) m_WeaponUpgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponAOESprinkler::UpdateAOERange);
}

void WeaponAOESprinkler::Start() { UpdateAOERange(); }

float WeaponAOESprinkler::EffectRate() const {
    const float interval = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().AttackInterval() : 1.0f;
    return interval / CombinedBonusFactor(m_AttackSpeedUpgrade, m_AttackSpeedBonusPermanent);
}

float WeaponAOESprinkler::Damage() const {
    if (!m_WeaponUpgrade) return 0.0f;
    return m_WeaponUpgrade->CurrentBonus().Damage() * CombinedBonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

void WeaponAOESprinkler::UpdateAOERange() {
    const float level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Range() : 1.0f;
    // Level range and bonus add up rather than multiply: a range of 1.5 with a factor of 1.2 gives
    // 0.5 + 1.2 = 1.7 times the authored scale, not 1.8.
    GetTransform().SetLocalScale(m_OriginalScale * (level - 1.0f + CombinedBonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent)));
}

}  // namespace game
