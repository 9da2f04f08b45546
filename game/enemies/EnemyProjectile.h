#pragma once

#include "engine/core/Event.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BoolVariable;
class EnemyDamage;

// A pooled shot of the enemy shooters: flies straight ahead, hurts the player once through the
// EnemyDamage on its object and goes back into the pool, or expires after m_MaxActiveTime.
class EnemyProjectile : public PoolableComponent, public Disposable {
public:
    // Editor-set.
    float m_TravelSpeed = 5.0f;
    float m_MaxActiveTime = 5.0f;
    BoolVariable* m_GamePaused = nullptr;

    void Dispose() override;

    float LifeTimer() const { return m_LifeTimer; }
    EnemyDamage* GetDamage() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void HandleDamageApplied();

    // Weak: the damage component may go before this one.
    engine::Ref<EnemyDamage> m_Damage;
    engine::Rigidbody* m_Rigidbody = nullptr;
    float m_LifeTimer = 0.0f;
    engine::Subscription m_DamageApplied;
};

}  // namespace game
