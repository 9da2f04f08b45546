/*
 * Builds the game step by step and then advances it by the browser's clock. Start goes from engine
 * to content, canvas, view and input, each needing what came before, and loads the scene last; a
 * failed step is reported through ShowProblem and gives null. Frame and SetHidden share lastMs_,
 * where 0 means there is no earlier frame to measure from.
 */
#include "web/WebGame.h"

#include <emscripten.h>

#include "content/GameContent.h"
#include "engine/core/Log.h"

namespace web {

// The page's handler is optional; without it the text still reaches the log.
void ShowProblem(const std::string& text) {
    engine::Log::Error("[WebGame] {}", text);
    EM_ASM({ if (Module.showProblem) Module.showProblem(UTF8ToString($0)); }, text.c_str());
}

std::unique_ptr<WebGame> WebGame::Start() {
    // The constructor is private, so std::make_unique can't be used here.
    std::unique_ptr<WebGame> game(new WebGame());
    engine::EngineConfig config;
    config.saveDirectory = c_SaveDirectory;
    config.dataDirectory = c_DataDirectory;
    game->engine_ = std::make_unique<engine::Engine>(config);
    const content::ContentInstallResult installed = content::GameContent::Install(*game->engine_, c_DataDirectory);
    if (!installed.Ok()) {
        ShowProblem("The game's data files can't be used:\n" + installed.Message());
        return nullptr;
    }
    if (!game->canvas_.Open()) {
        ShowProblem("This browser gives no WebGL 2, which the game draws with.");
        return nullptr;
    }
    game->view_ = std::make_unique<frontend::GameView>(*game->engine_);
    if (!game->view_->Open(game->canvas_)) {
        ShowProblem("The game's drawing could not start in this browser (see the console).");
        return nullptr;
    }
    game->input_ = std::make_unique<WebInput>(game->view_->Input(), c_CanvasSelector);
    game->engine_->LoadScene(content::GameContent::c_GameSceneIndex);
    return game;
}

void WebGame::Frame(double nowMs) {
    // the first frame and the first after a pause take one display frame, not the time away
    const double seconds = lastMs_ > 0.0 ? (nowMs - lastMs_) / 1000.0 : 1.0 / 60.0;
    lastMs_ = nowMs;
    canvas_.FitToPage();
    // A clock that stood still or went back also counts as 1/60 second, so the view gets a
    // positive step. Times of 1000 and then 1020 ms give 0.02.
    view_->RunFrame(static_cast<float>(seconds > 0.0 ? seconds : 1.0 / 60.0));
}

void WebGame::SetHidden(bool hidden) {
    view_->SetAway(hidden);
    if (!hidden) lastMs_ = 0.0;
}

}  // namespace web
