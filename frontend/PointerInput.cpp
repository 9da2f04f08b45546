/*
 * Turns window mouse, touch, key and stick events into one input feed, with points converted to
 * reference coordinates. Mouse button and finger share a single pointer: whichever presses first
 * owns it until its release, and the other's press is refused meanwhile. The pointer methods
 * return whether the event was used.
 */
#include "frontend/PointerInput.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/EventSystem.h"

namespace frontend {

bool PointerInput::MouseDown(glm::vec2 point) {
    if (finger_ || mouseDown_) return false;
    engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Mouse);
    mouseDown_ = true;
    feed_.PressPointer(layout_.WindowToReference(point));
    return true;
}

bool PointerInput::MouseMove(glm::vec2 point) {
    if (finger_) return false;  // the finger leads
    feed_.MovePointer(layout_.WindowToReference(point));
    return true;
}

bool PointerInput::MouseUp(glm::vec2 point) {
    if (!mouseDown_) return false;
    mouseDown_ = false;
    // The move comes first, so the release happens at the final point even if no move event
    // reported it.
    feed_.MovePointer(layout_.WindowToReference(point));
    feed_.ReleasePointer();
    return true;
}

bool PointerInput::TouchDown(int64_t finger, glm::vec2 point) {
    if (finger_ || mouseDown_) return false;
    finger_ = finger;
    engine::EventSystem::SetPointerKind(engine::EventSystem::PointerKind::Touch);
    feed_.PressPointer(layout_.WindowToReference(point));
    return true;
}

bool PointerInput::TouchMove(int64_t finger, glm::vec2 point) {
    if (!finger_ || *finger_ != finger) return false;
    feed_.MovePointer(layout_.WindowToReference(point));
    return true;
}

bool PointerInput::TouchUp(int64_t finger, glm::vec2 point) {
    // Other fingers are ignored, so a second touch can neither drag nor release the pointer.
    if (!finger_ || *finger_ != finger) return false;
    feed_.MovePointer(layout_.WindowToReference(point));
    feed_.ReleasePointer();
    finger_.reset();
    return true;
}

void PointerInput::KeyDown(engine::Key key, bool repeat) {
    if (!repeat) feed_.PressKey(key);
}

void PointerInput::KeyUp(engine::Key key) { feed_.ReleaseKey(key); }

void PointerInput::Stick(glm::vec2 axes) {
    const float length = glm::length(axes);
    // Written as a negation so that a NaN length also ends here as a centred stick.
    if (!(length > c_StickDeadZone)) {
        feed_.stick = glm::vec2(0.0f);
        return;
    }
    // beyond the dead zone the tilt starts again from 0, and never goes past 1
    const float tilt = std::min((length - c_StickDeadZone) / (1.0f - c_StickDeadZone), 1.0f);
    // Dividing by length leaves only the direction, with y flipped, and tilt sets the strength: a
    // dead zone of 0.2 would turn a length of 0.6 into 0.5.
    feed_.stick = glm::vec2(axes.x, -axes.y) / length * tilt;
}

void PointerInput::ReleaseAll() {
    feed_.stick = glm::vec2(0.0f);
    // Must be checked before the two owners are cleared. A late MouseUp or TouchUp then finds no
    // owner and returns false, so nothing is released twice.
    if (mouseDown_ || finger_) feed_.ReleasePointer();
    mouseDown_ = false;
    finger_.reset();
    for (size_t i = 0; i < feed_.keysHeld.size(); ++i) feed_.keysHeld[i] = false;
}

}  // namespace frontend
