#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/platform/Input.h"
#include "frontend/PointerInput.h"
#include "frontend/ViewLayout.h"

union SDL_Event;

namespace frontend {

// Turns SDL's mouse, touch and key events into the engine's input feed through PointerInput:
// the left mouse button and the first finger down are the primary pointer, positions are mapped
// from the window to the engine's 1080 x 1920 reference screen through the layout.
class InputBackend {
public:
    // Feeds a pointer input of its own, or the given one (which a game view shares).
    explicit InputBackend(engine::InputFeed& feed) : owned_(std::make_unique<PointerInput>(feed)), pointer_(*owned_) {}
    explicit InputBackend(PointerInput& pointer) : pointer_(pointer) {}

    void SetLayout(const ViewLayout& layout) { pointer_.SetLayout(layout); }
    const ViewLayout& Layout() const { return pointer_.Layout(); }

    // Answers whether the event was input it took.
    bool Handle(const SDL_Event& event);
    // Lets go of everything held (the window lost the focus: the releases would never come).
    void ReleaseAll() {
        stickAxes_ = glm::vec2(0.0f);
        pointer_.ReleaseAll();
    }

    static std::optional<engine::Key> KeyFor(int scancode);
    // The key a gamepad button stands for (SDL_GameControllerButton), if any.
    static std::optional<engine::Key> PadKeyFor(int button);

private:
    std::unique_ptr<PointerInput> owned_;
    PointerInput& pointer_;
    glm::vec2 stickAxes_{0.0f};  // the left stick's last axis values, y down
};

}  // namespace frontend
