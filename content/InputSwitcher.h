#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {
class CharacterIOInput;
class KeyboardInput;
}  // namespace game

namespace content {

// Lets the firefighter be steered by keys or by a pointer drag on a desktop. The keyboard input
// stops the character on every frame without a key, which would cancel every drag, so only the
// device used last drives it: keys held switch to the keyboard (the touch input is off), and the
// frame after the last key is released the keyboard input is switched off again, having run that
// one frame so that the character eases to a stop. A pointer press switches to the touch input.
// Must come before both inputs on the object, so that its choice holds for the same frame.
class InputSwitcher : public engine::Behaviour {
public:
    enum class Device { Touch, Keyboard };

    engine::Ref<game::CharacterIOInput> m_TouchInput;
    engine::Ref<game::KeyboardInput> m_KeyboardInput;

    Device Current() const { return m_Device; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    Device m_Device = Device::Touch;
    bool m_KeysHeldLastFrame = false;
    bool m_Reported = false;
};

}  // namespace content
