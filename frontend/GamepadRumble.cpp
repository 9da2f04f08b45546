/*
 * Connects the local haptics service to SDL's game controller rumble: the constructor registers
 * Pop as the service's callback, and Pop asks Controller for a pad each time. The opened pad is
 * kept between pops and replaced once detached.
 */
#include "frontend/GamepadRumble.h"

#include "engine/core/Log.h"
#include "engine/platform/LocalHapticsService.h"
#include "engine/platform/PlatformServices.h"

namespace frontend {

GamepadRumble::GamepadRumble() {
    // the window's runner starts and quits the game controller subsystem; the rumble only uses it
    started_ = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    if (!started_) engine::Log::Info("[GamepadRumble] No game controller support");
    if (auto* local = dynamic_cast<engine::LocalHapticsService*>(&engine::PlatformServices::Haptics()))
        local->SetRumble([this] { Pop(); });
}

GamepadRumble::~GamepadRumble() {
    // The callback captures this object, so it is cleared before the controller is closed and the
    // object is gone.
    if (auto* local = dynamic_cast<engine::LocalHapticsService*>(&engine::PlatformServices::Haptics()))
        local->SetRumble({});
    if (controller_) SDL_GameControllerClose(controller_);
}

SDL_GameController* GamepadRumble::Controller() {
    if (!started_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // A pad that fails to open leaves controller_ null and the search goes on to the next index.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller_ = SDL_GameControllerOpen(i))) break;
    return controller_;
}

void GamepadRumble::Pop() {
    SDL_GameController* controller = Controller();
    if (!controller) {
        engine::Log::Info("[Haptics] Pop (no gamepad to rumble)");
        return;
    }
    // SDL answers 0 on success; a new rumble replaces one still running.
    if (SDL_GameControllerRumble(controller, c_Strength, c_Strength, c_Milliseconds) != 0)
        engine::Log::Info("[GamepadRumble] The gamepad does not rumble: {}", SDL_GetError());
}

}  // namespace frontend
