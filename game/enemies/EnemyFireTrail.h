#pragma once

#include <cstdint>
#include <vector>

#include "engine/presentation/ParticleSystem.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/FireTrailSystem.h"
#include "game/enemies/ParticleComponents.h"

namespace game {

class EffectFloorBurned;
class FireTrailSystem;
class ParticlePoolObject;
class SpawnController;

// A burning patch left by a fire monster. It scorches the floor under it, dims its flames with
// its life, and after m_DelayToDecay seconds of unpaused time burns out by itself at
// m_DecayFactor life per second, except while it has been hit in the last c_TimeWithoutDamage
// seconds. A patch that burns out (not put out by water) may start a new enemy where it stood.
//
// Its burn-out and its scorch fade-in are steps of the scene's FireTrailSystem, once per frame
// where frame tasks run, rather than two frame tasks per patch.
class EnemyFireTrail : public EnemyBase {
public:
    // The settings of one flame at full life.
    using ParticleComponents = game::ParticleComponents;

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
    // The burn-out runs (waiting out its delay, or burning) until the patch dies or is put away.
    bool IsDecaying() const;
    // The scorch mark is being taken or faded in.
    bool IsBurningFloor() const;

protected:
    void SetLife(float value) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Replaces the base: smoke, maybe a new enemy, back into the pool.
    void Died() override;
    // A patch does not move once placed: it lands at its first step after placement instead of
    // checking its height every frame, and leaves the scene's late pass at its first call.
    void LateUpdate() override { engine::Behaviour::LateUpdate(); }

private:
    friend class FireTrailSystem;

    // The steps the system takes when something happens to the patch.
    void BurnOutStep();
    void TakeScorchMark();
    void SpawnOtherEnemy();

    std::vector<ParticleComponents> m_FireInitialComponents;
    float m_LastTimeTookDamage = 0.0f;

    // set while the system steps the patch: its burn-out and fade-in live in the system's row
    FireTrailSystem* m_System = nullptr;
    size_t m_SystemIndex = 0;
};

}  // namespace game
