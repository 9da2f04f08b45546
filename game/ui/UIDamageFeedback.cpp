/*
 * Runs the damage flash as one coroutine that raises the overlay's material alpha and the
 * vignette's alpha together, holds them, then lowers both. A hit stops a running flash and starts
 * a new one from the overlay alpha already reached, so the two share the state kept in the fields.
 * Missing images or a missing material are reported at start and then passed over at each write.
 */
#include "game/ui/UIDamageFeedback.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerLife.h"
#include "game/settings/GameSettings.h"

namespace game {

void UIDamageFeedback::Inject(engine::Container& container) { m_PlayerLife = container.Resolve<PlayerLife>(); }

void UIDamageFeedback::Start() {
    constexpr const char* c_Tag = "UIDamageFeedback";
    if (engine::Image* overlay = m_ScreenFeedback.Get()) {
        screenFeedbackMaterial_ = overlay->GetMaterial();
        if (!screenFeedbackMaterial_)
            engine::MissingReference::Report(*this, c_Tag, "material on m_ScreenFeedback", "the overlay cannot fade");
    } else {
        engine::MissingReference::Report(*this, c_Tag, "m_ScreenFeedback");
    }
    engine::MissingReference::Check(*this, m_ScreenVignette, c_Tag, "m_ScreenVignette");

    WriteAlpha(0.0f);
    WriteVignetteAlpha(0.0f);
    SetOverlayShown(false);

    if (PlayerLife* life = m_PlayerLife.Get())
        tookDamage_ = life->OnTakeDamage.Connect(this, &UIDamageFeedback::OnTakeDamage);
    else
        engine::MissingReference::Report(*this, c_Tag, "PlayerLife", "hits show nothing");
}

void UIDamageFeedback::OnTakeDamage() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Two flashes at once would write the same alphas against each other, so the old one has to go
    // first.
    StopTask(DamageFeedbackTask);
    DamageFeedbackTask = StartTask(ShowDamageFeedback());
}

// The fades keep their timing at any strength: the values run at full strength here and what is
// written is scaled by the player's flashing setting.
float UIDamageFeedback::Strength() {
    // Read at each write, so a changed setting takes effect in the middle of a flash; without
    // settings the flash has full strength.
    const GameSettings* settings = GameSettings::CurrentIfAny();
    return settings ? settings->FlashStrength() : 1.0f;
}

void UIDamageFeedback::WriteAlpha(float value) {
    alpha_ = std::clamp(value, 0.0f, 1.0f);
    if (screenFeedbackMaterial_) screenFeedbackMaterial_->SetFloat(c_AlphaProperty, alpha_ * Strength());
}

float UIDamageFeedback::VignetteAlpha() const { return m_ScreenVignette ? vignetteAlpha_ : 0.0f; }

void UIDamageFeedback::WriteVignetteAlpha(float value) {
    vignetteAlpha_ = value;
    if (engine::Image* vignette = m_ScreenVignette.Get()) vignette->SetAlpha(value * Strength());
}

void UIDamageFeedback::SetOverlayShown(bool shown) {
    if (engine::Image* overlay = m_ScreenFeedback.Get()) overlay->GetGameObject().SetActive(shown);
}

engine::Task UIDamageFeedback::ShowDamageFeedback() {
    SetOverlayShown(true);
    // Rising from the present alpha keeps a hit during the fall from dropping the overlay to
    // nothing first.
    float x = screenFeedbackMaterial_ ? alpha_ : 0.0f;

    while (x < 1.0f) {
        // With frames of 0.03 s and a rise of 0.3 s, x grows by 0.1 a frame. A time of zero or
        // less goes straight to full and avoids the division.
        x = m_TimeToShow > 0.0f ? x + engine::Time::FrameDuration() / m_TimeToShow : 1.0f;
        WriteAlpha(x);
        WriteVignetteAlpha(x * c_VignetteFullAlpha);
        co_await engine::NextFrame{};
    }
    // The vignette's alpha is not clamped, so a rise ending at x = 1.05 leaves it at 0.21; here
    // both get their exact peaks.
    WriteVignetteAlpha(c_VignetteFullAlpha);
    WriteAlpha(1.0f);
    co_await engine::Seconds(m_TimeShowing);

    while (x > 0.0f) {
        const float step = m_TimeToShow > 0.0f ? engine::Time::FrameDuration() / m_TimeToShow : x;
        x -= step;
        WriteAlpha(x);
        // The vignette loses 0.12 over a whole fall while the overlay loses 1, so from 0.2 it
        // comes down to about 0.08.
        WriteVignetteAlpha(VignetteAlpha() - c_VignetteFallAlpha * step);
        co_await engine::NextFrame{};
    }
    WriteAlpha(0.0f);
    DamageFeedbackTask = {};
    SetOverlayShown(false);
}

}  // namespace game
