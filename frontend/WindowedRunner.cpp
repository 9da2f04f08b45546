/*
 * Runs the game in a window by joining SDL's event queue, the game view and the engine's clock
 * into one loop. Open has to succeed first; Run then repeats a frame step that drains events,
 * draws, feeds the sound and swaps the buffers. Event handling only sets flags such as the quit
 * request and the focus state, which the step and the loop conditions read afterwards. Time comes
 * from one of three places: the measured counter, a fixed duration, or a replay's recorded
 * durations. A failed start, screenshot or settings save ends as exit code 1.
 */
#include "frontend/WindowedRunner.h"

#include "frontend/GamepadRumble.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenStack.h"
#include "frontend/Screenshot.h"

namespace frontend {

namespace {

constexpr int c_DefaultScreenshotFrames = 60;
constexpr float c_ScreenshotFrameDuration = 1.0f / 60.0f;

}  // namespace

// The members are built in the order the header declares them, so view_ must stay ahead of input_,
// which takes view_.Input() here. The engine is held by reference and has to outlive the runner.
WindowedRunner::WindowedRunner(engine::Engine& engine) : engine_(engine), view_(engine), input_(view_.Input()) {}

// Teardown runs in dependency order: the rumble goes while the game controller subsystem is still
// up, and that subsystem is quit only if Open managed to start it.
WindowedRunner::~WindowedRunner() {
    rumble_.reset();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.Close();
    view_.Close();  // its GL objects go before the context
    window_.Close();
}

bool WindowedRunner::Open(const WindowOptions& options) {
    options_ = options;
    if (options_.width <= 0 || options_.height <= 0) {
        engine::Log::Error("[WindowedRunner] The window size {}x{} is not a size", options_.width, options_.height);
        return false;
    }
    Window::Settings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.vsync = options_.vsync;
    settings.hidden = options_.hidden;
    if (!window_.Open(settings)) return false;
    // gamepads: the ones plugged in announce themselves as added once this starts
    // through the kernel's joystick devices, which serve every pad and its rumble: SDL's HIDAPI
    // drivers keep a thread of their own that crashes LeakSanitizer's exit check in the tests
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // A failure here costs only the gamepads: it is logged as a warning and Open goes on. The flag
    // keeps the destructor from quitting a subsystem that never started.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsStarted_) engine::Log::Warning("[WindowedRunner] Gamepads can't be used: {}", SDL_GetError());
    if (!view_.Open(window_, options_.fontDirectories)) {
        engine::Log::Error("[WindowedRunner] The renderer could not start");
        window_.Close();
        return false;
    }
    // A frame limit, a screenshot or a replay each make the run scripted on their own.
    view_.SetScripted(options_.frames.has_value() || !options_.screenshot.empty() || options_.frameSource);
    rumble_ = std::make_unique<GamepadRumble>();
    pacer_.SetRate(window_.RefreshRate());
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Events of other windows are dropped. Focus and minimising are tracked apart because they arrive
// as separate events: a window restored without the focus still counts as away.
void WindowedRunner::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != window_.Id()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // The releases of keys held now may never reach this window, so they are let go here
            // rather than staying pressed.
            input_.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            input_.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: view_.UpdateLayout(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: pacer_.SetRate(window_.RefreshRate()); break;
        default: break;
    }
    view_.SetAway(!focused_ || minimised_);
}

// Only a frame limit or a screenshot silences the run; a replay driven by frameSource alone still
// opens the device.
bool WindowedRunner::StartSound(engine::AudioMixer& mixer) {
    if (options_.frames || !options_.screenshot.empty()) return false;
    return audio_.Open(mixer);
}

// Does nothing when the window is already in the wanted state, so a stored setting can be applied
// repeatedly. The layout and the pacer's rate are refreshed at once, since the switch can change
// both the drawable size and the display mode.
void WindowedRunner::SetFullscreen(bool fullscreen) {
    if (fullscreen == window_.IsFullscreen()) return;
    window_.ToggleFullscreen();
    view_.UpdateLayout();
    pacer_.SetRate(window_.RefreshRate());
}

void WindowedRunner::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            case SDL_KEYDOWN:
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    SetFullscreen(!window_.IsFullscreen());
                    // Hands over the state read back from the window, not the one asked for.
                    // Direct calls to SetFullscreen don't come through here, so a listener that
                    // stores the setting isn't called for its own change.
                    if (OnFullscreenToggled) OnFullscreenToggled(window_.IsFullscreen());
                }
                // a replay plays its one run
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F5 && !options_.frameSource)
                    engine_.ReloadActiveScene();
                // Key repeats are ignored, so holding Escape doesn't count as two presses. With a
                // first press at 5000 ms, one at 5800 quits (800 <= 1000), while one at 6200 is
                // too late and becomes the new first press.
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                    const uint32_t now = SDL_GetTicks();
                    if (AScreenIsShown()) {
                        // Escape is the screen's (the pause panel closes on it): it never quits
                        lastEscape_.reset();
                    } else if (lastEscape_ && now - *lastEscape_ <= c_EscapeQuitWindowMs) {
                        quit_ = true;
                    } else {
                        lastEscape_ = now;
                        engine::Log::Info("[WindowedRunner] Press Escape again to quit");
                    }
                }
                // The shortcuts above don't consume the key: the input backend receives it too.
                input_.Handle(event);
                break;
            default: input_.Handle(event); break;
        }
    }
}

