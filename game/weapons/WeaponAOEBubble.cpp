/*
 * Keeps the burst's scale in step with the range bonuses and the shield's level, and works out its
 * damage on demand. Awake subscribes to the upgrades, and Start and OnEnable recompute the scale,
 * so a burst taken from the pool again starts at the current size.
 */
#include "game/weapons/WeaponAOEBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"

namespace game {

void WeaponAOEBubble::Awake() {
    WeaponAOEBurst::Awake();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponAOEBubble", "m_WeaponUpgrade", "its burst does no damage");
    if (m_RangeUpgrade) m_RangeUpgraded = m_RangeUpgrade->OnUpgraded.Connect(this, &WeaponAOEBubble::UpdateAOERange);
    if (m_RangeUpgradePermanent)
        m_RangePermanentUpgraded = m_RangeUpgradePermanent->OnUpgraded.Connect(this, &WeaponAOEBubble::UpdateAOERange);
    if (m_WeaponUpgrade) m_WeaponUpgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponAOEBubble::UpdateAOERange);
}

void WeaponAOEBubble::Start() { UpdateAOERange(); }

void WeaponAOEBubble::OnEnable() {
    // The base starts the periodic task, which first waits for the end of the frame, so the scale
    // below is set before that task counts any time.
    WeaponAOEBurst::OnEnable();
    UpdateAOERange();
}

float WeaponAOEBubble::Damage() const {
    if (!m_WeaponUpgrade) return 0.0f;
    return m_WeaponUpgrade->CurrentBonus().Damage() * CombinedBonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

void WeaponAOEBubble::UpdateAOERange() {
    const float area = m_WeaponUpgrade ? m_WeaponUpgrade->ExplosionArea() : 1.0f;
    // An explosion area of 2 with a bonus factor of 1.5 gives a scale of 3 on each axis.
    GetTransform().SetLocalScale(engine::vec3(1.0f) * area * CombinedBonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent));
}

}  // namespace game
