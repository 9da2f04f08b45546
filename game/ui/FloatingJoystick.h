#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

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
    // What is drawn, at full strength; hidden, each is see-through. The joystick's objects stay
    // active all along: switching objects on and off during a run changes the order the frame
    // passes take the others in, and so the run.
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
    std::vector<float> m_Alphas;
    float m_Radius = 110.0f;  // how far the knob goes from the ring's centre, in canvas units

    bool IsShowing() const { return shown_; }

protected:
    void LateUpdate() override;

private:
    void Show(bool shown);

    bool shown_ = false;
};

}  // namespace game
