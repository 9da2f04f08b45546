/*
 * Turns a weapon part a step each frame toward an enemy taken from the range tracker, or along the
 * root object's forward direction when none is in range. Update picks the aim point and changes
 * the target through SetTarget, which also follows that enemy's disabled event. The event clears
 * the pointer, so Update does not go on reading an enemy that has left play.
 */
#include "game/weapons/WeaponAutoAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace game {

namespace {

// An enemy without the component ranks as priority 0.
int PriorityOf(const EnemyBase& enemy) {
    const auto* weight = enemy.GetComponent<WeaponTargetPriority>();
    return weight ? weight->Priority() : 0;
}

}  // namespace

void WeaponAutoAim::Start() {
    m_WeaponTarget = GetComponent<WeaponTarget>();
    engine::MissingReference::Check(*this, m_WeaponTarget, "WeaponAutoAim", "WeaponTarget",
                                    "it keeps facing the way its carrier faces");
}

void WeaponAutoAim::SetTarget(EnemyBase* enemy) {
    // Choosing the same enemy again, as the unlocked path may do every frame, keeps the existing
    // subscription.
    if (enemy == m_EnemyTarget) return;
    m_EnemyTarget = enemy;
    m_TargetGone = enemy ? enemy->OnDisabled.Connect(this, &WeaponAutoAim::TargetWentAway) : engine::Subscription();
}

void WeaponAutoAim::TargetWentAway(EnemyBase* enemy) {
    // A late event from a former target must not clear the present one.
    if (enemy != m_EnemyTarget) return;
    m_EnemyTarget = nullptr;
    m_TargetGone.Reset();
}

void WeaponAutoAim::Update() {
    engine::Transform& transform = GetTransform();
    engine::vec3 aimPoint;
    WeaponTarget* target = m_WeaponTarget;
    if (target && m_LockTarget && m_EnemyTarget && target->IsEnemyInRange(m_EnemyTarget)) {
        EnemyBase* closest = target->ClosestEnemy();
        // Strictly greater, so on equal priority the locked target stays.
        if (closest && PriorityOf(*closest) > PriorityOf(*m_EnemyTarget)) SetTarget(closest);
        aimPoint = m_EnemyTarget->GetTransform().Position();
    } else if (target && target->HasAnyEnemyInRange()) {
        SetTarget(target->ClosestEnemy());
        aimPoint = m_EnemyTarget->GetTransform().Position();
    } else {
        engine::Transform& root = *transform.Root();
        aimPoint = root.Position() + root.Forward();
    }
    const engine::vec3 position = transform.Position();
    const engine::vec3 direction(aimPoint.x - position.x, 0.0f, aimPoint.z - position.z);
    // Height was dropped above, so the part turns level. A point straight above or below leaves a
    // zero vector, which cannot be normalized, and the rotation is kept.
    if (direction == engine::vec3(0.0f)) return;
    const engine::quat look = engine::math::LookRotation(glm::normalize(direction), engine::math::Up);
    // With a speed of 0.2 about 0.8 of the turn remains after one frame and about a third after
    // five.
    transform.SetRotation(engine::math::Nlerp(transform.Rotation(), look, m_Speed));
}

}  // namespace game
