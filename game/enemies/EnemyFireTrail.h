#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class EffectFloorBurned;
class ParticlePoolObject;
class SpawnController;

// A burning patch left by a fire monster. It scorches the floor under it, dims its flames with
// its life, and after m_DelayToDecay seconds of unpaused time burns out by itself at
// m_DecayFactor life per second, except while it has been hit in the last c_TimeWithoutDamage
// seconds. A patch that burns out (not put out by water) may start a new enemy where it stood.
class EnemyFireTrail : public EnemyBase {
public:
    // The settings of one flame at full life.
    struct ParticleComponents {
        float InitialEmissionRate = 0.0f;
        engine::ParticleSystem::MinMax InitialStartSize;
        float InitialGravityModifier = 0.0f;
    };

    // Editor-set.
    float m_DelayToDecay = 0.0f;
    float m_DecayFactor = 0.0f;
    engine::ParticleSystem* m_SmokeParticle = nullptr;  // may be absent
    std::vector<engine::ParticleSystem*> m_Fire;
    EffectFloorBurned* m_FloorBurnedEffect = nullptr;
    ParticlePoolObject* m_DeathSmokeParticle = nullptr;
    float m_ChanceToSpawnOtherEnemy = 0.0f;
    EnemyBase* m_EnemyTemplate = nullptr;

    // Injected.
    engine::Ref<SpawnController> m_SpawnController;

    float c_TimeWithoutDamage = 0.5f;

    void Inject(engine::Container& container) override;
    void TakeDamage(float damage) override;
    void Dispose() override;

    const std::vector<ParticleComponents>& FireInitialComponents() const { return m_FireInitialComponents; }
    float LastTimeTookDamage() const { return m_LastTimeTookDamage; }
    bool IsDecaying() const { return DecayTask.IsRunning(); }
    bool IsBurningFloor() const { return BurnFloorTask.IsRunning(); }

protected:
    void SetLife(float value) override;
    void Awake() override;
    void OnEnable() override;
    // Replaces the base: smoke, maybe a new enemy, back into the pool.
    void Died() override;

    engine::TaskHandle DecayTask;
    engine::TaskHandle BurnFloorTask;

private:
    engine::Task Decay();
    engine::Task BurnFloor();
    void SpawnOtherEnemy();

    std::vector<ParticleComponents> m_FireInitialComponents;
    float m_LastTimeTookDamage = 0.0f;
    bool m_ReportedSpawner = false;
    bool m_ReportedScorch = false;
};

}  // namespace game
