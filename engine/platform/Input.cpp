/*
 * Collects input in a feed and freezes it once per frame into the state that queries read. Presses
 * and pointer releases stay latched until BeginFrame has copied them, while held flags, position
 * and stick carry over.
 */
#include "engine/platform/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void InputFeed::PressPointer(vec2 position) {
    pointerPressed = true;
    pointerHeld = true;
    pointerPosition = position;
}

void InputFeed::ReleasePointer() {
    pointerReleased = true;
    pointerHeld = false;
}

void InputFeed::PressKey(Key key) {
    keysPressed[static_cast<size_t>(key)] = true;
    keysHeld[static_cast<size_t>(key)] = true;
}

void InputFeed::ReleaseKey(Key key) { keysHeld[static_cast<size_t>(key)] = false; }

void Input::BeginFrame() {
    if (provider_) provider_(feed_);
    if (observer_) observer_(feed_);
    pointerDown_ = feed_.pointerPressed;
    pointerUp_ = feed_.pointerReleased;
    // a press and a release within one frame still count as held for that frame
    pointerHeld_ = feed_.pointerHeld || (feed_.pointerPressed && feed_.pointerReleased);
    pointerPosition_ = feed_.pointerPosition;
    stick_ = feed_.stick;
    for (size_t i = 0; i < keysDown_.size(); ++i) {
        keysDown_[i] = feed_.keysPressed[i];
        // A key tapped between two frames has keysHeld false but keysPressed true, so it still
        // counts as held for this frame.
        keysHeld_[i] = feed_.keysHeld[i] || feed_.keysPressed[i];
    }
    // Cleared after the copy; otherwise one press would be reported again in the next frame.
    feed_.pointerPressed = false;
    feed_.pointerReleased = false;
    feed_.keysPressed.fill(false);
}

Input& Input::Current() { return Engine::Get().GetInput(); }

}  // namespace engine
