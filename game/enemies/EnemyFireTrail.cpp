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
    GetScene().GetSystem<FireTrailSystem>().Add(*this);
    m_EnabledFrame = engine::Time::FrameCount();
    m_Landed = false;
    // the burn-out takes its first step at once, as a frame task would up to its first wait
    m_Decay = DecayStep::Delay;
    m_DecayCounter = 0.0f;
    StepDecay();
    if (!GetGameObject().ActiveInHierarchy()) return;
    // the scorch mark comes in the next frame
    m_Scorch = ScorchStep::TakeMark;
}

void EnemyFireTrail::OnDisable() {
    EnemyBase::OnDisable();
    // a deactivated patch burns no more, as a deactivated object's frame tasks stop
    StopSteps();
}

void EnemyFireTrail::FrameStep() {
    if (!m_Landed) {
        // where the spawner has placed it by now, in the frame it came
        m_Landed = true;
        SnapToGround();
    }
    // the spawn frame took its step in OnEnable
    if (m_EnabledFrame == engine::Time::FrameCount()) return;
    StepDecay();
    if (m_Scorch != ScorchStep::None && GetGameObject().ActiveInHierarchy()) StepScorch();
}

void EnemyFireTrail::StepDecay() {
    if (m_Decay == DecayStep::Delay) {
        if (m_DecayCounter < m_DelayToDecay) {
            m_DecayCounter += engine::Time::GameFrameDuration();  // unpaused time only
            return;
        }
        m_Decay = DecayStep::BurnOut;
    }
    if (m_Decay != DecayStep::BurnOut) return;
    if (Life() > 0.0f) {
        const bool resting = engine::Time::Now() - m_LastTimeTookDamage >= c_TimeWithoutDamage;
        // a plain life write, not TakeDamage: burning out pays no reward
        if (resting && !engine::Time::GamePaused()) SetLife(Life() - engine::Time::FrameDuration() * m_DecayFactor);
    }
    if (Life() <= 0.0f) m_Decay = DecayStep::None;
}

void EnemyFireTrail::StepScorch() {
    if (m_Scorch == ScorchStep::TakeMark) {
        m_Scorch = ScorchStep::None;
        if (!m_FloorBurnedEffect) return;  // reported when the patch woke
        engine::GameObject* object = m_FloorBurnedEffect->GetFromPool();
        EffectFloorBurned* mark = object ? object->GetComponent<EffectFloorBurned>() : nullptr;
        if (!mark) return;
        engine::Random& random = engine::Random::Global();
        const float heading = random.Range(0.0f, 360.0f);
        object->GetTransform().SetPositionAndRotation(GetTransform().Position() + engine::vec3(0.0f, c_ScorchLift, 0.0f),
                                                      engine::math::Euler(90.0f, heading, 0.0f));
        m_TimeToBurn = random.Range(c_MinTimeToBurn, c_MaxTimeToBurn);
        m_MarkSystem = &GetScene().GetSystem<FloorBurnedSystem>();
        m_ScorchMark = m_MarkSystem->TicketOf(*mark);
        m_ScorchCounter = 0.0f;
        m_Scorch = ScorchStep::FadeIn;
    }
    if (m_Scorch != ScorchStep::FadeIn) return;
    // the fade-in runs on engine time: it is a look, not a gameplay timer
    if (m_ScorchCounter < m_TimeToBurn) {
        m_ScorchCounter += engine::Time::FrameDuration();
        // a mark that went back to the pool meanwhile may already serve another patch
        if (!m_MarkSystem->SetAmount(m_ScorchMark, m_ScorchCounter / m_TimeToBurn)) StopScorch();
        return;
    }
    m_MarkSystem->SetAmount(m_ScorchMark, 1.0f);
    StopScorch();
}

void EnemyFireTrail::StopScorch() {
    m_Scorch = ScorchStep::None;
    m_ScorchMark = {};
}

void EnemyFireTrail::StopSteps() {
    m_Decay = DecayStep::None;
    StopScorch();
    if (m_System) m_System->Remove(*this);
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
    StopSteps();
}

}  // namespace game
