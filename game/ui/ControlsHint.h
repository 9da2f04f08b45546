#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/SeeThroughGroup.h"

namespace engine {
class Container;
}  // namespace engine

namespace game {

class GameController;

// Tells a new player how to play, once: at the start of the first run a line says how to steer,
// until the player steers or c_ShowSeconds of play pass; a level-up choice that comes early (or
// the pause) holds it until the game goes on. CONTROLS_HINT_KEY in stored settings remembers
// that it was shown, so later runs and launches start without it. Like the joystick it hides by
// making its graphics see-through, never by switching objects off (see FloatingJoystick).
class ControlsHint : public engine::Behaviour {
public:
    static constexpr const char* CONTROLS_HINT_KEY = "CONTROLS_HINT_SHOWN";
    static constexpr float c_ShowSeconds = 6.0f;

    SeeThroughGroup m_Graphics;
    engine::Ref<GameController> m_GameController;

    void Inject(engine::Container& container) override;
    bool IsShowing() const { return m_Graphics.IsShown(); }

protected:
    void Start() override;
    void Update() override;

private:
    void RunStarted();
    double shownAt_ = 0.0;  // gameplay time

    engine::Subscription started_;
};

}  // namespace game
