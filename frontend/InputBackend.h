#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/Input.h"
#include "frontend/ViewLayout.h"

union SDL_Event;

namespace frontend {

// Turns SDL's mouse, touch and key events into the engine's input feed. The left mouse button
// and the first finger down are the primary pointer (further fingers are ignored until it is
// lifted); positions are mapped from the window to the engine's screen, the 1080 x 1920
// reference, through the layout. The pointer kind of the UI follows the last device used.
class InputBackend {
public:
    explicit InputBackend(engine::InputFeed& feed) : feed_(feed) {}

    void SetLayout(const ViewLayout& layout) { layout_ = layout; }
    const ViewLayout& Layout() const { return layout_; }

    // Answers whether the event was input it took.
    bool Handle(const SDL_Event& event);
    // Lets go of everything held (the window lost the focus: the releases would never come).
    void ReleaseAll();

    static std::optional<engine::Key> KeyFor(int scancode);

private:
    engine::InputFeed& feed_;
    ViewLayout layout_;
    std::optional<int64_t> finger_;  // the touch that is the pointer
    bool mouseDown_ = false;
};

}  // namespace frontend
