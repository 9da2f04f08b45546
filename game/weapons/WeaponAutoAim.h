#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class EnemyBase;
class WeaponTarget;

// Turns a weapon part (the hose nozzle) toward the enemy chosen from the target tracker on the
// same object and remembers it as EnemyTarget. Without a lock the target is chosen afresh every
// frame as the first enemy in range; with the lock it stays while it is in range, unless the first
// enemy has a greater Priority. With no enemy in range the part turns the way its carrier faces,
// and EnemyTarget still names the last enemy aimed at while that enemy is in play (an enemy that
// dies or goes back into the pool is forgotten).
class WeaponAutoAim : public engine::Behaviour {
public:
    // Editor-set.
    float m_Speed = 0.2f;       // share (0..1) of the remaining turn made each frame
    bool m_LockTarget = false;  // keep the target while it stays in range

    EnemyBase* EnemyTarget() const { return m_EnemyTarget; }
    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetTarget(EnemyBase* enemy);
    void TargetWentAway(EnemyBase* enemy);

    WeaponTarget* m_WeaponTarget = nullptr;
    EnemyBase* m_EnemyTarget = nullptr;
    engine::Subscription m_TargetGone;
};

}  // namespace game
