/*
 * Runs a shield that takes over the player's damage handling while it stands. Raise installs
 * TakeBlow as the damage delegate, and blows then lower m_Life through SetLife, which also drives
 * the bar and the hit flash. When life reaches 0, SetLife calls Burst, which gives damage back to
 * the player and starts Recharge; that task refills the life and ends in Raise again. Level values
 * are read from the upgrade whenever they are needed, so a new level takes effect in any of these
 * states.
 */
#include "game/weapons/PlayerShield.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Image.h"
#include "game/audio/GameSounds.h"
#include "game/core/GamePause.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/PoolableComponent.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PlayerShield";
}

void PlayerShield::Inject(engine::Container& container) { m_CameraFeedbacks = container.TryResolve<CameraFeedbacks>(); }

void PlayerShield::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
    m_PlayerLife = GetGameObject().GetComponentInParent<PlayerLife>();
    engine::MissingReference::Check(*this, m_PlayerLife, c_Tag, "PlayerLife", "it shields nobody");
}

void PlayerShield::Start() {
    m_Started = true;
    if (engine::MissingReference::Check(*this, m_Upgrade, c_Tag, "m_Upgrade", "it never stands"))
        m_Upgraded = m_Upgrade->OnUpgraded.Connect(this, &PlayerShield::Upgraded);
    MaxLife_ = LevelHP();
    if (engine::GameObject* model = m_Model.Get())
        if (auto* renderer = model->GetComponentInChildren<engine::Renderer>(true)) Material_ = renderer->GetMaterial();
    if (Material_) {
        // The material may still carry values from an earlier flash, so both effects start from
        // zero.
        Material_->SetFloat(c_DamageOpacity, 0.0f);
        Material_->SetFloat(c_HitShake, 0.0f);
    }
    if (m_PlayerLife) m_Died = m_PlayerLife->OnDied.Connect(this, &PlayerShield::PlayerDied);
}

// At level 0 the object can be enabled without a shield going up; from level 1 on, each enabling
// raises it at full life.
void PlayerShield::OnEnable() {
    if (m_Upgrade && m_Upgrade->Level() > 0) Raise();
}

float PlayerShield::LevelHP() const { return m_Upgrade ? m_Upgrade->CurrentBonus().HP() : 0.0f; }

void PlayerShield::SetLife(float value) {
    const float old = m_Life;
    m_Life = std::max(value, 0.0f);
    const float hp = LevelHP();
    // With no upgrade or a level life of 0 the share is 0, which avoids a division by zero.
    const float share = hp > 0.0f ? m_Life / hp : 0.0f;
    if (m_Life < old) {
        // The running fill is stopped first so that two tasks do not write to the same bar; the
        // flash below is handled the same way.
        StopTask(FillTask);
        FillTask = StartTask(FillBar(share));
        StopTask(DamageTask);
        DamageTask = StartTask(Flash());
    } else {
        ShowFill(share);
    }
    // The m_IsUp test keeps a life of 0 during the recharge from bursting the shield again.
    if (m_IsUp && m_Life <= 0.0f) Burst();
}

void PlayerShield::Raise() {
    if (m_PlayerLife && m_PlayerLife->IsDead()) return;
    if (engine::FeedbackPlayer* feedbacks = m_ActivateShieldFeedbacks.Get()) feedbacks->Play();
    // Life is set before m_IsUp turns true, so filling up cannot itself trigger a burst.
    SetLife(LevelHP());
    SetBarColor(m_ActiveColor);
    if (engine::GameObject* bar = m_ShieldBar.Get()) bar->SetActive(true);
    if (engine::GameObject* model = m_Model.Get()) model->SetActive(true);
    m_IsUp = true;
    if (m_PlayerLife) m_PlayerLife->ChangeTakeDamageDelegate([this](float damage) { TakeBlow(damage); });
}

// Damage beyond the remaining life is lost: with 10 life left, a blow of 25 gives -15, which
// SetLife clamps to 0.
void PlayerShield::TakeBlow(float damage) { SetLife(m_Life - damage); }

void PlayerShield::Burst() {
    // Cleared first, because Recharge goes through SetLife and must find the shield down.
    m_IsUp = false;
    if (engine::GameObject* model = m_Model.Get()) model->SetActive(false);
    SetBarColor(m_CooldownColor);
    if (m_PlayerLife) m_PlayerLife->RestoreOriginalTakeDamageDelegate();
    const engine::vec3 here = GetTransform().Position();
    if (m_ExplosionAOEDamage)
        if (engine::GameObject* area = m_ExplosionAOEDamage->GetFromPool()) area->GetTransform().SetPosition(here);
    if (m_ExplosionParticle)
        if (engine::GameObject* particles = m_ExplosionParticle->GetFromPool()) particles->GetTransform().SetPosition(here);
    if (CameraFeedbacks* camera = m_CameraFeedbacks.Get()) camera->PlayShieldBreakShake();
    GameSounds::Play(GameSound::ShieldBurst);
    StopTask(RechargeTask);
    RechargeTask = StartTask(Recharge());
}

