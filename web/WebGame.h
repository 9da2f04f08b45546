#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "frontend/GameView.h"
#include "web/WebCanvas.h"
#include "web/WebInput.h"

namespace web {

// The game in the page: the engine with the game's content, drawn on the page's canvas once per
// animation frame, with the page's input. A hidden page (another tab, the phone's screen off)
// pauses the application, as a desktop window that loses the focus does.
class WebGame {
public:
    static constexpr const char* c_CanvasSelector = "#canvas";
    static constexpr const char* c_SaveDirectory = "/save";  // kept in IndexedDB by the page
    static constexpr const char* c_DataDirectory = "/data";  // the preloaded data files and fonts

    // Null (the reason told to the page) when the data files or WebGL 2 can't be used.
    static std::unique_ptr<WebGame> Start();

    // One animation frame: the canvas fitted to the page, the engine's frame of the time since
    // the last one, drawn.
    void Frame(double nowMs);
    void SetHidden(bool hidden);

    engine::Engine& GetEngine() { return *engine_; }
    const engine::Engine& GetEngine() const { return *engine_; }
    frontend::GameView& View() { return *view_; }
    const frontend::GameView& View() const { return *view_; }
    const WebCanvas& Canvas() const { return canvas_; }

private:
    WebGame() = default;

    std::unique_ptr<engine::Engine> engine_;
    WebCanvas canvas_{c_CanvasSelector};
    std::unique_ptr<frontend::GameView> view_;
    std::unique_ptr<WebInput> input_;
    double lastMs_ = 0.0;
};

// Tells the page that the game can't start and why; the page shows it instead of a canvas.
void ShowProblem(const std::string& text);

}  // namespace web
