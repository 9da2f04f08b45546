#pragma once

#include <cstdint>

namespace engine {

// Engine time as the game sees it. Advances by each frame's duration at the start of the frame;
// inside a physics step DeltaTime answers the fixed step, as the physics code expects.
class Time {
public:
    static float Now();           // seconds of engine running time
    static double NowPrecise();
    static float DeltaTime();     // duration of this frame (or the fixed step inside a physics step)
    static float FrameDuration(); // duration of this frame, also inside a physics step
    static float FixedDeltaTime();
    static uint64_t FrameCount();

    // Gameplay time (GameClock): stands still while the game's pause flag is set.
    static bool GamePaused();
    static float GameDeltaTime();  // DeltaTime(), or 0 while paused (inside a physics step too)
    static float GameFrameDuration();  // FrameDuration(), or 0 while paused
    static double GameNow();       // seconds of gameplay time
};

}  // namespace engine