engine::Task PlayerShield::Recharge() {
    float counter = 0.0f;
    while (true) {
        const float cooldown = m_Upgrade ? m_Upgrade->CurrentBonus().Cooldown() : 0.0f;
        // Tested before the division below, so a cooldown of 0 raises the shield at once and never
        // becomes a divisor. The cooldown is read anew each frame, so an upgrade during the
        // recharge changes the remaining wait.
        if (counter >= cooldown) {
            Raise();
            co_return;
        }
        counter += engine::Time::GameFrameDuration();
        // Life follows the share of the cooldown that has passed: 1 s of 4 s with a level life of
        // 100 gives 25.
        SetLife(LevelHP() * std::min(counter / cooldown, 1.0f));
        co_await engine::NextFrame{};
    }
}

// From 100 to 150 life the gain is 50, so a shield at 30 goes to 80. With OriginalMaxLife_ at 100
// the bar's x scale becomes (1.5 - 1) * 0.4 + 1 = 1.2.
void PlayerShield::Upgraded() {
    const float hp = LevelHP();
    // the new level's extra life counts at once, whether the bubble stands or recharges
    const float gained = hp - MaxLife_;
    MaxLife_ = hp;
    if (OriginalMaxLife_ == 0.0f) OriginalMaxLife_ = hp;
    SetLife(m_Life + gained);
    if (engine::GameObject* bar = m_ShieldBar.Get()) {
        engine::Transform& transform = bar->GetTransform();
        engine::vec3 scale = transform.LocalScale();
        scale.x = OriginalMaxLife_ > 0.0f ? (MaxLife_ / OriginalMaxLife_ - 1.0f) * c_BarWidening + 1.0f : 1.0f;
        transform.SetLocalScale(scale);
    }
}

// Stopping the tasks ends a running recharge, which would otherwise go on refilling the bar; Raise
// also refuses while the player is dead.
void PlayerShield::PlayerDied() {
    if (engine::GameObject* model = m_Model.Get()) model->SetActive(false);
    m_IsUp = false;
    StopAllTasks();
}

void PlayerShield::ShowFill(float amount) {
    if (engine::Image* fill = m_ShieldFill.Get()) fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

void PlayerShield::SetBarColor(engine::vec4 color) {
    if (engine::Image* fill = m_ShieldFill.Get()) fill->SetColor(color);
}

engine::Task PlayerShield::FillBar(float target) {
    // Starting from the fill on display lets a second blow continue from where the bar is instead
    // of jumping.
    const float from = m_ShieldFill.Get() ? m_ShieldFill->FillAmount() : 0.0f;
    float counter = 0.0f;
    while (counter < c_BarFillDuration) {
        counter += engine::Time::FrameDuration();
        const float k = std::clamp(Curve.Evaluate(counter / c_BarFillDuration), 0.0f, 1.0f);
        ShowFill(from + (target - from) * k);
        co_await engine::NextFrame{};
    }
    // Sets the exact target, whatever value the curve gave on the last step.
    ShowFill(target);
}

engine::Task PlayerShield::Flash() {
    if (!Material_) co_return;
    Material_->SetFloat(c_HitShake, 1.0f);
    // A new flash continues from the present opacity, so a blow during the fade does not drop it
    // to zero first.
    float x = Material_->GetFloat(c_DamageOpacity);
    while (x < m_MaxDamageOpacity) {
        // The step is a rate times the frame time: 1 / 0.05 s is 20 per second, or 0.2 in a 10 ms
        // frame. A duration of 0 takes the whole change in one step, with no division by zero.
        x += m_TimeToChangeColor > 0.0f ? m_MaxDamageOpacity / m_TimeToChangeColor * engine::Time::FrameDuration()
                                        : m_MaxDamageOpacity;
        Material_->SetFloat(c_DamageOpacity, std::min(x, m_MaxDamageOpacity));
        co_await engine::NextFrame{};
    }
    x = m_MaxDamageOpacity;
    Material_->SetFloat(c_DamageOpacity, x);
    co_await engine::Seconds(m_TimeWithColorChanged);
    while (x > 0.0f) {
        x -= m_TimeToChangeColorBack > 0.0f
                 ? m_MaxDamageOpacity / m_TimeToChangeColorBack * engine::Time::FrameDuration()
                 : m_MaxDamageOpacity;
        Material_->SetFloat(c_DamageOpacity, std::max(x, 0.0f));
        co_await engine::NextFrame{};
    }
    Material_->SetFloat(c_DamageOpacity, 0.0f);
    Material_->SetFloat(c_HitShake, 0.0f);
}

}  // namespace game
