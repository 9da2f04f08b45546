#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/AudioDevice.h"
#include "frontend/FramePacer.h"
#include "frontend/FrameRenderer.h"
#include "frontend/GameView.h"
#include "frontend/InputBackend.h"
#include "frontend/Texture.h"
#include "frontend/ViewLayout.h"
#include "frontend/Window.h"

namespace engine {
class AudioMixer;
class Engine;
}  // namespace engine

namespace frontend {

class GamepadRumble;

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
    // Each frame's duration, until it answers none: a replay, played at the pace it was recorded
    // at (the window never pauses for a lost focus and F5 does not restart it).
    std::function<std::optional<float>()> frameSource;
    bool vsync = true;
    bool hidden = false;  // never shown on the desktop (checks)
    // Where fonts are looked for, before the engine's data folder's "fonts" and the system's.
    std::vector<std::filesystem::path> fontDirectories;
};

// The game in a window: opens it, feeds SDL's input to the game view, drives the engine's frame
// loop (the engine draws through the view's renderer in its draw step), and quits on the close
// button, SDL_QUIT or Escape pressed twice within a second (the first one says so on screen) while
// no modal screen is shown: an Escape that opens or closes one (the pause panel) is the screen's.
// F11 toggles full screen; F5 loads the scene again (a new run). Losing the focus or being
// minimised pauses the application until it comes back; meanwhile the loop sleeps until events
// come. Without vsync the loop keeps to the display's refresh rate.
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
    // One frame of the played loop: while the application is paused (the window is away) it
    // first sleeps until an event comes or c_BackgroundWaitMs pass; without vsync it waits for
    // the frame's turn at the display's rate; then Step().
    bool Tick();

    // Runs until quit or the frame limit; writes the screenshot asked for; saves the stored
    // settings. Answers the process exit code.
    int Run();

    // Enters or leaves full screen (the player's setting); F11 calls OnFullscreenToggled after it
    // has flipped it, so the setting can follow.
    void SetFullscreen(bool fullscreen);
    std::function<void(bool)> OnFullscreenToggled;

    // Plays `mixer` through the audio device from now on; a scripted run (a frame limit, a
    // screenshot) stays silent and opens no device. False when no sound plays.
    bool StartSound(engine::AudioMixer& mixer);

    void RequestCapture() { view_.RequestCapture(); }
    const ImageRgba& LastCapture() const { return view_.LastCapture(); }
    bool QuitRequested() const { return quit_; }
    const ViewLayout& Layout() const { return view_.Layout(); }
    Window& GetWindow() { return window_; }
    FrameRenderer& Renderer() { return view_.Renderer(); }
    GameView& View() { return view_; }

    // Escape twice within this many milliseconds quits.
    static constexpr uint32_t c_EscapeQuitWindowMs = 1000;
    static constexpr int c_BackgroundWaitMs = 250;
    static constexpr const char* c_EscapeHint = "Press Escape again to quit";

    // The hint on screen, if any (the first Escape shows it for c_EscapeQuitWindowMs).
    const std::string& Notice() const { return view_.Notice(); }
    const FramePacer& Pacer() const { return pacer_; }

private:
    void PumpEvents();
    void HandleWindowEvent(const union SDL_Event& event);
    void UpdateNotice();
    // A modal screen is on the scene's stack and shown.
    bool AScreenIsShown() const;
    static double Seconds();

    engine::Engine& engine_;
    WindowOptions options_;
    Window window_;
    GameView view_;
    InputBackend input_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::optional<uint32_t> lastEscape_;
    uint64_t lastCounter_ = 0;
    FramePacer pacer_;
    AudioDevice audio_;
    // the game's haptic pops rumble a gamepad while the window is open
    std::unique_ptr<GamepadRumble> rumble_;
    bool padsStarted_ = false;  // the game controller subsystem, started by Open, quit with the runner
};

// Plays the engine's loaded scene in a window as the options say; answers the exit code.
int RunWindowed(engine::Engine& engine, const WindowOptions& options);

}  // namespace frontend
