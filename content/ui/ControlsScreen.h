#pragma once

namespace engine {
class Scene;
}

namespace game {
class CharacterIOInput;
}

namespace content {

// Over the HUD and under every modal screen: the floating joystick of the drag that steers
// `steering`, and the one-time controls hint of the first run. Takes no pointer.
struct ControlsScreen {
    static constexpr int c_SortOrder = 2;
    static void Build(engine::Scene& scene, game::CharacterIOInput* steering);
};

}  // namespace content
