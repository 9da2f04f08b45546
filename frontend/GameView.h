#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/PointerInput.h"
#include "frontend/Surface.h"
#include "frontend/Texture.h"
#include "frontend/ViewLayout.h"

namespace engine {
class Engine;
}

namespace frontend {

// The game on a surface, whatever the platform: the engine's frames drawn by the frame renderer
// onto the surface laid out around the reference screen, the player's pointer and keys turned
// into the engine's input, the application pause while the player is away, read-backs of frames.
// The platform (the desktop window, the browser page) owns the surface, feeds Input() and calls
// RunFrame once per displayed frame.
class GameView {
public:
    explicit GameView(engine::Engine& engine);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Starts the renderer on the surface's current context and takes over the engine's draw step.
    // Fonts are looked for in `fontDirectories`, then in the data folder's "fonts", then in the
    // system's. False (logged) when a shader does not build.
    bool Open(const Surface& surface, std::vector<std::filesystem::path> fontDirectories = {});
    // Lets go of the renderer's GL objects: call while the context is still there.
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }

    // Takes the surface's sizes again (they may change any frame).
    void UpdateLayout();
    // One engine frame of `duration` seconds, drawn, and read back when that was asked for.
    void RunFrame(float duration);

    // The player left (a lost focus, a hidden page) or came back: while away the application is
    // paused and whatever was held is let go. A scripted view never pauses.
    void SetAway(bool away);
    bool Away() const { return away_; }
    void SetScripted(bool scripted);

    // A line of the program's own shown over the game until an empty one is set.
    void SetNotice(std::string text) { notice_ = std::move(text); }
    const std::string& Notice() const { return notice_; }

    void RequestCapture() { captureRequested_ = true; }
    const ImageRgba& LastCapture() const { return capture_; }

    PointerInput& Input() { return input_; }
    const ViewLayout& Layout() const { return layout_; }
    FrameRenderer& Renderer() { return *renderer_; }
    engine::Engine& GetEngine() { return engine_; }

private:
    void UpdatePause();
    void Draw();

    engine::Engine& engine_;
    const Surface* surface_ = nullptr;
    std::unique_ptr<FrameRenderer> renderer_;
    PointerInput input_;
    ViewLayout layout_;
    ImageRgba capture_;
    std::string notice_;
    bool captureRequested_ = false;
    bool away_ = false;
    bool scripted_ = false;
};

}  // namespace frontend
