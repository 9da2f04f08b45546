#pragma once

#include "engine/math/MathUtils.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class Transform;
}

namespace game {

class EnemyProjectile;

// What the three shooting enemies share: a timer of m_FireRate seconds of unpaused time, started
// at each spawn, and a projectile from the pool at the spawn point at each shot. The kinds differ
// only in the direction of the shot.
class EnemyShooter : public EnemyBase {
public:
    // Editor-set. A period, not a frequency; 0 or less: never fires.
    float m_FireRate = 0.0f;
    engine::Transform* m_ProjectileSpawnPoint = nullptr;
    EnemyProjectile* m_Projectile = nullptr;

    float m_FireTimer = 0.0f;
    // The pool was given room for this shooter's shots in flight (once per object, pooled or not).
    bool m_ShotsWarmed = false;

    void Dispose() override;

protected:
    EnemyShooter() = default;

    void OnEnable() override;
    void Update() override;

    void Fire();
    virtual engine::quat ShotRotation() = 0;
    // A turn about the vertical axis by a whole number of degrees from 0 to 359.
    static engine::quat RandomHeading();
};

}  // namespace game
