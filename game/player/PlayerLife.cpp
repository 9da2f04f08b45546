/*
 * Keeps the player's life and shows it on two bars and as a flash on the body and hat materials. A
 * blow goes from TakeDamage to the current handler; the built-in one subtracts it through SetLife,
 * which clamps, starts the bar animation and calls Die at 0. Die hands over to the interceptor if
 * there is one, and raises OnDied otherwise. Upgrades change the maximum through ApplyHealthBonus,
 * which also ends in SetLife. The bars and the flash run as frame tasks, and a new one replaces
 * the one still running.
 */
#include "game/player/PlayerLife.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

namespace {

void ReportMissing(const engine::Component& life, std::string_view field, std::string_view consequence = {}) {
    engine::MissingReference::Report(life, "PlayerLife", field, consequence);
}

}  // namespace

PlayerLife::PlayerLife() {
    // Own handler from the start, so a component that takes the blows over before this one's
    // first frame keeps them.
    RestoreOriginalTakeDamageDelegate();
}

void PlayerLife::Inject(engine::Container& container) { m_GameController = container.Resolve<GameController>(); }

void PlayerLife::Start() {
    if (engine::Renderer* renderer = m_PlayerRenderer.Get())
        playerMaterial_ = renderer->GetMaterial();
    else
        ReportMissing(*this, "m_PlayerRenderer", "the body does not flash");
    if (engine::Renderer* renderer = m_HatRenderer.Get())
        hatMaterial_ = renderer->GetMaterial();
    else
        ReportMissing(*this, "m_HatRenderer", "the hat does not flash");
    if (!m_HealthFill) ReportMissing(*this, "m_HealthFill");
    if (!m_HealthBackFill) ReportMissing(*this, "m_HealthBackFill");
    if (!m_HealthContainer) ReportMissing(*this, "m_HealthContainer");
    // The maximum is a divisor for the bar fill and the container's scale, so zero, negative and
    // non-finite values are replaced before either is computed.
    if (!std::isfinite(m_MaxLife) || m_MaxLife <= 0.0f) {
        engine::Log::Error("[PlayerLife] '{}' has m_MaxLife {}; it must be a positive number, using 1", GetGameObject().Name(),
                           m_MaxLife);
        m_MaxLife = 1.0f;
    }

    // Must be taken before ApplyHealthBonus runs below: later maximums are computed from this
    // value, so that bonuses don't compound.
    originalMaxLife_ = m_MaxLife;
    SetLife(m_MaxLife);
    if (m_HealthUpgrade) healthUpgraded_ = m_HealthUpgrade->OnUpgraded.Connect(this, &PlayerLife::ApplyHealthBonus);
    if (m_HealthUpgradePermanent)
        healthBoughtUpgraded_ = m_HealthUpgradePermanent->OnUpgraded.Connect(this, &PlayerLife::ApplyHealthBonus);

    if (GameController* controller = m_GameController.Get())
        gameStarted_ = controller->OnGameStarted.Connect(this, &PlayerLife::OnGameStarted);
    else
        ReportMissing(*this, "m_GameController", "the health bar never shows");
    if (engine::GameObject* canvas = m_HealthCanvas.Get())
        canvas->SetActive(false);
    else
        ReportMissing(*this, "m_HealthCanvas");
    // Applies bonuses already held at the start. It comes after life was filled, because it adds
    // only the growth of the maximum to the present life.
    ApplyHealthBonus();
}

void PlayerLife::OnGameStarted() {
    if (engine::GameObject* canvas = m_HealthCanvas.Get()) canvas->SetActive(true);
}

void PlayerLife::TakeDamage(float damage) {
    if (takeDamageDelegate_) {
        // a handler may hand the blows back (a shield that bursts) while it runs: call a copy
        DamageHandler handler = takeDamageDelegate_;
        handler(damage);
    }
    OnTakeDamage.Raise();
}

void PlayerLife::ChangeTakeDamageDelegate(DamageHandler newDelegate) {
    if (!newDelegate) {
        engine::Log::Error("[PlayerLife] an empty damage handler was given; keeping the current one");
        return;
    }
    takeDamageDelegate_ = std::move(newDelegate);
}

void PlayerLife::RestoreOriginalTakeDamageDelegate() {
    takeDamageDelegate_ = [this](float damage) { OwnTakeDamage(damage); };
}

// Unlike a damage handler, an empty one is accepted: it means that no interceptor is set, and Die
// raises OnDied.
void PlayerLife::ChangeDiedDelegate(DeathHandler newDelegate) { deathDelegate_ = std::move(newDelegate); }

void PlayerLife::RestoreOriginalDiedDelegate() { deathDelegate_ = nullptr; }

void PlayerLife::RestoreLifePercentage(float normalizedLifeRestored) {
    // Cleared first, because SetLife ignores calls while dead. With a maximum of 120, a share of
    // 0.5 gives 60 and a share of 2 gives 120; a share of 0 leads straight back to Die.
    isDead_ = false;
    SetLife(m_MaxLife * std::min(normalizedLifeRestored, 1.0f));
}

void PlayerLife::SetLife(float value) {
    if (isDead_) return;
    // A NaN would get through the max below and then never compare as 0 or less, so the player
    // could not die.
    if (std::isnan(value)) {
        engine::Log::Error("[PlayerLife] '{}': life set to a non-number; kept {}", GetGameObject().Name(), life_);
        return;
    }
    life_ = std::max(value, 0.0f);
    const float fill = m_MaxLife > 0.0f ? life_ / m_MaxLife : 0.0f;
    if (GetGameObject().ActiveInHierarchy()) {
        // Stopping the old animation keeps two tasks from writing the same bar. The new one picks
        // the trailing bar up where the old one left it.
        StopTask(FillTask);
        FillTask = StartTask(FillBar(fill));
    } else {
        // no frame tasks on an inactive object: the bars jump
        if (engine::Image* bar = m_HealthFill.Get()) bar->SetFillAmount(fill);
        if (engine::Image* back = m_HealthBackFill.Get()) back->SetFillAmount(fill);
    }
    // Kept as the last step: an interceptor may restore life from inside Die, which enters SetLife
    // again, and nothing after this overwrites the result.
    if (life_ <= 0.0f) Die();
}

