#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/InputBackend.h"
#include "frontend/Texture.h"
#include "frontend/ViewLayout.h"
#include "frontend/Window.h"

namespace engine {
class Engine;
}

namespace frontend {

struct WindowOptions {
    int width = 540;  // window size in points, portrait
    int height = 960;
    // Stop after this many frames (a scripted run: the game never pauses for a lost focus).
    std::optional<int> frames;
    // Write the last frame here as a PNG (60 frames are run when `frames` is not given).
    std::filesystem::path screenshot;
    // Seconds per frame; unset: the measured time, or 1/60 when a screenshot is asked for, so the
    // same command gives the same picture.
    std::optional<float> frameDuration;
    bool vsync = true;
    bool hidden = false;  // never shown on the desktop (checks)
    // Where fonts are looked for, before the engine's data folder's "fonts" and the system's.
    std::vector<std::filesystem::path> fontDirectories;
};

// The game in a window: opens it, feeds SDL's input to the engine, drives the engine's frame loop
// (the engine draws through this runner's renderer in its draw step), and quits on the close
// button, SDL_QUIT or Escape pressed twice within a second. F11 toggles full screen. Losing the
// focus or being minimised pauses the application until it comes back.
class WindowedRunner {
public:
    explicit WindowedRunner(engine::Engine& engine);
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    // False (logged) when the window, the context or the shaders can't be made.
    bool Open(const WindowOptions& options);

    // One frame: window events and input, the engine's frame of `duration` seconds (drawn in it),
    // the read-back when one was asked for, the swap. False once a quit was asked for.
    bool Step(float duration);
    // The same with the measured time since the last frame.
    bool Step();

    // Runs until quit or the frame limit; writes the screenshot asked for; saves the stored
    // settings. Answers the process exit code.
    int Run();

    void RequestCapture() { captureRequested_ = true; }
    const ImageRgba& LastCapture() const { return capture_; }
    bool QuitRequested() const { return quit_; }
    const ViewLayout& Layout() const { return layout_; }
    Window& GetWindow() { return window_; }
    FrameRenderer& Renderer() { return *renderer_; }

    // Escape twice within this many milliseconds quits.
    static constexpr uint32_t c_EscapeQuitWindowMs = 1000;

private:
    void PumpEvents();
    void HandleWindowEvent(const union SDL_Event& event);
    void UpdateLayout();
    void UpdatePause();
    void Draw();

    engine::Engine& engine_;
    WindowOptions options_;
    Window window_;
    std::unique_ptr<FrameRenderer> renderer_;
    InputBackend input_;
    ViewLayout layout_;
    ImageRgba capture_;
    bool captureRequested_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::optional<uint32_t> lastEscape_;
    uint64_t lastCounter_ = 0;
};

// Plays the engine's loaded scene in a window as the options say; answers the exit code.
int RunWindowed(engine::Engine& engine, const WindowOptions& options);

}  // namespace frontend
