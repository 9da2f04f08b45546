#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/utils/Disposable.h"

namespace game {

class BoolVariable;
class FloatVariable;
class Player;
class PlayerLife;

// Hurts the player while the player's own object touches this one (solid contact or trigger):
// m_Damage x the wave's damage bonus, at most once per m_DamageInterval seconds of unpaused time.
// The time since the last hit keeps growing without contact, so a first touch after a long while
// hurts at once. Out of touch and past the interval, its Update rests until the next touch.
class EnemyDamage : public engine::Behaviour, public Disposable {
public:
    // Raised after each damage dealt to the player.
    engine::Event<> OnAppliedDamage;

    // Editor-set.
    float m_Damage = 0.0f;
    float m_DamageInterval = 0.0f;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_DamageBonus = nullptr;

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;
    void Dispose() override;

    bool IsDoingDamage() const { return m_IsDoingDamage; }
    // Despite the name: the time accumulated since the last hit.
    float LastTimeDidDamage() const;
    // Out of touch and past the interval: left out of the Update pass until the next touch.
    bool IsResting() const { return m_Resting; }
    PlayerLife* GetPlayerLife() const;

protected:
    // Hands the pause flag to the game clock and reports the references left unset.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsPlayerObject(const engine::GameObject* object) const;
    void BeginContact();
    float DamageFactor() const;

    engine::Ref<PlayerLife> m_PlayerLife;
    bool m_IsDoingDamage = false;
    float m_LastTimeDidDamage = 0.0f;
    bool m_Resting = false;
    double m_RestingSince = 0.0;  // gameplay time the rest began
};

}  // namespace game
