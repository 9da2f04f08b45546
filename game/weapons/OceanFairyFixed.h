#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"
#include "game/utils/PoolableComponent.h"

namespace game {

class BoolVariable;
class EnemyBase;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponOceanFairyFixed;
class WeaponOceanFairyFixed;

// One water fairy: it rests at its place beside the firefighter; once its rest is over it asks its
// weapon for an enemy no other fairy chases, flies to it at its resting height, strikes it with a
// burst each attack interval while it is within a unit, and lets go after the level's attack time
// (engine time) or when the enemy dies; a fairy whose rest is short goes straight on to the next.
class OceanFairyFixed : public PoolableComponent {
public:
    static constexpr float c_SmoothTime = 0.2f;
    static constexpr float c_TurnFactor = 0.3f;
    static constexpr float c_StrikeDistance = 1.0f;
    static constexpr float c_MinAttackInterval = 0.1f;

    // Editor-set.
    BoolVariable* m_GamePaused = nullptr;
    PoolableComponent* m_FairyAttack = nullptr;  // the strike area, a WeaponAOE
    PoolableComponent* m_AttackFX = nullptr;     // may be absent
    float m_MinCooldown = 0.5f;
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_AttackSpeedBonus = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;

    void Setup(WeaponOceanFairyFixed* owner, engine::vec3 restingPlaceOffset);
    void SetTarget(EnemyBase* enemy);

    EnemyBase* Target() const;
    float BaseAttackSpeed() const;
    float AttackInterval() const;  // the level's damage interval / the attack-speed factor, at least 0.1 s
    float Cooldown() const;        // the level's rest / the attack-speed factor
    engine::vec3 RestingPosition() const;
    engine::vec3 PlayerOffset() const { return m_PlayerOffset; }
    WeaponOceanFairyFixed* Weapon() const { return m_Weapon; }
    float CounterAttackTime() const { return m_CounterAttackTime; }
    float CounterCooldown() const { return m_CounterCooldown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FlyTowards(engine::vec3 point);
    void TryStrike();
    void RequestTarget();
    void LetGo();
    void TargetDied(EnemyBase* enemy);

    WeaponOceanFairyFixed* m_Weapon = nullptr;
    engine::vec3 m_PlayerOffset{0.0f};
    engine::Ref<EnemyBase> m_Target;
    engine::Subscription m_TargetDead;
    float m_CounterAttackTime = 0.0f;
    float m_CounterCooldown = 0.0f;
    engine::vec3 m_VelocityReference{0.0f};
    float StartAttackTime = 0.0f;
};

}  // namespace game
