#include "game/enemies/EnemyFireTrail.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/utils/ParticlePoolObject.h"

namespace game {

namespace {
constexpr int c_SmokePerHit = 3;
// The scorch mark lies just above the floor, so it never flickers with it.
constexpr float c_ScorchLift = 0.01f;
constexpr float c_MinTimeToBurn = 1.0f;
constexpr float c_MaxTimeToBurn = 2.0f;
}  // namespace

void EnemyFireTrail::Inject(engine::Container& container) {
    EnemyBase::Inject(container);
    m_SpawnController = container.TryResolve<SpawnController>();
}

void EnemyFireTrail::Awake() {
    EnemyBase::Awake();
    m_FireInitialComponents.clear();
    for (engine::ParticleSystem* fire : m_Fire) {
        ParticleComponents record;
        if (fire) {
            record.InitialEmissionRate = fire->EmissionRate();
            record.InitialStartSize = fire->StartSize();
            record.InitialGravityModifier = fire->GravityModifier();
        }
        m_FireInitialComponents.push_back(record);
    }
}

void EnemyFireTrail::SetLife(float value) {
    EnemyBase::SetLife(value);
    const float ratio = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    for (size_t i = 0; i < m_Fire.size() && i < m_FireInitialComponents.size(); ++i) {
        engine::ParticleSystem* fire = m_Fire[i];
        if (!fire) continue;
        const ParticleComponents& initial = m_FireInitialComponents[i];
        fire->SetEmissionRate(ratio * initial.InitialEmissionRate);
        fire->SetStartSize(initial.InitialStartSize.Scaled(ratio));
        fire->SetGravityModifier(ratio * initial.InitialGravityModifier);
    }
}

void EnemyFireTrail::OnEnable() {
    EnemyBase::OnEnable();
    if (!GetGameObject().ActiveInHierarchy()) return;
    DecayTask = StartTask(Decay());
    BurnFloorTask = StartTask(BurnFloor());
}

engine::Task EnemyFireTrail::Decay() {
    float counter = 0.0f;
    while (counter < m_DelayToDecay) {
        if (!IsPaused()) counter += engine::Time::FrameDuration();
        co_await engine::NextFrame{};
    }
    while (Life() > 0.0f) {
        const bool resting = engine::Time::Now() - m_LastTimeTookDamage >= c_TimeWithoutDamage;
        // a plain life write, not TakeDamage: burning out pays no reward
        if (!IsPaused() && resting) SetLife(Life() - engine::Time::FrameDuration() * m_DecayFactor);
        if (Life() <= 0.0f) break;
        co_await engine::NextFrame{};
    }
}

engine::Task EnemyFireTrail::BurnFloor() {
    co_await engine::NextFrame{};
    if (!m_FloorBurnedEffect) {
        ReportMissing("m_FloorBurnedEffect", m_ReportedScorch);
        co_return;
    }
    engine::GameObject* object = m_FloorBurnedEffect->GetFromPool();
    EffectFloorBurned* mark = object ? object->GetComponent<EffectFloorBurned>() : nullptr;
    if (!mark) co_return;
    engine::Random& random = engine::Random::Global();
    const float heading = random.Range(0.0f, 360.0f);
    object->GetTransform().SetPositionAndRotation(GetTransform().Position() + engine::vec3(0.0f, c_ScorchLift, 0.0f),
                                                  engine::math::Euler(90.0f, heading, 0.0f));
    const float timeToBurn = random.Range(c_MinTimeToBurn, c_MaxTimeToBurn);
    engine::Ref<EffectFloorBurned> markRef(mark);
    const uint32_t markSpawn = mark->SpawnCount();
    // a mark that went back to the pool meanwhile may already serve another patch
    auto stillOurs = [&markRef, markSpawn]() {
        EffectFloorBurned* m = markRef.Get();
        return m && m->GetGameObject().ActiveInHierarchy() && m->SpawnCount() == markSpawn;
    };
    float counter = 0.0f;
    while (counter < timeToBurn) {
        counter += engine::Time::FrameDuration();
        if (!stillOurs()) co_return;
        mark->ChangeAlpha(counter / timeToBurn);
        co_await engine::NextFrame{};
    }
    if (stillOurs()) mark->ChangeAlpha(1.0f);
}

void EnemyFireTrail::TakeDamage(float damage) {
    if (IsDead()) return;
    EnemyBase::TakeDamage(damage);
    m_LastTimeTookDamage = engine::Time::Now();
    if (m_SmokeParticle) m_SmokeParticle->Emit(c_SmokePerHit);
}

void EnemyFireTrail::Died() {
    const engine::vec3 position = GetTransform().Position();
    if (m_DeathSmokeParticle) {
        if (engine::GameObject* smoke = m_DeathSmokeParticle->GetFromPool()) smoke->GetTransform().SetPosition(position);
    }
    // only a patch that burned out by itself may start a new enemy
    if (!HasTakenDamage() && engine::Random::Global().Value() <= m_ChanceToSpawnOtherEnemy) SpawnOtherEnemy();
    ReturnToPool();
}

void EnemyFireTrail::SpawnOtherEnemy() {
    SpawnController* spawner = m_SpawnController.Get();
    if (!spawner) {
        ReportMissing("SpawnController", m_ReportedSpawner);
        return;
    }
    if (!m_EnemyTemplate) {
        ReportMissing("m_EnemyTemplate", m_ReportedSpawner);
        return;
    }
    // within the spawner's enemy limit
    spawner->SpawnEnemy(m_EnemyTemplate, GetTransform().Position(), false);
}

void EnemyFireTrail::Dispose() {
    EnemyBase::Dispose();
    StopTask(DecayTask);
    StopTask(BurnFloorTask);
}

}  // namespace game
