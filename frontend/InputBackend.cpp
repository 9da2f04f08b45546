#include "frontend/InputBackend.h"

#include <SDL2/SDL.h>

#include "engine/ui/EventSystem.h"

namespace frontend {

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
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) return false;  // touches come as finger events
            feed_.MovePointer(layout_.WindowToReference({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) return false;
            engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Mouse);
            mouseDown_ = true;
            feed_.PressPointer(layout_.WindowToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            feed_.MovePointer(layout_.WindowToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            feed_.ReleasePointer();
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto id = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (finger_ || mouseDown_) return false;
                finger_ = id;
                engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Touch);
            } else if (!finger_ || *finger_ != id) {
                return false;
            }
            // finger positions are shares of the window, from its top left
            const glm::vec2 pixels(layout_.Drawable());
            const glm::vec2 reference =
                layout_.DrawableToReference({event.tfinger.x * pixels.x, (1.0f - event.tfinger.y) * pixels.y});
            if (event.type == SDL_FINGERDOWN) {
                feed_.PressPointer(reference);
            } else {
                feed_.MovePointer(reference);
                if (event.type == SDL_FINGERUP) {
                    feed_.ReleasePointer();
                    finger_.reset();
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = KeyFor(event.key.keysym.scancode);
            if (!key) return false;
            if (event.type == SDL_KEYDOWN) {
                if (!event.key.repeat) feed_.PressKey(*key);
            } else {
                feed_.ReleaseKey(*key);
            }
            return true;
        }
        default: return false;
    }
}

void InputBackend::ReleaseAll() {
    if (mouseDown_ || finger_) feed_.ReleasePointer();
    mouseDown_ = false;
    finger_.reset();
    for (size_t i = 0; i < feed_.keysHeld.size(); ++i) feed_.keysHeld[i] = false;
}

}  // namespace frontend
