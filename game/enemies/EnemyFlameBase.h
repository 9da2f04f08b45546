#pragma once

#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class EnemyFireTrail;
class SpawnController;

// What the fire monsters share: model and collider shrink with life (to 0.3 at life 0), the model
// grows in over 0.6 s at each spawn, every hit puffs smoke, and a burning patch is dropped every
// three collider radii travelled.
class EnemyFlameBase : public EnemyBase {
public:
    static constexpr float c_SpawnAnimationDuration = 0.6f;

    // Editor-set.
    engine::Transform* m_Model = nullptr;
    engine::ParticleSystem* m_SmokeParticle = nullptr;
    // The patch template.
    EnemyFireTrail* m_Trail = nullptr;

    // Injected.
    engine::Ref<SpawnController> m_SpawnController;

    // Model scale at life 0.
    engine::vec3 MinScale{0.3f};
    // Collider radius at life 0, as a fraction of the original radius.
    float MinColliderRadius = 0.3f;

    void Inject(engine::Container& container) override;
    void TakeDamage(float damage) override;

    float DistanceToSpawnTrail() const { return m_DistanceToSpawnTrail; }
    engine::vec3 LastTrailSpawnPosition() const { return m_LastTrailSpawnPosition; }
    float OriginalColliderRadius() const { return m_OriginalColliderRadius; }
    bool IsSpawnAnimating() const { return m_SpawnAnimationTask.IsRunning(); }

protected:
    EnemyFlameBase() = default;

    void SetLife(float value) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void SpawnTrail();

private:
    engine::Task AnimateSpawn();

    float m_DistanceToSpawnTrail = 0.0f;
    // Kept across spawns, so the first frame after a spawn usually drops a patch there.
    engine::vec3 m_LastTrailSpawnPosition{0.0f};
    float m_OriginalColliderRadius = 0.0f;
    engine::TaskHandle m_SpawnAnimationTask;
};

}  // namespace game