void PlayerLife::OwnTakeDamage(float damage) {
    // Stricter than SetLife, which refuses only NaN: an infinite blow is dropped here as well.
    if (!std::isfinite(damage)) {
        engine::Log::Error("[PlayerLife] '{}': damage {} is not a number; ignored", GetGameObject().Name(), damage);
        return;
    }
    SetLife(life_ - damage);
    if (GetGameObject().ActiveInHierarchy()) {
        StopTask(DamageTask);
        DamageTask = StartTask(DamageFlash());
    }
}

void PlayerLife::Die() {
    engine::Log::Info("Player Died");
    // Set before the handler runs. An interceptor that calls RestoreLifePercentage clears the
    // flag, and setting it afterwards would leave the revived player dead.
    isDead_ = true;
    if (deathDelegate_) {
        // The interceptor stays set until its owner removes it; copy it, since it may do so now.
        DeathHandler interceptor = deathDelegate_;
        interceptor();
    } else {
        OnDied.Raise();
    }
}

void PlayerLife::ApplyHealthBonus() {
    const float oldMax = m_MaxLife;
    // With a base of 100 and a factor of 1.2, the maximum goes from 100 to 120 and a life of 70
    // becomes 90. A later factor of 1.5 starts from 100 again: the maximum is 150, and life gains
    // 30.
    const float newMax = originalMaxLife_ * CombinedBonusFactor(m_HealthUpgrade, m_HealthUpgradePermanent);
    // Stored before SetLife, which divides by it to get the bar's fill. While dead the maximum
    // still changes, but life does not.
    m_MaxLife = newMax;
    // six significant digits: a factor of 1.2 reads "20", not "20.000008"
    engine::Log::Info("Life was increased by {0:g}", newMax - oldMax);
    SetLife(life_ + (newMax - oldMax));
    if (engine::RectTransform* container = m_HealthContainer.Get()) {
        engine::Transform& transform = container->GetTransform();
        engine::vec3 scale = transform.LocalScale();
        // The container widens by half the relative growth: a maximum of 120 over a base of 100
        // gives 1.1, and 200 gives 1.5.
        scale.x = (newMax / originalMaxLife_ - 1.0f) * 0.5f + 1.0f;
        transform.SetLocalScale(scale);
    }
}

// The front bar jumps to the target at once, while the back bar waits and then slides, so the gap
// between them shows the change.
engine::Task PlayerLife::FillBar(float target) {
    if (engine::Image* fill = m_HealthFill.Get()) fill->SetFillAmount(target);
    engine::Image* back = m_HealthBackFill.Get();
    const float from = back ? back->FillAmount() : target;
    co_await engine::Seconds(c_BackFillDelay);

    float counter = 0.0f;
    while (counter < c_BackFillDuration) {
        counter += engine::Time::FrameDuration();
        const float k = std::clamp(Curve.Evaluate(counter / c_BackFillDuration), 0.0f, 1.0f);
        // The image is looked up again after each wait, since it may have gone in the meantime.
        // Going from 1.0 to 0.6, a k of 0.5 shows 0.8.
        if ((back = m_HealthBackFill.Get())) back->SetFillAmount(from + (target - from) * k);
        if (counter >= c_BackFillDuration) break;
        co_await engine::NextFrame{};
    }
    if ((back = m_HealthBackFill.Get())) back->SetFillAmount(target);
    FillTask = {};
}

// The last step of a rise or fall can overshoot, to 1.05 or -0.02 for example, so the value is
// clamped before it reaches the materials.
void PlayerLife::WriteDamageOpacity(float value) {
    const float shown = std::clamp(value, 0.0f, 1.0f);
    if (playerMaterial_) playerMaterial_->SetFloat(c_DamageOpacity, shown);
    if (hatMaterial_) hatMaterial_->SetFloat(c_DamageOpacity, shown);
}

engine::Task PlayerLife::DamageFlash() {
    // Starts from the opacity now shown, so a blow during a flash doesn't blink back to 0. From
    // 0.5, a rise time of 0.2 seconds takes only 0.1. The hat is asked only when the body has no
    // material.
    float x = playerMaterial_ ? playerMaterial_->GetFloat(c_DamageOpacity) : (hatMaterial_ ? hatMaterial_->GetFloat(c_DamageOpacity) : 0.0f);
    while (x < 1.0f) {
        // a zero rise time is an instant rise, not a division by zero
        x = m_TimeToChangeColor > 0.0f ? x + engine::Time::FrameDuration() / m_TimeToChangeColor : 1.0f;
        WriteDamageOpacity(x);
        co_await engine::NextFrame{};
    }
    WriteDamageOpacity(1.0f);
    co_await engine::Seconds(m_TimeWithColorChanged);
    while (x > 0.0f) {
        x = m_TimeToChangeColorBack > 0.0f ? x - engine::Time::FrameDuration() / m_TimeToChangeColorBack : 0.0f;
        WriteDamageOpacity(x);
        co_await engine::NextFrame{};
    }
    WriteDamageOpacity(0.0f);
    DamageTask = {};
}

}  // namespace game
