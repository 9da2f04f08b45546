#include "game/enemies/EnemyBase.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/audio/GameSounds.h"
#include "game/core/GamePause.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceGiver.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/CurrencyDropper.h"
#include "game/settings/GameSettings.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/FloatingText.h"

namespace game {

namespace {
// Where a new floating number starts and how it rises.
constexpr float c_NumberHeight = 1.0f;
constexpr float c_NumberDuration = 1.0f;
constexpr float c_NumberRise = 1.0f;
constexpr float c_NumberScatter = 0.5f;
// Enemies pushed above this height are set back on the ground.
constexpr float c_MaxGroundHeight = 1.0f;
// hits come in crowds: each one is quiet
constexpr float c_HitSoundGain = 0.45f;
}  // namespace

EnemyBase::~EnemyBase() = default;

void EnemyBase::Inject(engine::Container& container) {
    m_CameraModeChanger = container.TryResolve<CameraModeChanger>();
}

void EnemyBase::ReportMissing(std::string_view field, std::string_view consequence) const {
    engine::MissingReference::Report(*this, "EnemyBase", field, consequence);
}

void EnemyBase::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, "EnemyBase");
    if (!m_HPSpawnBonus) ReportMissing("m_HPSpawnBonus", "its life gets no wave bonus");
    if (!m_FloatingText) ReportMissing("m_FloatingText", "its hits show no numbers");
}

float EnemyBase::Radius() const { return m_Collider ? m_Collider->Radius() : 0.0f; }

FloatingText* EnemyBase::CurrentFloatingText() const {
    FloatingText* text = m_FloatingTextInstance.Get();
    if (!text || !text->GetGameObject().ActiveInHierarchy()) return nullptr;
    return text->SpawnCount() == m_FloatingTextSpawn ? text : nullptr;
}

void EnemyBase::OnEnable() {
    float bonus = 1.0f;
    if (m_HPSpawnBonus) bonus = m_HPSpawnBonus->Value();
    m_MaxLifeAtSpawn = m_MaxLife * bonus;
    if (!(m_MaxLifeAtSpawn > 0.0f))
        engine::Log::Error("[EnemyBase] {} spawns without life (m_MaxLife {} x bonus {}); it dies at once",
                           GetGameObject().Name(), m_MaxLife, bonus);
    SetLife(m_MaxLifeAtSpawn);
}

void EnemyBase::OnDisable() {
    if (SpawnController* spawner = m_Listing.spawner.GetEvenIfDestroying()) spawner->EnemyLeft(this);
    OnDisabled.Raise(this);
}

void EnemyBase::Start() {
    m_Collider = GetComponent<engine::SphereCollider>();
    m_ExperienceGiver = GetComponent<ExperienceGiver>();
    m_CurrencyDropper = GetComponent<CurrencyDropper>();
    // one copy per instance, kept across pool cycles, so that a flash lights up this enemy only
    if (m_ModelRenderer && !m_EnemyMaterial) m_EnemyMaterial = m_ModelRenderer->GetMaterial();
}

void EnemyBase::TakeDamage(float damage) {
    if (Life() <= 0.0f) return;
    if (std::isnan(damage)) {
        engine::Log::Error("[EnemyBase] {} was hit with a damage that is not a number; ignored", GetGameObject().Name());
        return;
    }
    m_HasTakenDamage = true;
    GameSounds::Play(GameSound::Hose, c_HitSoundGain);
    if (IsNumberShown()) ShowFloatingNumber(damage);
    const float before = Life();
    SetLife(before - damage);
    m_LastDamageTaken = before - Life();
    StopTask(DamageTask);
    if (Life() > 0.0f) DamageTask = StartTask(DamageFeedback());
    OnTakeDamage.Raise(this);
    m_HasTakenDamage = false;
}

void EnemyBase::SetLife(float value) {
    // NaN counts as no life left
    m_Life = value > 0.0f ? value : 0.0f;
    if (m_Life > 0.0f) return;
    if (m_HasTakenDamage) PayRewards();
    OnDead.Raise(this);
    Died();
}

