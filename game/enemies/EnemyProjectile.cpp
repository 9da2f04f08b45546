#include "game/enemies/EnemyProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyDamage.h"

namespace game {

void EnemyProjectile::Awake() {
    EnemyDamage* damage = GetComponent<EnemyDamage>();
    m_Damage = damage;
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_LifeTimer = m_MaxActiveTime;
    if (damage)
        damage->OnAppliedDamage.Subscribe(this, &EnemyProjectile::HandleDamageApplied);
    else
        engine::Log::Error("[EnemyProjectile] {} has no EnemyDamage; it can't hurt anyone", GetGameObject().Name());
    if (!m_Rigidbody) engine::Log::Error("[EnemyProjectile] {} has no Rigidbody; it can't fly", GetGameObject().Name());
}

EnemyDamage* EnemyProjectile::GetDamage() const { return m_Damage.Get(); }

void EnemyProjectile::OnDestroy() {
    if (EnemyDamage* damage = m_Damage.GetEvenIfDestroying())
        damage->OnAppliedDamage.Unsubscribe(this, &EnemyProjectile::HandleDamageApplied);
}

bool EnemyProjectile::IsPaused() const {
    if (!m_GamePaused) {
        if (!m_ReportedPause) {
            m_ReportedPause = true;
            engine::Log::Error("[EnemyProjectile] {} has no m_GamePaused", GetGameObject().Name());
        }
        return false;
    }
    return m_GamePaused->Value();
}

void EnemyProjectile::FixedUpdate() {
    if (!m_Rigidbody) return;
    if (IsPaused())
        m_Rigidbody->SetVelocity(engine::vec3(0.0f));
    else
        m_Rigidbody->SetVelocity(GetTransform().Forward() * m_TravelSpeed);
}

void EnemyProjectile::Update() {
    // the lifetime runs on while the game is paused
    if (m_LifeTimer > 0.0f) {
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
