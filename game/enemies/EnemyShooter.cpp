#include "game/enemies/EnemyShooter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/enemies/EnemyProjectile.h"

namespace game {

void EnemyShooter::OnEnable() {
    EnemyBase::OnEnable();
    m_FireTimer = m_FireRate;
}

void EnemyShooter::Update() {
    if (m_FireTimer > 0.0f) {
        m_FireTimer -= engine::Time::GameDeltaTime();  // the timer holds while the game is paused
        if (m_FireTimer <= 0.0f) {
            m_FireTimer = m_FireRate;
            Fire();
        }
    }
}

void EnemyShooter::Fire() {
    if (!m_Projectile) {
        ReportMissing("m_Projectile", "it never shoots");
        return;
    }
    if (!m_ShotsWarmed) {
        // the shots one shooter has in flight at once are made together at its first shot, rather
        // than one by one on misses as the crowd's shots happen to bunch up
        m_ShotsWarmed = true;
        if (m_FireRate > 0.0f && m_Projectile->m_MaxActiveTime > 0.0f)
            m_Projectile->WarmPool(static_cast<int>(std::ceil(m_Projectile->m_MaxActiveTime / m_FireRate)));
    }
    engine::GameObject* projectile = m_Projectile->GetFromPool();
    if (!projectile) return;
    engine::Transform& transform = projectile->GetTransform();
    if (m_ProjectileSpawnPoint)
        transform.SetPosition(m_ProjectileSpawnPoint->Position());
    else
        transform.SetPosition(GetTransform().Position());
    transform.SetRotation(ShotRotation());
}

engine::quat EnemyShooter::RandomHeading() {
    const int degrees = engine::Random::Global().Range(0, 360);
    return engine::math::Euler(0.0f, static_cast<float>(degrees), 0.0f);
}

void EnemyShooter::Dispose() {
    EnemyBase::Dispose();
    m_FireTimer = m_FireRate;
}

}  // namespace game
