#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/Material.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Renderer;
}  // namespace engine

namespace game {

class GameController;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The firefighter's life points, their health bar and the flash of the body when hurt. What a blow
// does and what a death does can be taken over (the shield takes the blows, the revive replaces a
// death).
class PlayerLife : public engine::Behaviour {
public:
    using DamageHandler = std::function<void(float)>;
    using DeathHandler = std::function<void()>;

    static constexpr const char* c_DamageOpacity = "_damageOpacity";
    static constexpr float c_BackFillDelay = 0.2f;     // the trailing bar waits this long
    static constexpr float c_BackFillDuration = 0.2f;  // then catches up over this long

    PlayerLife();

    engine::Event<> OnDied;        // a death that no interceptor took over
    engine::Event<> OnTakeDamage;  // every TakeDamage call, whatever the handler did

    float m_MaxLife = 100.0f;  // the base maximum; after bonuses the current maximum
    engine::Ref<engine::RectTransform> m_HealthContainer;
    engine::Ref<engine::Image> m_HealthFill;
    engine::Ref<engine::Image> m_HealthBackFill;
    engine::Ref<engine::GameObject> m_HealthCanvas;
    engine::Ref<GameController> m_GameController;  // from the scene bindings
    engine::Ref<engine::Renderer> m_PlayerRenderer;
    engine::Ref<engine::Renderer> m_HatRenderer;
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    UpgradeDataPassive* m_HealthUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_HealthUpgradePermanent = nullptr;
    float m_TimeToChangeColor = 0.2f;       // flash rise
    float m_TimeWithColorChanged = 0.5f;    // flash hold
    float m_TimeToChangeColorBack = 0.35f;  // flash fall

    // Hands the blow to the current damage handler, then raises OnTakeDamage.
    void TakeDamage(float damage);
    void ChangeTakeDamageDelegate(DamageHandler newDelegate);
    void RestoreOriginalTakeDamageDelegate();
    void ChangeDiedDelegate(DeathHandler newDelegate);
    void RestoreOriginalDiedDelegate();
    // Brings a dead or living player back to a share of the maximum (capped at 1).
    void RestoreLifePercentage(float normalizedLifeRestored);

    // Every change of life goes through here: ignored while dead, never below 0, and reaching 0
    // is a death.
    void SetLife(float value);

    float Life() const { return life_; }
    float MaxLife() const { return m_MaxLife; }
    float OriginalMaxLife() const { return originalMaxLife_; }
    bool IsDead() const { return isDead_; }
    bool HasDeathInterceptor() const { return static_cast<bool>(deathDelegate_); }
    engine::MaterialPtr PlayerMaterial() const { return playerMaterial_; }
    engine::MaterialPtr HatMaterial() const { return hatMaterial_; }

    engine::TaskHandle DamageTask;
    engine::TaskHandle FillTask;

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void OwnTakeDamage(float damage);
    void Die();
    void ApplyHealthBonus();
    void OnGameStarted();
    void WriteDamageOpacity(float value);
    engine::Task FillBar(float target);
    engine::Task DamageFlash();

    DamageHandler takeDamageDelegate_;
    DeathHandler deathDelegate_;
    engine::MaterialPtr playerMaterial_;
    engine::MaterialPtr hatMaterial_;
    float originalMaxLife_ = 0.0f;
    float life_ = 0.0f;
    bool isDead_ = false;
    engine::Subscription healthUpgraded_;
    engine::Subscription healthBoughtUpgraded_;
    engine::Subscription gameStarted_;
};

}  // namespace game
