#pragma once

namespace engine {
class Scene;
}

namespace game {
class EndScreen;
}

namespace content {

// The end of a run: a victory panel ("VICTORY!") and a defeat panel ("DEFEAT") over a dark
// backdrop, each with the monsters doused, the civilians rescued and the coins gained in big
// numbers, the run's statistics under them (time, level, fires, damage by weapon, damage taken),
// the replay file's name at the bottom when the run is recorded, and two buttons: the next stage ("NextStage") and the same stage again ("Again"). The panel's first
// button is the way on a player most likely wants: the next stage after a victory, another try
// after a defeat.
struct EndPanels {
    // Over the menu and the HUD, under the modal screens.
    static constexpr int c_SortOrder = 8;

    // The card's size in canvas units: it fits the screen at every interface scale.
    static constexpr float c_CardWidth = 800.0f;
    static constexpr float c_CardHeight = 1440.0f;

    static game::EndScreen& Build(engine::Scene& scene);
};

}  // namespace content
