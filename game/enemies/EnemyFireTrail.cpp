#include "game/enemies/EnemyFireTrail.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/SpawnController.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/FireTrailSystem.h"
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
    if (!m_FloorBurnedEffect) ReportMissing("m_FloorBurnedEffect", "it scorches no floor");
    m_FireInitialComponents = ParticleComponents::Record(m_Fire);
}

void EnemyFireTrail::SetLife(float value) {
    EnemyBase::SetLife(value);
    const float ratio = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    ParticleComponents::Scale(m_Fire, m_FireInitialComponents, ratio);
}

void EnemyFireTrail::OnEnable() {
    EnemyBase::OnEnable();
    if (!GetGameObject().ActiveInHierarchy()) return;  // spawned without life: gone at once
    FireTrailSystem& system = GetScene().GetSystem<FireTrailSystem>();
    system.Add(*this);
    // the burn-out takes its first step at once, as a frame task would up to its first wait
    system.StepDecay(m_SystemIndex);
    if (!GetGameObject().ActiveInHierarchy() || m_System != &system) return;
    // the scorch mark comes in the next frame
    system.StepsAt(m_SystemIndex).scorch = FireTrailSystem::ScorchStep::TakeMark;
}

void EnemyFireTrail::OnDisable() {
    EnemyBase::OnDisable();
    // a deactivated patch burns no more, as a deactivated object's frame tasks stop
    if (m_System) m_System->Remove(*this);
}

bool EnemyFireTrail::IsDecaying() const {
    return m_System && m_System->StepsAt(m_SystemIndex).decay != FireTrailSystem::DecayStep::None;
}

bool EnemyFireTrail::IsBurningFloor() const {
    return m_System && m_System->StepsAt(m_SystemIndex).scorch != FireTrailSystem::ScorchStep::None;
}

void EnemyFireTrail::BurnOutStep() {
    // a plain life write, not TakeDamage: burning out pays no reward
    if (Life() > 0.0f) SetLife(Life() - engine::Time::FrameDuration() * m_DecayFactor);
}

void EnemyFireTrail::TakeScorchMark() {
    if (!m_FloorBurnedEffect || !m_System) return;  // reported when the patch woke
    engine::GameObject* object = m_FloorBurnedEffect->GetFromPool();
    EffectFloorBurned* mark = object ? object->GetComponent<EffectFloorBurned>() : nullptr;
    if (!mark || !m_System) return;
    engine::Random& random = engine::Random::Global();
    const float heading = random.Range(0.0f, 360.0f);
    object->GetTransform().SetPositionAndRotation(GetTransform().Position() + engine::vec3(0.0f, c_ScorchLift, 0.0f),
                                                  engine::math::Euler(90.0f, heading, 0.0f));
    const float timeToBurn = random.Range(c_MinTimeToBurn, c_MaxTimeToBurn);
    FireTrailSystem::Steps& steps = m_System->StepsAt(m_SystemIndex);
    steps.markSystem = &GetScene().GetSystem<FloorBurnedSystem>();
    steps.mark = steps.markSystem->TicketOf(*mark);
    steps.timeToBurn = timeToBurn;
    steps.scorchCounter = 0.0f;
    steps.scorch = FireTrailSystem::ScorchStep::FadeIn;
}

void EnemyFireTrail::TakeDamage(float damage) {
    if (IsDead()) return;
    EnemyBase::TakeDamage(damage);
    m_LastTimeTookDamage = engine::Time::Now();
    if (m_System) m_System->StepsAt(m_SystemIndex).lastTimeTookDamage = m_LastTimeTookDamage;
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
        ReportMissing("SpawnController", "it starts no enemy");
        return;
    }
    if (!m_EnemyTemplate) {
        ReportMissing("m_EnemyTemplate", "it starts no enemy");
        return;
    }
    // within the spawner's enemy limit
    spawner->SpawnEnemy(m_EnemyTemplate, GetTransform().Position(), false);
}

void EnemyFireTrail::Dispose() {
    EnemyBase::Dispose();
    if (m_System) m_System->Remove(*this);
}

}  // namespace game
