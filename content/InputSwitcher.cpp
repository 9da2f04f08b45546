#include "content/InputSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/characterio/KeyboardInput.h"

namespace content {

namespace {
bool AnySteeringKey(const engine::Input& input) {
    using engine::Key;
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::W, Key::A, Key::S, Key::D})
        if (input.KeyHeld(key)) return true;
    return input.Stick() != engine::vec2(0.0f);  // a gamepad steers as the keys do
}
}  // namespace

void InputSwitcher::Start() {
    // the inputs are switched from the first frame on, once both have started
    if ((!m_TouchInput || !m_KeyboardInput) && !m_Reported) {
        m_Reported = true;
        engine::Log::Error("[InputSwitcher] {}: m_TouchInput or m_KeyboardInput is not set; the inputs are left as they are",
                           GetGameObject().Name());
    }
}

void InputSwitcher::Update() {
    const engine::Input& input = engine::Input::Current();
    const bool keys = AnySteeringKey(input);
    if (keys)
        m_Device = Device::Keyboard;
    else if (input.PointerDown())
        m_Device = Device::Touch;
    else if (m_Device == Device::Keyboard && !m_KeysHeldLastFrame)
        m_Device = Device::Touch;  // the keyboard had its frame without keys, which stopped the character
    Apply();
    m_KeysHeldLastFrame = keys;
}

void InputSwitcher::Apply() {
    game::CharacterIOInput* touch = m_TouchInput.Get();
    game::KeyboardInput* keyboard = m_KeyboardInput.Get();
    if (!touch || !keyboard) return;
    // the frame the keys are let go the keyboard input still runs, so the character eases to a stop
    const bool keyboardOn = m_Device == Device::Keyboard || m_KeysHeldLastFrame;
    if (keyboard->Enabled() != keyboardOn) keyboard->SetEnabled(keyboardOn);
    const bool touchOn = m_Device == Device::Touch;
    if (touch->Enabled() != touchOn) touch->SetEnabled(touchOn);
}

}  // namespace content
