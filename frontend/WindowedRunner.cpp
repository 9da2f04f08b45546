#include "frontend/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frontend/Screenshot.h"
#include "frontend/TextRenderer.h"

namespace frontend {

namespace {

constexpr int c_DefaultScreenshotFrames = 60;
constexpr float c_ScreenshotFrameDuration = 1.0f / 60.0f;

}  // namespace

WindowedRunner::WindowedRunner(engine::Engine& engine) : engine_(engine), input_(engine.GetInput().Feed()) {}

WindowedRunner::~WindowedRunner() {
    engine_.SetDrawCallback(nullptr);
    renderer_.reset();  // its GL objects go before the context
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

    std::vector<std::filesystem::path> fonts = options_.fontDirectories;
    if (!engine_.Config().dataDirectory.empty()) fonts.push_back(engine_.Config().dataDirectory / "fonts");
    fonts.push_back(TextRenderer::SystemFontDirectory());
    renderer_ = std::make_unique<FrameRenderer>();
    if (!renderer_->Init(window_.Dialect(), std::move(fonts))) {
        engine::Log::Error("[WindowedRunner] The renderer could not start");
        renderer_.reset();
        window_.Close();
        return false;
    }
    UpdateLayout();
    pacer_.SetRate(window_.RefreshRate());
    engine_.SetDrawCallback([this] { Draw(); });
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void WindowedRunner::UpdateLayout() {
    layout_ = ViewLayout(window_.DrawableSize(), window_.PointSize());
    input_.SetLayout(layout_);
    // the engine's screen is the reference: the pointer arrives in reference pixels, the UI
    // canvas is the reference and the camera projects onto it
    engine::EventSystem::SetScreenMapping(1.0f, glm::vec2(0.0f));
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (camera->ScreenSize() != ViewLayout::ReferenceSize()) camera->SetScreenSize(ViewLayout::ReferenceSize());
    }
}

void WindowedRunner::UpdatePause() {
    const bool scripted = options_.frames.has_value() || !options_.screenshot.empty();
    const bool pause = !scripted && (!focused_ || minimised_);
    if (pause != engine_.ApplicationPaused()) engine_.SetApplicationPaused(pause);
}

void WindowedRunner::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != window_.Id()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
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
        case SDL_WINDOWEVENT_RESIZED: UpdateLayout(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: pacer_.SetRate(window_.RefreshRate()); break;
        default: break;
    }
    UpdatePause();
}

void WindowedRunner::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            case SDL_KEYDOWN:
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    window_.ToggleFullscreen();
                    UpdateLayout();
                    pacer_.SetRate(window_.RefreshRate());
                }
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F5) engine_.ReloadActiveScene();
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                    const uint32_t now = SDL_GetTicks();
                    if (lastEscape_ && now - *lastEscape_ <= c_EscapeQuitWindowMs) {
                        quit_ = true;
                    } else {
                        lastEscape_ = now;
                        engine::Log::Info("[WindowedRunner] Press Escape again to quit");
                    }
                }
                input_.Handle(event);
                break;
            default: input_.Handle(event); break;
        }
    }
}

void WindowedRunner::UpdateNotice() {
    const bool escapePending = lastEscape_ && SDL_GetTicks() - *lastEscape_ <= c_EscapeQuitWindowMs;
    notice_ = escapePending ? c_EscapeHint : "";
}

bool WindowedRunner::Step(float duration) {
    if (!renderer_) return false;
    PumpEvents();
    if (quit_) return false;
    UpdateNotice();
    UpdateLayout();
    engine_.RunFrame(duration);
    if (captureRequested_) {
        capture_ = Screenshot::Capture(layout_.Drawable());
        captureRequested_ = false;
    }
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

double WindowedRunner::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowedRunner::Tick() {
    if (engine_.ApplicationPaused()) {
        // a paused game in the background has nothing new to show: sleep until something happens
        SDL_WaitEventTimeout(nullptr, c_BackgroundWaitMs);
        pacer_.Restart();
        lastCounter_ = SDL_GetPerformanceCounter();
    } else if (!window_.VsyncActive()) {
        const double wait = pacer_.WaitBeforeFrame(Seconds());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return Step();
}

void WindowedRunner::Draw() {
    if (!renderer_) return;
    renderer_->SetNotice(notice_);
    renderer_->Draw(engine_.ActiveScene(), layout_, engine_.Time(), engine_.FrameCount(), engine_.FrameDuration());
}

int WindowedRunner::Run() {
    if (!renderer_) return 1;
    const bool wantsScreenshot = !options_.screenshot.empty();
    std::optional<int> limit = options_.frames;
    if (wantsScreenshot && !limit) limit = c_DefaultScreenshotFrames;
    std::optional<float> fixed = options_.frameDuration;
    if (wantsScreenshot && !fixed) fixed = c_ScreenshotFrameDuration;

    int frames = 0;
    lastCounter_ = SDL_GetPerformanceCounter();
    const double start = Seconds();
    while (!quit_ && (!limit || frames < *limit)) {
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
    const DrawStats& stats = renderer_->LastFrameStats();
    engine::Log::Info("[WindowedRunner] The last of {} frames took {} draw calls for {} copies and {} state changes ({} "
                      "more were set already)",
                      frames, stats.drawCalls, stats.instances, stats.stateChanges, stats.skippedStateChanges);

    int exitCode = 0;
    if (wantsScreenshot) {
        if (capture_.width == 0) {
            engine::Log::Error("[WindowedRunner] The run ended before its last frame; no screenshot written to {}",
                               options_.screenshot.string());
            exitCode = 1;
        } else if (!Screenshot::WritePng(capture_, options_.screenshot)) {
            exitCode = 1;
        }
    }
    if (!engine::Settings::Current().Save()) exitCode = exitCode ? exitCode : 1;
    return exitCode;
}

int RunWindowed(engine::Engine& engine, const WindowOptions& options) {
    WindowedRunner runner(engine);
    if (!runner.Open(options)) return 1;
    return runner.Run();
}

}  // namespace frontend
