/*
 * Flies a pooled projectile along an arc and turns its first contact, or the end of its travel
 * time, into one landing. Set stores the shot and starts the Flight task, which moves the
 * transform once a frame; the trigger and collision handlers can cut it short. All these paths
 * meet in Land, which returns the projectile to its pool. FlightTask is the shared guard: contacts
 * count only while it runs.
 */
#include "game/weapons/WeaponProjectileParabola.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponAOE.h"
#include "game/weapons/WeaponDamageTally.h"

namespace game {

void WeaponProjectileParabola::Inject(engine::Container& container) {
    m_Tally = container.TryResolve<WeaponDamageTally>();
}

void WeaponProjectileParabola::Set(float damage, engine::vec3 targetPosition, WeaponAOE* impactAOE) {
    m_ContactDamage = damage;
    m_TargetLandingSpot = targetPosition;
    m_AoE = impactAOE;
    // A flight still running from an earlier shot would move the same transform, so it is stopped
    // before the new one starts.
    StopTask(FlightTask);
    FlightTask = StartTask(Flight());
}

// Only x and z are clamped at the target; the curve receives t as it is. From x 2 to x 6 at t 0.5,
// x is 4; a curve value of 1 there, with a maximum height of 2 and no offset, gives y 2.
engine::vec3 WeaponProjectileParabola::FlightPosition(engine::vec3 from, engine::vec3 to, float t) const {
    const float across = std::clamp(t, 0.0f, 1.0f);
    return {from.x + (to.x - from.x) * across, m_YCurve.Evaluate(t) * m_MaxHeight + m_CurveYOffest,
            from.z + (to.z - from.z) * across};
}

engine::Task WeaponProjectileParabola::Flight() {
    // The start is read from the transform, so the projectile must already stand at its muzzle
    // position when Set is called.
    const engine::vec3 from = GetTransform().Position();
    const engine::vec3 to = m_TargetLandingSpot;
    const float duration = m_TravelDuration;
    float counter = 0.0f;
    while (true) {
        // Tested before the move, so the end position is held for a frame before landing. With a
        // duration of 0.8 and frames of 0.5, t goes 0.625, then 1.25, and the next pass lands.
        if (counter >= duration) {
            if (GetGameObject().ActiveInHierarchy()) Land(GetTransform().Position());
            co_return;
        }
        counter += engine::Time::FrameDuration();
        const float t = duration > 0.0f ? counter / duration : 1.0f;
        GetTransform().SetPosition(FlightPosition(from, to, t));
        co_await engine::NextFrame{};
    }
}

void WeaponProjectileParabola::OnTriggerEnter(engine::Collider& other) {
    if (!FlightTask.IsRunning()) return;
    if (EnemyBase* enemy = other.GetGameObject().GetComponent<EnemyBase>()) {
        // The damage comes first because Land gives the projectile back to the pool.
        WeaponDamageTally::Hit(m_Tally.Get(), m_Source, enemy, m_ContactDamage);
        Land(other.GetTransform().Position());
        return;
    }
    // a projectile whose own collider is a trigger meets walls as triggers too: anything solid
    // stops it where it is; other triggers (another weapon's reach, a pickup) it flies through
    if (!other.IsTrigger()) Land(GetTransform().Position());
}

void WeaponProjectileParabola::OnCollisionEnter(const engine::Collision& collision) {
    if (!FlightTask.IsRunning()) return;
    if (collision.gameObject)
        if (EnemyBase* enemy = collision.gameObject->GetComponent<EnemyBase>())
            WeaponDamageTally::Hit(m_Tally.Get(), m_Source, enemy, m_ContactDamage);
    Land(collision.point);
}

void WeaponProjectileParabola::Land(engine::vec3 position) {
    if (m_HitParticle) {
        if (engine::GameObject* hit = m_HitParticle->GetFromPool()) {
            hit->GetTransform().SetPosition(position);
            if (auto* particles = hit->GetComponent<engine::ParticleSystem>()) particles->Play(true);
        }
    }
    if (m_AoE) {
        if (engine::GameObject* area = m_AoE->GetFromPool()) {
            // Only the area drops to the floor: a strike at (3, 1.5, 2) puts it at (3, 0, 2),
            // while the hit effect stays at 1.5.
            area->GetTransform().SetPosition(engine::vec3(position.x, 0.0f, position.z));
            OnSpawnedAOE.Raise(area);
        }
    }
    // back into the pool: that ends the flight
    ReturnToPool();
}

}  // namespace game
