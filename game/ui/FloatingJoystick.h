#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/SeeThroughGroup.h"

namespace engine {
class RectTransform;
}

namespace game {

class CharacterIOInput;

// Shows the drag that steers the firefighter as a joystick: a ring where the finger or the mouse
// went down and a knob that follows it, up to the ring's edge. Shown only while the drag steers
// (the touch input is on, the pointer has been down for its tap threshold, no screen is over the
// game); it draws and never reads anything back into the game.
class FloatingJoystick : public engine::Behaviour {
public:
    engine::Ref<CharacterIOInput> m_Input;
    engine::Ref<engine::RectTransform> m_Base;
    engine::Ref<engine::RectTransform> m_Knob;
    // What is drawn; hidden while no drag steers.
    SeeThroughGroup m_Graphics;
    float m_Radius = 110.0f;  // how far the knob goes from the ring's centre, in canvas units

    bool IsShowing() const { return m_Graphics.IsShown(); }

protected:
    void LateUpdate() override;

private:
};

}  // namespace game
