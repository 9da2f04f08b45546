#include "game/enemies/EnemyFlameBase.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyFireTrail.h"

namespace game {

namespace {
constexpr int c_SmokePerHit = 3;
// A patch is dropped every this many collider radii travelled.
constexpr float c_TrailSpacingInRadii = 3.0f;
}  // namespace

void EnemyFlameBase::Inject(engine::Container& container) {
    EnemyBase::Inject(container);
    m_SpawnController = container.TryResolve<SpawnController>();
}

void EnemyFlameBase::SetLife(float value) {
    EnemyBase::SetLife(value);
    // also right after a death: a dead monster is shrunk to its smallest
    const float t = MaxLife() > 0.0f ? std::clamp(Life() / MaxLife(), 0.0f, 1.0f) : 0.0f;
    if (m_Model) m_Model->SetLocalScale(MinScale + (engine::vec3(1.0f) - MinScale) * t);
    // the collider is taken before the first frame, so the very first spawn's reset skips this
    if (engine::SphereCollider* collider = GetCollider()) {
        const float smallest = m_OriginalColliderRadius * MinColliderRadius;
        collider->SetRadius(smallest + (m_OriginalColliderRadius - smallest) * t);
    }
}

void EnemyFlameBase::OnEnable() {
    EnemyBase::OnEnable();
    if (GetGameObject().ActiveInHierarchy()) m_SpawnAnimationTask = StartTask(AnimateSpawn());
}

void EnemyFlameBase::Start() {
    EnemyBase::Start();
    m_DistanceToSpawnTrail = Radius() * c_TrailSpacingInRadii;
    m_OriginalColliderRadius = Radius();
    if (!m_Model) ReportMissing("m_Model", "it neither shrinks nor grows in");
    if (!m_SmokeParticle) ReportMissing("m_SmokeParticle", "its hits puff no smoke");
    if (!m_Trail) ReportMissing("m_Trail", "it leaves no trail");
    // without a radius a patch would be dropped every frame
    if (m_DistanceToSpawnTrail <= 0.0f) ReportMissing("sphere collider with a radius", "it leaves no trail");
}

engine::Task EnemyFlameBase::AnimateSpawn() {
    float counter = 0.0f;
    while (counter < c_SpawnAnimationDuration) {
        counter += engine::Time::FrameDuration();
        if (m_Model) m_Model->SetLocalScale(engine::vec3(std::clamp(counter / c_SpawnAnimationDuration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (m_Model) m_Model->SetLocalScale(engine::vec3(1.0f));
}

void EnemyFlameBase::TakeDamage(float damage) {
    if (IsDead()) return;
    EnemyBase::TakeDamage(damage);
    if (m_SmokeParticle) m_SmokeParticle->Emit(c_SmokePerHit);
}

void EnemyFlameBase::Update() {
    // not held by the pause flag: enemies stand still while paused
    if (m_DistanceToSpawnTrail <= 0.0f) return;
    if (glm::length(GetTransform().Position() - m_LastTrailSpawnPosition) >= m_DistanceToSpawnTrail) SpawnTrail();
}

void EnemyFlameBase::SpawnTrail() {
    const engine::vec3 position = GetTransform().Position();
    m_LastTrailSpawnPosition = position;
    SpawnController* spawner = m_SpawnController.Get();
    if (!spawner) {
        ReportMissing("SpawnController", "it leaves no trail");
        return;
    }
    if (!m_Trail) return;  // reported before the first frame
    // patches are placed past the enemy limit
    spawner->SpawnEnemy(m_Trail, engine::vec3(position.x, 0.0f, position.z), true);
}

}  // namespace game
