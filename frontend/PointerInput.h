#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"
#include "frontend/ViewLayout.h"

namespace frontend {

// The player's pointer and keys as the engine takes them, whatever the platform: the left mouse
// button and the first finger down are the primary pointer (further fingers are ignored until it
// is lifted, the mouse while a finger leads and the other way round); positions come in window
// points (origin top left) and reach the engine on its 1080 x 1920 reference screen through the
// layout. The pointer kind of the UI follows the last device used. Each call answers whether it
// took the input.
class PointerInput {
public:
    explicit PointerInput(engine::InputFeed& feed) : feed_(feed) {}

    void SetLayout(const ViewLayout& layout) { layout_ = layout; }
    const ViewLayout& Layout() const { return layout_; }

    bool MouseDown(glm::vec2 point);
    bool MouseMove(glm::vec2 point);
    bool MouseUp(glm::vec2 point);

    bool TouchDown(int64_t finger, glm::vec2 point);
    bool TouchMove(int64_t finger, glm::vec2 point);
    // A lifted or cancelled finger.
    bool TouchUp(int64_t finger, glm::vec2 point);

    // A key press (repeats are not new presses) or release.
    void KeyDown(engine::Key key, bool repeat);
    void KeyUp(engine::Key key);
    // The gamepad's left stick, from the device's axes (-1 to 1, y down), dead zone taken off.
    void Stick(glm::vec2 axes);
    static constexpr float c_StickDeadZone = 0.2f;

    // Lets go of everything held (the window lost the focus, the page was hidden: the releases
    // would never come).
    void ReleaseAll();

    bool MouseHeld() const { return mouseDown_; }
    std::optional<int64_t> LeadingFinger() const { return finger_; }

private:
    engine::InputFeed& feed_;
    ViewLayout layout_;
    std::optional<int64_t> finger_;  // the touch that is the pointer
    bool mouseDown_ = false;
};

}  // namespace frontend
