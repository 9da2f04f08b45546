#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ModalScreen;
class Resources;
class Scene;
}  // namespace engine

namespace game {
class MenuController;
class UIPermanentUpgradesMenu;
class UpgradeDataPermanentPassive;
}  // namespace game

namespace content {

// Another screen the main menu opens with a button of its own (the settings, say): `build` makes
// the screen in the game scene, hidden, and answers its ModalScreen, which the button shows. The
// menu has such a button only for a registered screen; register before the scene loads. A second
// registration under the same name replaces the first.
struct MenuScreenEntry {
    std::string name;   // the button's object name, "Settings"
    std::string label;  // what the button says, "SETTINGS"
    std::function<engine::ModalScreen*(engine::Scene&)> build;
};

class MenuScreens {
public:
    static void Register(MenuScreenEntry entry);
    static void Unregister(const std::string& name);
    static const std::vector<MenuScreenEntry>& All();
};

// The main menu and the permanent upgrade shop: two panels on one screen over the game. The menu
// shows the game's name, the stage to play, the coins and the buttons Play, Upgrades and any
// registered screen's; the shop lists one row per permanent upgrade with its icon, name, level,
// the total value of its next level and a buy button that shows its price, and a Back button.
struct MenuParts {
    game::MenuController* controller = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* shop = nullptr;
    game::UIPermanentUpgradesMenu* shopList = nullptr;
};

struct MenuScreen {
    static constexpr const char* c_ShopRow = "UI/PermanentUpgradeRow";
    // Over the HUD, under the end panels and the modal screens.
    static constexpr int c_SortOrder = 5;

    static void RegisterTemplates(engine::Resources& resources);
    // `stageShown` is the stage number the Play button will play, from 1.
    static MenuParts Build(engine::Scene& scene, const std::vector<game::UpgradeDataPermanentPassive*>& upgrades,
                           int stageShown);
};

}  // namespace content
