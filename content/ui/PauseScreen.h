#pragma once

namespace engine {
class Scene;
}

namespace game {
class PauseMenu;
class SettingsMenu;
}  // namespace game

namespace content {

// The pause button on the HUD (top left, under the wave and the stage bar), the pause panel it opens ("PAUSED":
// Resume, Settings, Give up) and the settings screen over it, with the PauseMenu that runs them.
struct PauseScreen {
    static constexpr int c_ButtonSortOrder = 5;  // over the HUD, under every modal screen
    static constexpr int c_PanelSortOrder = 20;

    struct Parts {
        game::PauseMenu* menu = nullptr;
        game::SettingsMenu* settings = nullptr;
    };
    static Parts Build(engine::Scene& scene);
};

// The gamepad's focus frame over the buttons of the screen on top (see game::GamepadFocus).
struct GamepadFocusFrame {
    static constexpr int c_SortOrder = 100;
    static void Build(engine::Scene& scene);
};

// The settings screen, a modal screen of its own: the pause panel opens it, and so can the main
// menu (Open). Full screen has its row only on a desktop.
struct SettingsScreen {
    static constexpr int c_SortOrder = 30;
    static constexpr const char* c_Name = "Settings";
    static constexpr const char* c_MenuButton = "MenuSettings";  // the main menu's button to it

    // The screen, hidden.
    static game::SettingsMenu& Build(engine::Scene& scene);
    // The scene's settings screen, built hidden when the scene has none yet: the main menu and the
    // pause panel share one.
    static game::SettingsMenu& FindOrBuild(engine::Scene& scene);
    // Shows the scene's settings screen, building it first when the scene has none.
    static game::SettingsMenu& Open(engine::Scene& scene);
};

}  // namespace content
