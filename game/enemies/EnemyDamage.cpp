#include "game/enemies/EnemyDamage.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/GamePause.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerLife.h"
#include "game/utils/Player.h"

namespace game {

namespace {
constexpr const char* c_Tag = "EnemyDamage";
}

void EnemyDamage::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

PlayerLife* EnemyDamage::GetPlayerLife() const { return m_PlayerLife.Get(); }

void EnemyDamage::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
    engine::MissingReference::Check(*this, m_DamageBonus, c_Tag, "m_DamageBonus", "its damage gets no wave bonus");
}

void EnemyDamage::Start() {
    if (Player* player = m_Player.Get())
        m_PlayerLife = player->GetComponent<PlayerLife>();
    else
        // without it no touch is ever the player's, and the enemy would be harmless without a word
        engine::MissingReference::Report(*this, c_Tag, "Player", "it can't hurt anyone");
    m_LastTimeDidDamage = 0.0f;
}

float EnemyDamage::DamageFactor() const { return m_DamageBonus ? m_DamageBonus->Value() : 1.0f; }

bool EnemyDamage::IsPlayerObject(const engine::GameObject* object) const {
    Player* player = m_Player.Get();
    return player && object == &player->GetGameObject();
}

void EnemyDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayerObject(collision.gameObject)) BeginContact();
}

void EnemyDamage::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayerObject(collision.gameObject)) m_IsDoingDamage = false;
}

void EnemyDamage::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerObject(&other.GetGameObject())) BeginContact();
}

void EnemyDamage::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerObject(&other.GetGameObject())) m_IsDoingDamage = false;
}

// the clock counts only while the enemy is out: a rest spans a stay in the pool without its time
void EnemyDamage::OnEnable() {
    if (m_Resting) m_RestingSince = engine::Time::GameNow();
}

void EnemyDamage::OnDisable() {
    if (m_Resting) m_LastTimeDidDamage = LastTimeDidDamage();
}

void EnemyDamage::BeginContact() {
    m_IsDoingDamage = true;
    if (!m_Resting) return;
    // the clock stood in the rest: it takes up the time that went by, which keeps it past the
    // interval, so the first touch hurts at once, as it would have without the rest
    m_LastTimeDidDamage = LastTimeDidDamage();
    m_Resting = false;
    RestUpdate(false);
}

float EnemyDamage::LastTimeDidDamage() const {
    if (!m_Resting) return m_LastTimeDidDamage;
    return m_LastTimeDidDamage + static_cast<float>(engine::Time::GameNow() - m_RestingSince);
}

void EnemyDamage::Update() {
    // gameplay time: the time since the last hit stands still while the game is paused
    m_LastTimeDidDamage += engine::Time::GameDeltaTime();
    if (!m_IsDoingDamage || m_LastTimeDidDamage < m_DamageInterval) {
        // out of touch and past the interval, nothing changes until a touch: the next touch hurts
        // at once however much longer it waits, so the clock need not be kept going
        if (!m_IsDoingDamage && m_LastTimeDidDamage >= m_DamageInterval) {
            m_Resting = true;
            m_RestingSince = engine::Time::GameNow();
            RestUpdate(true);
        }
        return;
    }
    PlayerLife* life = m_PlayerLife.Get();
    if (!life) {
        engine::MissingReference::Report(*this, c_Tag, "PlayerLife to hurt");
        return;
    }
    life->TakeDamage(m_Damage * DamageFactor());
    m_LastTimeDidDamage = 0.0f;
    OnAppliedDamage.Raise();
}

void EnemyDamage::Dispose() { m_IsDoingDamage = false; }

}  // namespace game