void EnemyBase::PayRewards() {
    if (m_ExperienceGiver)
        m_ExperienceGiver->GiveExperience(m_ExperienceOnDeath);
    else
        ReportMissing("ExperienceGiver", "its death gives no experience");
    if (m_CurrencyDropper)
        m_CurrencyDropper->DropCurrency(Currency::COIN, static_cast<float>(m_CoinOnDeath));
    else
        ReportMissing("CurrencyDropper", "its death drops no coins");
}

void EnemyBase::Died() { ReturnToPool(); }

void EnemyBase::Dispose() {
    if (m_EnemyMaterial) m_EnemyMaterial->SetFloat(c_DamageOpacity, 0.0f);
}

bool EnemyBase::IsNumberShown() const {
    CameraModeChanger* changer = m_CameraModeChanger.Get();
    if (!changer) {
        ReportMissing("CameraModeChanger", "its hits always show numbers");
        return true;
    }
    return changer->Mode() == CameraModeChanger::CameraMode::NORMAL;
}

void EnemyBase::ShowOrHide(FloatingText& number) {
    // With damage numbers off a number still rises, unseen: its start draws its scatter from the
    // run's one random generator, and its object taking part in the frame passes or not moves the
    // others in them, so skipping it would make another run of the same seed and input.
    const GameSettings* settings = GameSettings::CurrentIfAny();
    if (number.m_Label) number.m_Label->SetEnabled(!settings || settings->DamageNumbersOn());
}

void EnemyBase::ShowFloatingNumber(float damage) {
    if (FloatingText* running = CurrentFloatingText()) {
        running->ChangeValue(damage);
        ShowOrHide(*running);
        return;
    }
    if (!m_FloatingText) return;  // reported when it woke
    // the template keys the pool, so the former instance (same name) is what comes back
    engine::GameObject* object = m_FloatingText->GetFromPool();
    FloatingText* text = object ? object->GetComponent<FloatingText>() : nullptr;
    m_FloatingTextInstance = text;
    if (!text) return;
    const engine::vec3 position = GetTransform().Position() + engine::vec3(0.0f, c_NumberHeight, 0.0f);
    text->Spawn(0.0f, position, c_NumberDuration, MaxLife(), c_NumberRise, c_NumberScatter);
    m_FloatingTextSpawn = text->SpawnCount();
    text->ChangeValue(damage);
    ShowOrHide(*text);
}

engine::Task EnemyBase::DamageFeedback() {
    if (!m_EnemyMaterial) co_return;
    engine::MaterialPtr material = m_EnemyMaterial;
    // the flash keeps its timing at any strength: only what is written is weaker
    const GameSettings* settings = GameSettings::CurrentIfAny();
    const float strength = settings ? settings->FlashStrength() : 1.0f;
    const auto write = [&](float opacity) { material->SetFloat(c_DamageOpacity, opacity * strength); };
    // an interrupted flash continues from the opacity it had reached
    float current = material->GetFloat(c_DamageOpacity) / strength;
    const float target = m_MaxDamageOpacity;
    while (current < target) {
        current += m_MaxDamageOpacity / m_TimeToChangeColor * engine::Time::FrameDuration();
        write(current);
        co_await engine::NextFrame{};
    }
    current = m_MaxDamageOpacity;
    write(current);
    co_await engine::Seconds(m_TimeWithColorChanged);
    while (current > 0.0f) {
        current -= m_MaxDamageOpacity / m_TimeToChangeColorBack * engine::Time::FrameDuration();
        write(current);
        co_await engine::NextFrame{};
    }
    material->SetFloat(c_DamageOpacity, 0.0f);
}

void EnemyBase::LateUpdate() { SnapToGround(); }

void EnemyBase::SnapToGround() {
    const engine::vec3 position = GetTransform().Position();
    if (position.y > c_MaxGroundHeight) GetTransform().SetPosition(engine::vec3(position.x, 0.0f, position.z));
}

}  // namespace game
