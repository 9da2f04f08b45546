/*
 * Moves one fairy between resting beside its weapon and chasing an enemy, with m_Target deciding
 * which of the two Update does. Two counters drive it: the attack counter spaces the strikes, and
 * the cooldown counter, which runs only without a target, delays the next request to the weapon.
 * SetTarget starts a chase, and either LetGo or TargetDied ends it. Strikes and their effects are
 * taken from pools and placed at the enemy's position.
 */
#include "game/weapons/OceanFairyFixed.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GamePause.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/weapons/WeaponOceanFairyFixed.h"

namespace game {

void OceanFairyFixed::Awake() { GamePause::FeedClock(*this, m_GamePaused, "OceanFairyFixed"); }

EnemyBase* OceanFairyFixed::Target() const { return m_Target.Get(); }

void OceanFairyFixed::Setup(WeaponOceanFairyFixed* owner, engine::vec3 restingPlaceOffset) {
    m_Weapon = owner;
    m_PlayerOffset = restingPlaceOffset;
}

float OceanFairyFixed::BaseAttackSpeed() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().DamageInterval() : 0.0f;
}

// A larger bonus factor shortens the interval: 1 s at a factor of 2 gives 0.5 s. The lower bound
// also covers a missing upgrade, whose base of 0 would otherwise allow a strike every frame.
float OceanFairyFixed::AttackInterval() const {
    return std::max(BaseAttackSpeed() / CombinedBonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent),
                    c_MinAttackInterval);
}

float OceanFairyFixed::Cooldown() const {
    const float rest = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Cooldown() : 0.0f;
    return rest / CombinedBonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent);
}

engine::vec3 OceanFairyFixed::RestingPosition() const {
    const engine::vec3 weapon = m_Weapon ? m_Weapon->GetTransform().Position() : engine::vec3(0.0f);
    return weapon + m_PlayerOffset;
}

// Both counters start full, so a new fairy rests before it first asks for a target.
void OceanFairyFixed::Start() {
    m_CounterAttackTime = AttackInterval();
    m_CounterCooldown = Cooldown();
}

void OceanFairyFixed::Update() {
    const bool paused = engine::Time::GamePaused();
    const float dt = engine::Time::FrameDuration();
    // This counter runs down with or without a target, so a fairy that has flown long enough can
    // strike as soon as it is in range.
    if (m_CounterAttackTime > 0.0f && !paused) m_CounterAttackTime -= dt;
    EnemyBase* target = m_Target.Get();
    if (m_CounterCooldown > 0.0f && !target && !paused) m_CounterCooldown -= dt;
    if (target) {
        FlyTowards(target->GetTransform().Position());
        if (m_CounterAttackTime <= 0.0f) TryStrike();
        const float timeAttacking = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().TimeAttacking() : 0.0f;
        // m_Target is read again instead of using the local, because the target may have changed
        // or gone during TryStrike.
        if (m_Target.Get() && engine::Time::Now() - StartAttackTime >= timeAttacking) LetGo();
        return;
    }
    FlyTowards(RestingPosition());
    if (m_CounterCooldown <= 0.0f) RequestTarget();
}

void OceanFairyFixed::RequestTarget() {
    if (!m_Weapon) return;
    if (EnemyBase* enemy = m_Weapon->GetAvailableTarget()) SetTarget(enemy);
}

void OceanFairyFixed::SetTarget(EnemyBase* enemy) {
    if (!enemy || enemy->IsDead()) return;
    m_Target = enemy;
    m_TargetDead = enemy->OnDead.Connect(this, &OceanFairyFixed::TargetDied);
    // The rest is refilled when the chase begins and stays frozen while a target is held, so it
    // starts counting once the target is gone.
    m_CounterCooldown = Cooldown();
    StartAttackTime = engine::Time::Now();
}

void OceanFairyFixed::LetGo() {
    m_TargetDead.Reset();
    m_Target = nullptr;
}

// The old subscription is dropped before the request, since SetTarget may store a new one in the
// same member. The counter still holds the rest set by SetTarget: with m_MinCooldown at 0.5, a
// rest of 0.4 s leads straight to another request, while one of 2 s sends the fairy home.
void OceanFairyFixed::TargetDied(EnemyBase*) {
    m_TargetDead.Reset();
    // the dying enemy is still this fairy's target during the request, so it is no candidate
    EnemyBase* before = m_Target.Get();
    if (m_CounterCooldown < m_MinCooldown) RequestTarget();
    // An unchanged target means the request brought nobody new, so the dead enemy must be cleared
    // here.
    if (m_Target.Get() == before) m_Target = nullptr;
}

void OceanFairyFixed::FlyTowards(engine::vec3 point) {
    if (engine::Time::GamePaused()) return;
    engine::Transform& transform = GetTransform();
    // The goal takes only x and z from the point, which keeps the fairy at its resting height
    // whatever the enemy's height.
    const float height = RestingPosition().y;
    const engine::vec3 p = transform.Position();
    const engine::vec3 goal(point.x, height, point.z);
    transform.SetPosition(
        engine::math::SmoothDamp(p, goal, m_VelocityReference, c_SmoothTime, engine::Time::FrameDuration()));
    const engine::vec3 look = goal - p;
    // A zero vector has no direction to look along, so a fairy already at its goal keeps its
    // rotation.
    if (look != engine::vec3(0.0f))
        transform.SetRotation(engine::math::Slerp(transform.Rotation(), engine::math::LookRotation(look), c_TurnFactor));
}

void OceanFairyFixed::TryStrike() {
    if (engine::Time::GamePaused()) return;
    EnemyBase* target = m_Target.Get();
    if (!target) return;
    const engine::vec3 a = GetTransform().Position();
    const engine::vec3 b = target->GetTransform().Position();
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // Squared distances on the ground plane are compared, ignoring height: offsets of 0.5 and 0.5
    // give 0.5, which is below 1 and in range. Returning here leaves the attack counter spent, so
    // the strike is tried again next frame.
    if (dx * dx + dz * dz >= c_StrikeDistance * c_StrikeDistance) return;
    if (m_FairyAttack)
        if (engine::GameObject* area = m_FairyAttack->GetFromPool()) area->GetTransform().SetPosition(b);
    m_CounterAttackTime = AttackInterval();
    if (m_AttackFX)
        if (engine::GameObject* effect = m_AttackFX->GetFromPool()) effect->GetTransform().SetPosition(b);
}

}  // namespace game
