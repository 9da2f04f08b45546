#pragma once

namespace engine {
class Scene;
}

namespace game {
class EndScreen;
}

namespace content {

// The end of a run: a victory panel ("VICTORY!") and a defeat panel ("DEFEAT") over a dark
// backdrop, each with the monsters doused, the civilians rescued and the coins gained, and two
// buttons: the next stage ("NextStage") and the same stage again ("Again"). The panel's first
// button is the way on a player most likely wants: the next stage after a victory, another try
// after a defeat.
struct EndPanels {
    // Over the menu and the HUD, under the modal screens.
    static constexpr int c_SortOrder = 8;

    static game::EndScreen& Build(engine::Scene& scene);
};

}  // namespace content
