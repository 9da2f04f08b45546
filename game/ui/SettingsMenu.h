#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/settings/GameSettings.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// The settings screen: one row per setting, each a button whose label says the value it has now.
// A tap changes the stored value at once (GameSettings applies it), and the labels follow every
// change, from this screen or elsewhere. Back hides the screen, from the pause panel or the menu
// alike. Full screen has its row only where the game runs in a window.
class SettingsMenu : public engine::Behaviour {
public:
    using Toggle = GameSettings::Toggle;
    static constexpr int c_VolumeStep = 10;  // per cent
    static constexpr int c_ScaleStep = 10;   // per cent

    engine::Ref<engine::TextLabel> m_VolumeLabel;
    engine::Ref<engine::TextLabel> m_ScaleLabel;
    std::array<engine::Ref<engine::TextLabel>, static_cast<size_t>(Toggle::Count)> m_ToggleLabels;
    engine::Ref<engine::GameObject> m_FullScreenRow;
    bool m_HasFullScreen = true;

    engine::Event<> OnClosed;

    void VolumeDown();
    void VolumeUp();
    void ScaleDown();
    void ScaleUp();
    void FlipMute() { Flip(Toggle::Muted); }
    void FlipScreenShake() { Flip(Toggle::ScreenShake); }
    void FlipDamageNumbers() { Flip(Toggle::DamageNumbers); }
    void FlipReducedFlashing() { Flip(Toggle::ReducedFlashing); }
    void FlipVibration() { Flip(Toggle::Vibration); }
    void FlipFullScreen() { Flip(Toggle::FullScreen); }
    void Back();

    // What a row says: "Volume 80 %", "Screen shake: On".
    static std::string VolumeText(int percent);
    static std::string ScaleText(int percent);
    static std::string ToggleText(Toggle toggle, bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Flip(Toggle toggle);
    void Refresh();

    engine::Subscription changed_;
};

}  // namespace game
