#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Material.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class BoolVariable;
class CameraFeedbacks;
class PlayerLife;
class PoolableComponent;
class UpgradeDataWeaponBubble;

// The bubble shield: while it stands it takes every blow in the firefighter's place with life of
// its own, shown on a small bar; a blow it cannot hold is not passed on, and the bubble bursts with
// a damaging area, particles and a camera shake. Then it recharges over the level's cooldown of
// unpaused time, the bar refilling, while the firefighter takes blows again, and stands once more at
// full strength. It is first raised when its object is shown at its first level; the firefighter's
// death takes it down for good.
class PlayerShield : public engine::Behaviour {
public:
    static constexpr const char* c_DamageOpacity = "_damageOpacity";
    static constexpr const char* c_HitShake = "_hitShake";
    static constexpr float c_BarFillDuration = 0.2f;
    static constexpr float c_BarWidening = 0.4f;  // of the bar's width per multiple of the first level's life

    // Editor-set.
    engine::Ref<engine::GameObject> m_Model;
    PoolableComponent* m_ExplosionParticle = nullptr;
    PoolableComponent* m_ExplosionAOEDamage = nullptr;
    engine::vec4 m_ActiveColor{0.45f, 0.85f, 1.0f, 1.0f};
    engine::vec4 m_CooldownColor{0.55f, 0.6f, 0.7f, 1.0f};
    UpgradeDataWeaponBubble* m_Upgrade = nullptr;
    engine::Ref<engine::GameObject> m_ShieldBar;
    engine::Ref<engine::Image> m_ShieldFill;
    BoolVariable* m_GamePaused = nullptr;
    engine::Ref<engine::FeedbackPlayer> m_ActivateShieldFeedbacks;  // may be absent
    float m_MaxDamageOpacity = 1.0f;
    float m_TimeToChangeColor = 0.05f;
    float m_TimeWithColorChanged = 0.05f;
    float m_TimeToChangeColorBack = 0.1f;
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Injected.
    engine::Ref<CameraFeedbacks> m_CameraFeedbacks;

    void Inject(engine::Container& container) override;

    float Life() const { return m_Life; }
    float MaxLife() const { return MaxLife_; }
    float OriginalMaxLife() const { return OriginalMaxLife_; }
    bool IsUp() const { return m_IsUp; }
    bool IsRecharging() const { return RechargeTask.IsRunning(); }
    engine::MaterialPtr Material() const { return Material_; }

    engine::TaskHandle FillTask;
    engine::TaskHandle DamageTask;
    engine::TaskHandle RechargeTask;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SetLife(float value);
    void Raise();
    void Burst();
    void TakeBlow(float damage);
    void Upgraded();
    void PlayerDied();
    float LevelHP() const;
    void ShowFill(float amount);
    void SetBarColor(engine::vec4 color);
    engine::Task Recharge();
    engine::Task FillBar(float target);
    engine::Task Flash();

    PlayerLife* m_PlayerLife = nullptr;
    engine::MaterialPtr Material_;
    float OriginalMaxLife_ = 0.0f;
    float MaxLife_ = 0.0f;
    float m_Life = 0.0f;
    bool m_IsUp = false;
    bool m_Started = false;
    engine::Subscription m_Upgraded;
    engine::Subscription m_Died;
};

}  // namespace game