bool WindowedRunner::AScreenIsShown() const {
    const engine::Scene* scene = engine_.ActiveScene();
    const engine::ScreenStack* stack = scene ? scene->FindSystem<engine::ScreenStack>() : nullptr;
    return stack && stack->Top();
}

void WindowedRunner::UpdateNotice() {
    // an Escape that opened a screen (the pause panel) was the screen's, not half of a quit
    if (lastEscape_ && AScreenIsShown()) lastEscape_.reset();
    const bool escapePending = lastEscape_ && SDL_GetTicks() - *lastEscape_ <= c_EscapeQuitWindowMs;
    view_.SetNotice(escapePending ? c_EscapeHint : "");
}

// The order matters: input and the notice are settled before the frame that shows them, and the
// swap comes last. A quit found while pumping returns before anything is drawn, so Run doesn't
// count that frame.
bool WindowedRunner::Step(float duration) {
    if (!view_.IsOpen()) return false;
    PumpEvents();
    if (quit_) return false;
    UpdateNotice();
    view_.RunFrame(duration);
    audio_.Pump();
    window_.SwapBuffers();
    return !quit_;
}

bool WindowedRunner::Step() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // the engine clamps long frames itself; a zero-length first frame would stand still
    return Step(seconds > 0.0 ? static_cast<float>(seconds) : 1.0f / 60.0f);
}

// The counter's origin is arbitrary, so only differences between two calls mean anything.
double WindowedRunner::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowedRunner::Tick() {
    if (engine_.ApplicationPaused()) {
        // a paused game in the background has nothing new to show: sleep until something happens
        SDL_WaitEventTimeout(nullptr, c_BackgroundWaitMs);
        pacer_.Restart();
        // Without this the time slept would be measured as part of the next frame.
        lastCounter_ = SDL_GetPerformanceCounter();
    } else if (!window_.VsyncActive()) {
        const double wait = pacer_.WaitBeforeFrame(Seconds());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return Step();
}

// A screenshot fills in whatever the options leave unset: 60 frames of 1/60 s, one second of game
// time. A duration or frame count that was given is kept.
int WindowedRunner::Run() {
    if (!view_.IsOpen()) return 1;
    const bool wantsScreenshot = !options_.screenshot.empty();
    std::optional<int> limit = options_.frames;
    if (wantsScreenshot && !limit) limit = c_DefaultScreenshotFrames;
    std::optional<float> fixed = options_.frameDuration;
    if (wantsScreenshot && !fixed) fixed = c_ScreenshotFrameDuration;

    int frames = 0;
    lastCounter_ = SDL_GetPerformanceCounter();
    const double start = Seconds();
    double played = 0.0;  // seconds of the replay's frames so far
    while (!quit_ && (!limit || frames < *limit)) {
        if (options_.frameSource) {
            const std::optional<float> duration = options_.frameSource();
            if (!duration) break;
            // each recorded frame starts when the recorded run's did, counted from the first
            const double wait = start + played - Seconds();
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            played += *duration;
            if (!Step(*duration)) break;
            ++frames;
            continue;
        }
        // The request has to come before the step that draws the last frame: with a limit of 60 it
        // is made when 59 frames are done.
        if (wantsScreenshot && limit && frames + 1 >= *limit) RequestCapture();
        // a run of fixed frames renders as fast as it can: nobody watches it in real time
        const bool going = fixed ? Step(*fixed) : Tick();
        if (!going) break;
        ++frames;
    }
    const double seconds = Seconds() - start;

    engine::Log::Info("[WindowedRunner] {} frames in {:.2f} s: {:.1f} frames per second ({}, cap {:.0f})", frames,
                      seconds, seconds > 0.0 ? frames / seconds : 0.0,
                      window_.VsyncActive() ? "vsync" : "no vsync", 1.0 / pacer_.Period());
    const DrawStats& stats = view_.Renderer().LastFrameStats();
    engine::Log::Info("[WindowedRunner] The last of {} frames took {} draw calls for {} copies and {} state changes ({} "
                      "more were set already)",
                      frames, stats.drawCalls, stats.instances, stats.stateChanges, stats.skippedStateChanges);

    int exitCode = 0;
    if (wantsScreenshot) {
        // A width of 0 means no capture was taken, for instance because the player quit early.
        if (view_.LastCapture().width == 0) {
            engine::Log::Error("[WindowedRunner] The run ended before its last frame; no screenshot written to {}",
                               options_.screenshot.string());
            exitCode = 1;
        } else if (!Screenshot::WritePng(view_.LastCapture(), options_.screenshot)) {
            exitCode = 1;
        }
    }
    // The settings are saved even when the screenshot failed, and a failed save alone also makes
    // the exit code 1.
    if (!engine::Settings::Current().Save()) exitCode = exitCode ? exitCode : 1;
    return exitCode;
}

// The runner lives only for this call, so the window is closed again before the exit code reaches
// the caller.
int RunWindowed(engine::Engine& engine, const WindowOptions& options) {
    WindowedRunner runner(engine);
    if (!runner.Open(options)) return 1;
    return runner.Run();
}

}  // namespace frontend
