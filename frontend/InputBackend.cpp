/*
 * Sorts SDL events by type and passes them to PointerInput as pointer moves, touches, keys and
 * stick positions. Handle is the entry point; KeyFor and PadKeyFor are the lookup tables it uses
 * for keyboard and gamepad buttons. Its result tells the caller whether the event was used, so an
 * unmapped key or an unused axis yields false. The one state kept here is the last value of each
 * left stick axis.
 */
#include "frontend/InputBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace frontend {

// Scancodes name physical key positions, so W, A, S and D keep their places on other keyboard
// layouts. Keypad digits and Enter share the keys of their main counterparts; a scancode outside
// the table gives nullopt.
std::optional<engine::Key> InputBackend::KeyFor(int scancode) {
    using engine::Key;
    switch (scancode) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_U: return Key::U;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::Digit1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Digit2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Digit3;
        default: return std::nullopt;
    }
}

bool InputBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // touches come as finger events
            return pointer_.MouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also synthesises mouse events from touches; dropping them here keeps one tap
            // from counting twice. Other mouse buttons are refused.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const glm::vec2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            return event.type == SDL_MOUSEBUTTONDOWN ? pointer_.MouseDown(point) : pointer_.MouseUp(point);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The finger id travels with each call, so that PointerInput can tell simultaneous
            // touches apart. With a layout 400 points wide, a finger at x 0.5 lands at point 200,
            // the same units the mouse uses.
            const auto id = static_cast<int64_t>(event.tfinger.fingerId);
            // finger positions are shares of the window, from its top left
            const glm::vec2 point = glm::vec2(event.tfinger.x, event.tfinger.y) * pointer_.Layout().Points();
            if (event.type == SDL_FINGERDOWN) return pointer_.TouchDown(id, point);
            if (event.type == SDL_FINGERMOTION) return pointer_.TouchMove(id, point);
            return pointer_.TouchUp(id, point);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = KeyFor(event.key.keysym.scancode);
            if (!key) return false;
            if (event.type == SDL_KEYDOWN) {
                // SDL repeats key-down events while a key is held; the flag lets the receiver tell
                // those from the first press.
                pointer_.KeyDown(*key, event.key.repeat != 0);
            } else {
                pointer_.KeyUp(*key);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // a pad plugged in (or there at start) is opened; SDL closes it when it goes
            return SDL_GameControllerOpen(event.cdevice.which) != nullptr;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so full left divides to slightly below -1 and the
            // clamp brings it back to -1.
            const float value = std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickAxes_.x = value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxes_.y = value;
            else
                return false;
            // An event carries one axis, so the other comes from the stored value: after x 0.5, a
            // y event of -1 sends (0.5, -1).
            pointer_.Stick(stickAxes_);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto key = PadKeyFor(event.cbutton.button);
            if (!key) return false;
            // Gamepad buttons do not auto-repeat in SDL, hence the constant false.
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                pointer_.KeyDown(*key, false);
            else
                pointer_.KeyUp(*key);
            return true;
        }
        default: return false;
    }
}

std::optional<engine::Key> InputBackend::PadKeyFor(int button) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
        default: return std::nullopt;
    }
}

}  // namespace frontend
