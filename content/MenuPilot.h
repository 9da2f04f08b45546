#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct InputFeed;
class Scene;
}  // namespace engine

namespace game {
class EndScreen;
class MenuController;
class UIPermanentUpgradeItem;
class UIPermanentUpgradesMenu;
}  // namespace game

namespace content {

// Plays the menus with the pointer, as a player would between runs: in the main menu it opens the
// shop while the wallet can pay for a level, buys the cheapest level it can pay for (the first row
// of the list between equals) until it can pay for none, goes back and presses Play; on the end
// screen it takes the next stage after a victory and the same stage again after a defeat. Each tap
// is a press and, a frame later, a release over the button's centre, a little apart so the
// buttons' shared cooldown never swallows one.
class MenuPilot {
public:
    static constexpr float c_TapInterval = 0.6f;  // seconds of engine time between taps

    explicit MenuPilot(engine::Scene& scene);

    // Writes this frame's pointer while a menu or the end screen is up; false when neither is
    // (the run is on, and the pointer is someone else's).
    bool Write(engine::InputFeed& feed);

    // The row it would buy from now, or nullptr.
    game::UIPermanentUpgradeItem* CheapestAffordable() const;
    int Purchases() const { return m_Purchases; }

private:
    game::MenuController* Menu() const;
    game::EndScreen* End() const;
    game::UIPermanentUpgradesMenu* Shop() const;
    // The active button object named `name` under `root`.
    static engine::GameObject* FindButton(engine::GameObject& root, const std::string& name);
    // Presses over `button`'s centre; the release comes with the next frame.
    void Tap(engine::InputFeed& feed, engine::GameObject* button);

    engine::Scene* m_Scene;
    bool m_Tapping = false;
    double m_NextTapTime = 0.0;
    int m_Purchases = 0;
};

}  // namespace content
