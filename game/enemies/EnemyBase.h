#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/Material.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

namespace engine {
class Renderer;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class BoolVariable;
class CameraModeChanger;
class CurrencyDropper;
class ExperienceGiver;
class FloatVariable;
class FloatingText;
class SpawnController;

// Life, damage, rewards and death of every enemy. Instances come from the pool and go back into
// it when they die; each kind of enemy derives from this class and overrides a few operations,
// always running the base operation first.
//
// Rewards (experience and coins) are paid only for a death inside TakeDamage; any other write
// that leaves the life at 0 (a fire patch burning out) still raises OnDead, with WasKilled false.
class EnemyBase : public PoolableComponent, public Disposable {
public:
    static constexpr const char* c_DamageOpacity = "_damageOpacity";

    ~EnemyBase() override = 0;

    // Raised after every TakeDamage on a living enemy, the killing hit included (after OnDead).
    engine::Event<EnemyBase*> OnTakeDamage;
    // Raised when a write of Life leaves it at 0.
    engine::Event<EnemyBase*> OnDead;
    // Raised when the enemy leaves play without a death of its own as well as after one: its
    // object goes inactive (back into the pool, or put away) or the component is switched off.
    // Whoever keeps the enemy in a list lets go of it here.
    engine::Event<EnemyBase*> OnDisabled;

    // Editor-set.
    float m_MaxLife = 0.0f;
    bool m_IsBoss = false;
    // The floating-number template; numbers are taken from the pool under its name.
    FloatingText* m_FloatingText = nullptr;
    float m_ExperienceOnDeath = 0.0f;
    int32_t m_CoinOnDeath = 0;
    engine::Transform* m_Center = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_HPSpawnBonus = nullptr;
    float m_MaxDamageOpacity = 1.0f;
    float m_TimeToChangeColor = 0.05f;
    float m_TimeWithColorChanged = 0.05f;
    float m_TimeToChangeColorBack = 0.1f;
    engine::Renderer* m_ModelRenderer = nullptr;

    // Injected.
    engine::Ref<CameraModeChanger> m_CameraModeChanger;

    void Inject(engine::Container& container) override;

    // The only way weapons hurt an enemy. Damage on a dead enemy is ignored.
    virtual void TakeDamage(float damage);
    virtual float Life() const { return m_Life; }

    float MaxLife() const { return m_MaxLifeAtSpawn; }
    bool IsBoss() const { return m_IsBoss; }
    bool IsDead() const { return Life() <= 0.0f; }
    // Inside an OnDead handler: true when the death came from damage.
    bool WasKilled() const { return m_HasTakenDamage; }
    engine::Transform* Center() const { return m_Center; }
    // The radius of the enemy's own sphere collider (0 before its first frame).
    float Radius() const;
    engine::SphereCollider* GetCollider() const { return m_Collider; }
    ExperienceGiver* GetExperienceGiver() const { return m_ExperienceGiver; }
    CurrencyDropper* GetCurrencyDropper() const { return m_CurrencyDropper; }
    // True only while a TakeDamage call runs.
    bool HasTakenDamage() const { return m_HasTakenDamage; }
    // The life the last TakeDamage took (no more than the enemy had left).
    float LastDamageTaken() const { return m_LastDamageTaken; }
    // The enemy's own copy of its model material; null without a model renderer.
    const engine::MaterialPtr& EnemyMaterial() const { return m_EnemyMaterial; }
    // The floating number this enemy shows now (null when none is running).
    FloatingText* CurrentFloatingText() const;
    bool IsFlashing() const { return DamageTask.IsRunning(); }

    // Called by the pool on put-back: clears the flash.
    void Dispose() override;

    // GetFromPool(warm), inherited: the spawner asks the template for an instance, named as the
    // template, made by `warm` when the pool has none.

protected:
    EnemyBase() = default;

    // Writes the life (never below 0) and runs the death sequence when it reaches 0. Derived kinds
    // update their look after this base write returns.
    virtual void SetLife(float value);
    // What happens to the object after OnDead: back into the pool.
    virtual void Died();

    // Hands the pause flag to the game clock and reports the references left unset.
    void Awake() override;
    void OnEnable() override;
    // Leaves the spawner's list at once, whether the enemy died or was put away or destroyed.
    void OnDisable() override;
    void Start() override;
    // Monsters keep to the ground each frame.
    void LateUpdate() override;
    // Brings the enemy down to the floor when it stands above c_MaxGroundHeight.
    void SnapToGround();

    // Logs a content fault once per instance and field.
    void ReportMissing(std::string_view field, std::string_view consequence = {}) const;

    engine::TaskHandle DamageTask;

private:
    void ShowFloatingNumber(float damage);
    static void ShowOrHide(FloatingText& number);
    void PayRewards();
    bool IsNumberShown() const;
    engine::Task DamageFeedback();

    friend class SpawnController;
    // Where the spawner keeps this enemy in its list while it is in the game.
    struct Listing {
        engine::Ref<SpawnController> spawner;
        size_t index = 0;
        bool boss = false;  // as it was listed, so its leaving takes back what its coming counted
    };
    Listing m_Listing;

    float m_Life = 0.0f;
    float m_MaxLifeAtSpawn = 0.0f;
    bool m_HasTakenDamage = false;
    float m_LastDamageTaken = 0.0f;
    engine::SphereCollider* m_Collider = nullptr;
    ExperienceGiver* m_ExperienceGiver = nullptr;
    CurrencyDropper* m_CurrencyDropper = nullptr;
    engine::MaterialPtr m_EnemyMaterial;
    engine::Ref<FloatingText> m_FloatingTextInstance;
    // The rise of that number this enemy started: once the number has been to the pool and out
    // again, it shows another enemy's damage.
    uint32_t m_FloatingTextSpawn = 0;
};

}  // namespace game
