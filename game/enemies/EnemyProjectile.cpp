/*
 * Flies a pooled shot along its own forward axis until it deals damage or its lifetime runs out;
 * both ends go through ReturnToPool. Awake subscribes to the damage component's event, and Dispose
 * refills the timer for the next use.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GamePause.h"
#include "game/enemies/EnemyDamage.h"

namespace game {

namespace {
constexpr const char* c_Tag = "EnemyProjectile";
}

void EnemyProjectile::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
    EnemyDamage* damage = GetComponent<EnemyDamage>();
    m_Damage = damage;
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_LifeTimer = m_MaxActiveTime;
    // Without the component the shot still flies and expires.
    if (engine::MissingReference::Check(*this, damage, c_Tag, "EnemyDamage", "it can't hurt anyone"))
        m_DamageApplied = damage->OnAppliedDamage.Connect(this, &EnemyProjectile::HandleDamageApplied);
    engine::MissingReference::Check(*this, m_Rigidbody, c_Tag, "Rigidbody", "it can't fly");
}

EnemyDamage* EnemyProjectile::GetDamage() const { return m_Damage.Get(); }

// Velocity is rebuilt from the rotation each step, so nothing has to be saved across a pause.
void EnemyProjectile::FixedUpdate() {
    if (!m_Rigidbody) return;
    if (engine::Time::GamePaused())
        m_Rigidbody->SetVelocity(engine::vec3(0.0f));
    else
        m_Rigidbody->SetVelocity(GetTransform().Forward() * m_TravelSpeed);
}

void EnemyProjectile::Update() {
    // the lifetime runs on while the game is paused
    if (m_LifeTimer > 0.0f) {
        // Once at 0 or below, the check above stops the countdown until a refill; a
        // m_MaxActiveTime of 0 therefore never expires.
        m_LifeTimer -= engine::Time::DeltaTime();
        if (m_LifeTimer <= 0.0f) ReturnToPool();
    }
}

void EnemyProjectile::HandleDamageApplied() {
    engine::Log::Info("Enemy Projectile {} did damage and now is returning to pool", GetGameObject().Name());
    ReturnToPool();
}

void EnemyProjectile::Dispose() { m_LifeTimer = m_MaxActiveTime; }

}  // namespace game
