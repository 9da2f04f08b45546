/*
 * Starts the game and leaves it to the browser's callbacks. The game sits in a global so that it
 * outlives main's return. The callbacks are registered only after Start succeeds, because both
 * handlers use g_Game without a null check.
 */
#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "web/WebGame.h"

namespace {

// The game lives as long as the page: the browser calls into it between frames.
std::unique_ptr<web::WebGame> g_Game;

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    g_Game->Frame(nowMs);
    // True asks for another frame; false would end the loop.
    return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g_Game->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

namespace web {

WebGame* CurrentGame() { return g_Game.get(); }

}  // namespace web

int main() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    g_Game = web::WebGame::Start();
    if (!g_Game) return 1;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    // The callback reports changes only, so a page opened in a background tab has to be asked once
    // for its present state.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        g_Game->SetHidden(true);
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    EM_ASM({ if (Module.gameStarted) Module.gameStarted(); });
    return 0;
}
