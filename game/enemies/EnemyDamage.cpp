#include "game/enemies/EnemyDamage.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerLife.h"
#include "game/utils/Player.h"

namespace game {

void EnemyDamage::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

PlayerLife* EnemyDamage::GetPlayerLife() const { return m_PlayerLife.Get(); }

void EnemyDamage::Start() {
    if (Player* player = m_Player.Get())
        m_PlayerLife = player->GetComponent<PlayerLife>();
    else
        // without it no touch is ever the player's, and the enemy would be harmless without a word
        engine::Log::Error("[EnemyDamage] {} has no Player; it can't hurt anyone", GetGameObject().Name());
    m_LastTimeDidDamage = 0.0f;
}

bool EnemyDamage::IsPaused() const {
    if (!m_GamePaused) {
        if (!m_ReportedPause) {
            m_ReportedPause = true;
            engine::Log::Error("[EnemyDamage] {} has no m_GamePaused", GetGameObject().Name());
        }
        return false;
    }
    return m_GamePaused->Value();
}

float EnemyDamage::DamageFactor() const {
    if (!m_DamageBonus) {
        if (!m_ReportedBonus) {
            m_ReportedBonus = true;
            engine::Log::Error("[EnemyDamage] {} has no m_DamageBonus", GetGameObject().Name());
        }
        return 1.0f;
    }
    return m_DamageBonus->Value();
}

bool EnemyDamage::IsPlayerObject(const engine::GameObject* object) const {
    Player* player = m_Player.Get();
    return player && object == &player->GetGameObject();
}

void EnemyDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayerObject(collision.gameObject)) m_IsDoingDamage = true;
}

void EnemyDamage::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayerObject(collision.gameObject)) m_IsDoingDamage = false;
}

void EnemyDamage::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerObject(&other.GetGameObject())) m_IsDoingDamage = true;
}

void EnemyDamage::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerObject(&other.GetGameObject())) m_IsDoingDamage = false;
}

void EnemyDamage::Update() {
    if (!IsPaused()) m_LastTimeDidDamage += engine::Time::DeltaTime();
    if (!m_IsDoingDamage || m_LastTimeDidDamage < m_DamageInterval) return;
    PlayerLife* life = m_PlayerLife.Get();
    if (!life) {
        if (!m_ReportedPlayer) {
            m_ReportedPlayer = true;
            engine::Log::Error("[EnemyDamage] {} has no PlayerLife to hurt", GetGameObject().Name());
        }
        return;
    }
    life->TakeDamage(m_Damage * DamageFactor());
    m_LastTimeDidDamage = 0.0f;
    OnAppliedDamage.Raise();
}

void EnemyDamage::Dispose() { m_IsDoingDamage = false; }

}  // namespace game
