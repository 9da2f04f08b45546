#pragma once

#include <SDL2/SDL.h>

namespace frontend {

// The desktop's vibration: while it lives, each haptic pop of the game is a short rumble of the
// first gamepad attached (SDL's game controller rumble); with none attached the pop is only
// recorded by the haptics service. Made once the window is open.
class GamepadRumble {
public:
    static constexpr Uint16 c_Strength = 0x6000;
    static constexpr Uint32 c_Milliseconds = 60;

    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // One short rumble, if a gamepad that can rumble is attached.
    void Pop();

private:
    SDL_GameController* Controller();

    bool started_ = false;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace frontend
