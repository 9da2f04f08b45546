#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class BoolVariable;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class WeaponTarget;

// A weapon that fires on a cooldown: it turns the kind's base values into the current damage,
// range and attack interval with the run's and the bought bonuses, keeps its trigger sphere at the
// current range, counts the unpaused time since its last shot and calls Shoot once the interval is
// over and an enemy is in range (or always, for a weapon that fires blind). The counter keeps
// growing while nothing is in range, so the first enemy to come in is fired at in that frame.
class WeaponBase : public engine::Behaviour {
public:
    // Editor-set.
    engine::Transform* m_ShootPlace = nullptr;  // where projectiles start; the weapon itself when absent
    BoolVariable* m_GamePaused = nullptr;
    bool m_AlwaysFire = false;
    UpgradeDataPassive* m_AttackSpeedBonus = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPassive* m_RangeBonus = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_DamageBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_RangeBonusPermanent = nullptr;

    // Unpaused seconds since the last shot.
    float CounterAttackTime = 0.0f;

    virtual float BaseDamage() const = 0;
    virtual float BaseAttackInterval() const = 0;  // seconds
    virtual float BaseRange() const = 0;           // the trigger radius before bonuses

    float Damage() const;          // BaseDamage x the damage pair's factor
    float Range() const;           // BaseRange x the range pair's factor
    float AttackInterval() const;  // BaseAttackInterval / the attack-speed pair's factor

    engine::Transform& ShootPlace();
    engine::SphereCollider* Collider() const { return m_Collider; }
    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }

    // The trigger radius follows Range.
    void UpdateRange();

protected:
    // Hands the pause flag to the game clock.
    void Awake() override;
    // Takes the collider and the tracker of the weapon's object, sizes the trigger and follows the
    // run's range bonus (the bought one is read at each resize).
    void Start() override;
    void Update() override;

    virtual void Shoot() = 0;

private:
    engine::SphereCollider* m_Collider = nullptr;
    WeaponTarget* m_WeaponTarget = nullptr;
    engine::Subscription m_RangeUpgraded;
};

}  // namespace game
