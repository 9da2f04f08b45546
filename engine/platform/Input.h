#pragma once

#include <array>
#include <functional>

#include "engine/math/MathUtils.h"

namespace engine {

enum class Key : int {
    Left, Right, Up, Down, W, A, S, D, U, C, Escape, F11, Space, Enter, Digit1, Digit2, Digit3,
    P,
    // a gamepad's buttons, as the front end reads them
    PadA, PadB, PadStart, PadUp, PadDown, PadLeft, PadRight,
    // added keys go here: a replay stores the keys by their place in this list
    Count
};

// What happened to the input since the last frame. The front end, the tests and the headless
// autopilot write here; the engine turns it into the frame's state at the start of each frame.
struct InputFeed {
    bool pointerPressed = false;   // went down at least once since the last frame
    bool pointerReleased = false;  // went up at least once since the last frame
    bool pointerHeld = false;      // is down now
    vec2 pointerPosition{0.0f};    // screen pixels, origin bottom left
    std::array<bool, static_cast<size_t>(Key::Count)> keysPressed{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld{};
    // A gamepad's left stick: x to the right, y up, each -1 to 1, its dead zone already taken off.
    vec2 stick{0.0f};

    void PressPointer(vec2 position);
    void MovePointer(vec2 position) { pointerPosition = position; }
    void ReleasePointer();
    void PressKey(Key key);
    void ReleaseKey(Key key);
};

// The input state of the current frame: the primary pointer (first touch or left mouse button)
// and the keys.
class Input {
public:
    InputFeed& Feed() { return feed_; }
    // Called at the start of each frame before sampling, to let a scripted source write the feed.
    void SetProvider(std::function<void(InputFeed&)> provider) { provider_ = std::move(provider); }
    // Called at the start of each frame after the provider, with the feed the frame is made of
    // (a replay keeps it).
    void SetObserver(std::function<void(const InputFeed&)> observer) { observer_ = std::move(observer); }

    void BeginFrame();

    bool PointerDown() const { return pointerDown_; }  // went down this frame
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }      // went up this frame
    vec2 PointerPosition() const { return pointerPosition_; }

    bool KeyDown(Key key) const { return keysDown_[static_cast<size_t>(key)]; }
    bool KeyHeld(Key key) const { return keysHeld_[static_cast<size_t>(key)]; }
    // The gamepad's left stick this frame (see InputFeed::stick).
    vec2 Stick() const { return stick_; }

    static Input& Current();

private:
    InputFeed feed_;
    std::function<void(InputFeed&)> provider_;
    std::function<void(const InputFeed&)> observer_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    vec2 pointerPosition_{0.0f};
    vec2 stick_{0.0f};
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld_{};
};

}  // namespace engine
