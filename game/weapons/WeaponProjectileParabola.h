#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeDataBase;
class WeaponAOE;
class WeaponDamageTally;

// A lobbed projectile: it flies in a fixed time to its landing spot, its height drawn by its curve
// alone (neither the start's nor the spot's height enters it), hurts an enemy it touches and lands
// there, lands where it strikes anything solid, and on landing leaves its hit effect and, on the
// floor below (height 0), its area. The flight runs on engine time: a bomb in the air when the game
// pauses comes down all the same.
class WeaponProjectileParabola : public PoolableComponent {
public:
    // Raised with the area's object once it is placed.
    engine::Event<engine::GameObject*> OnSpawnedAOE;

    // Editor-set.
    float m_TravelDuration = 0.8f;
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float m_MaxHeight = 2.0f;
    float m_CurveYOffest = 0.0f;
    PoolableComponent* m_HitParticle = nullptr;  // may be absent
    // The weapon whose hits these are; may be absent.
    const UpgradeDataBase* m_Source = nullptr;

    // Injected.
    engine::Ref<WeaponDamageTally> m_Tally;

    void Inject(engine::Container& container) override;

    // Arms a projectile taken from the pool and put at its start, and launches it.
    void Set(float damage, engine::vec3 targetPosition, WeaponAOE* impactAOE);

    // Where the flight is at `t` (0 ... 1) from `from` to `to`.
    engine::vec3 FlightPosition(engine::vec3 from, engine::vec3 to, float t) const;

    bool IsFlying() const { return FlightTask.IsRunning(); }
    float ContactDamage() const { return m_ContactDamage; }
    engine::vec3 TargetLandingSpot() const { return m_TargetLandingSpot; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::TaskHandle FlightTask;

private:
    engine::Task Flight();
    void Land(engine::vec3 position);

    WeaponAOE* m_AoE = nullptr;
    float m_ContactDamage = 0.0f;
    engine::vec3 m_TargetLandingSpot{0.0f};
};

}  // namespace game
