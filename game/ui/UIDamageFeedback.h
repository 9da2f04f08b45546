#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/Material.h"

namespace engine {
class Image;
}

namespace game {

class PlayerLife;

// Flashes a full-screen overlay and darkens the vignette each time the player is hit.
class UIDamageFeedback : public engine::Behaviour {
public:
    static constexpr const char* c_AlphaProperty = "_Alpha";
    static constexpr float c_VignetteFullAlpha = 0.2f;
    static constexpr float c_VignetteFallAlpha = 0.12f;  // taken off over one fall

    engine::Ref<PlayerLife> m_PlayerLife;  // from the scene bindings
    float m_TimeToShow = 0.3f;    // rise and fall of the overlay
    float m_TimeShowing = 0.3f;   // hold at full strength
    engine::Ref<engine::Image> m_ScreenFeedback;
    engine::Ref<engine::Image> m_ScreenVignette;

    engine::MaterialPtr ScreenFeedbackMaterial() const { return screenFeedbackMaterial_; }
    engine::TaskHandle DamageFeedbackTask;

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void OnTakeDamage();
    engine::Task ShowDamageFeedback();
    void WriteAlpha(float value);
    void WriteVignetteAlpha(float value);
    float VignetteAlpha() const;
    void SetOverlayShown(bool shown);

    static float Strength();

    engine::MaterialPtr screenFeedbackMaterial_;
    float alpha_ = 0.0f;          // at full strength
    float vignetteAlpha_ = 0.0f;  // at full strength
    engine::Subscription tookDamage_;
};

}  // namespace game
