/*
 * Shows the values of GameSettings and passes the player's changes to it. The button handlers
 * don't touch the labels: they write to GameSettings, whose OnChanged event runs Refresh, and
 * Refresh rewrites every label from the stored values.
 */
#include "game/ui/SettingsMenu.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/TextLabel.h"

namespace game {

std::string SettingsMenu::VolumeText(int percent) { return fmt::format("Volume {} %", percent); }

std::string SettingsMenu::ScaleText(int percent) { return fmt::format("Interface {} %", percent); }

std::string SettingsMenu::ToggleText(Toggle toggle, bool on) {
    return fmt::format("{}: {}", GameSettings::LabelOf(toggle), on ? "On" : "Off");
}

void SettingsMenu::OnEnable() {
    // Connected only while enabled, so changes made in the meantime go unheard; the Refresh below
    // catches up with them.
    changed_ = GameSettings::Current().OnChanged.Connect(this, &SettingsMenu::Refresh);
    if (engine::GameObject* row = m_FullScreenRow.Get()) row->SetActive(m_HasFullScreen);
    Refresh();
}

void SettingsMenu::OnDisable() { changed_.Reset(); }

void SettingsMenu::Refresh() {
    const GameSettings& settings = GameSettings::Current();
    if (engine::TextLabel* label = m_VolumeLabel.Get()) label->SetText(VolumeText(settings.Volume()));
    if (engine::TextLabel* label = m_ScaleLabel.Get()) label->SetText(ScaleText(settings.InterfaceScale()));
    for (size_t i = 0; i < m_ToggleLabels.size(); ++i) {
        // The index is the Toggle value, so m_ToggleLabels must be filled in the order of that
        // enum.
        const auto toggle = static_cast<Toggle>(i);
        if (engine::TextLabel* label = m_ToggleLabels[i].Get()) label->SetText(ToggleText(toggle, settings.Get(toggle)));
    }
}

// Asks for one step from the stored value, 80 to 70 for example; limits are left to SetVolume.
void SettingsMenu::VolumeDown() { GameSettings::Current().SetVolume(GameSettings::Current().Volume() - c_VolumeStep); }
void SettingsMenu::VolumeUp() { GameSettings::Current().SetVolume(GameSettings::Current().Volume() + c_VolumeStep); }

void SettingsMenu::ScaleDown() {
    GameSettings::Current().SetInterfaceScale(GameSettings::Current().InterfaceScale() - c_ScaleStep);
}
void SettingsMenu::ScaleUp() {
    GameSettings::Current().SetInterfaceScale(GameSettings::Current().InterfaceScale() + c_ScaleStep);
}

void SettingsMenu::Flip(Toggle toggle) { GameSettings::Current().Flip(toggle); }

void SettingsMenu::Back() {
    // Without a ModalScreen on this object, the object itself is switched off. OnClosed is raised
    // in both cases.
    if (auto* screen = GetComponent<engine::ModalScreen>())
        screen->Hide();
    else
        GetGameObject().SetActive(false);
    OnClosed.Raise();
}

}  // namespace game
