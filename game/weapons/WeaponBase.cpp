/*
 * Runs a weapon's cooldown: Update adds game time to a counter and calls the subclass's Shoot when
 * the bonus-adjusted interval has passed and the firing condition holds. Subclasses supply the
 * base values, and damage, range and interval are worked out from them at each call. The collider
 * radius is a stored copy of the range, so it has to be refreshed by UpdateRange. A subclass that
 * overrides Start must call this one, or the collider and tracker stay null.
 */
#include "game/weapons/WeaponBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GamePause.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/weapons/WeaponTarget.h"

namespace game {

float WeaponBase::Damage() const { return BaseDamage() * CombinedBonusFactor(m_DamageBonus, m_DamageBonusPermanent); }

float WeaponBase::Range() const { return BaseRange() * CombinedBonusFactor(m_RangeBonus, m_RangeBonusPermanent); }

float WeaponBase::AttackInterval() const {
    return BaseAttackInterval() / CombinedBonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent);
}

engine::Transform& WeaponBase::ShootPlace() { return m_ShootPlace ? *m_ShootPlace : GetTransform(); }

void WeaponBase::Awake() { GamePause::FeedClock(*this, m_GamePaused, "WeaponBase"); }

void WeaponBase::Start() {
    m_Collider = GetComponent<engine::SphereCollider>();
    m_WeaponTarget = GetComponent<WeaponTarget>();
    // Has to follow the collider lookup, since without a collider the resize does nothing.
    UpdateRange();
    if (m_RangeBonus) m_RangeUpgraded = m_RangeBonus->OnUpgraded.Connect(this, &WeaponBase::UpdateRange);
}

void WeaponBase::UpdateRange() {
    if (m_Collider) m_Collider->SetRadius(Range());
}

void WeaponBase::Update() {
    CounterAttackTime += engine::Time::GameDeltaTime();
    const float interval = AttackInterval();
    // a weapon whose interval is 0 never fires
    if (!(interval > 0.0f)) return;
    if (CounterAttackTime < interval) return;
    if (!m_AlwaysFire && !(m_WeaponTarget && m_WeaponTarget->HasAnyEnemyInRange())) return;
    Shoot();
    // Time beyond the interval is dropped, not carried over: firing at 1.02 with an interval of 1
    // still leaves a full 1 to wait.
    CounterAttackTime = 0.0f;
}

}  // namespace game
