#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/utils/PoolableComponent.h"

namespace game {

class BoolVariable;
class EnemyBase;
class UpgradeDataBase;
class WeaponDamageTally;
class WeaponTarget;

// An area effect: a trigger sphere with a target tracker that hurts (or slows) every enemy in it,
// once the moment the enemy walks in, then every EffectRate seconds of unpaused time for
// EffectDuration seconds (0: without end), after which EndEffect puts the area away. One-shot
// kinds are taken from the pool by their owner and placed; the sprinkler's and the hose's areas
// live as long as their weapon. The kinds read their upgrade values at the moment of use, so a
// level taken in mid-effect counts at once.
class WeaponAOE : public PoolableComponent {
public:
    // Raised after each periodic application that found at least one enemy.
    engine::Event<> OnEffectApplied;

    // Editor-set.
    BoolVariable* m_GamePaused = nullptr;
    // The weapon whose hits these are, for the run's damage per weapon; may be absent.
    const UpgradeDataBase* m_Source = nullptr;

    // Injected.
    engine::Ref<WeaponDamageTally> m_Tally;

    void Inject(engine::Container& container) override;

    // Seconds the periodic part runs; 0 runs without end.
    virtual float EffectDuration() const = 0;
    // Seconds between two periodic applications.
    virtual float EffectRate() const = 0;
    // The damage of one application.
    virtual float Damage() const = 0;

    // The effect on one enemy: the damage, counted for m_Source; some kinds do more.
    virtual void ApplyEffect(EnemyBase* enemy);
    // Once the duration is over: back into the pool.
    virtual void EndEffect();

    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }
    bool IsEffectRunning() const { return EffectTask.IsRunning(); }

protected:
    WeaponAOE() = default;

    // Takes the tracker and hits what it adds; hands the pause flag to the game clock.
    void Awake() override;
    // Starts the periodic part afresh.
    void OnEnable() override;

    engine::TaskHandle EffectTask;

private:
    engine::Task Effect();
    void EnemyEntered(EnemyBase* enemy) { ApplyEffect(enemy); }

    WeaponTarget* m_WeaponTarget = nullptr;
    engine::Subscription m_EnemyAdded;
};

}  // namespace game
