/*
 * Ties the engine's frames to a surface: Open builds the renderer and installs Draw as the
 * engine's draw callback, RunFrame refreshes the layout before running an engine frame, and Close
 * undoes what Open did. The renderer pointer doubles as the open flag, so RunFrame and Draw return
 * at once without it. The away and scripted flags meet in UpdatePause.
 */
#include "frontend/GameView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frontend/Screenshot.h"
#include "frontend/TextRenderer.h"

namespace frontend {

GameView::GameView(engine::Engine& engine) : engine_(engine), input_(engine.GetInput().Feed()) {}

GameView::~GameView() { Close(); }

bool GameView::Open(const Surface& surface, std::vector<std::filesystem::path> fontDirectories) {
    Close();
    surface_ = &surface;
    if (!engine_.Config().dataDirectory.empty()) fontDirectories.push_back(engine_.Config().dataDirectory / "fonts");
    fontDirectories.push_back(TextRenderer::SystemFontDirectory());
    renderer_ = std::make_unique<FrameRenderer>();
    if (!renderer_->Init(surface.Dialect(), std::move(fontDirectories))) {
        engine::Log::Error("[GameView] The renderer could not start");
        renderer_.reset();
        surface_ = nullptr;
        return false;
    }
    UpdateLayout();
    engine_.SetDrawCallback([this] { Draw(); });
    return true;
}

void GameView::Close() {
    // The callback captures this view, so it goes before the renderer it draws with. A view
    // without a renderer leaves the engine's callback alone.
    if (renderer_) engine_.SetDrawCallback(nullptr);
    renderer_.reset();
    surface_ = nullptr;
}

void GameView::UpdateLayout() {
    if (!surface_) return;
    layout_ = ViewLayout(surface_->DrawableSize(), surface_->PointSize());
    input_.SetLayout(layout_);
    // the engine's screen is the reference: the pointer arrives in reference pixels, the UI
    // canvas is the reference and the camera projects onto it
    engine::EventSystem::SetScreenMapping(1.0f, glm::vec2(0.0f));
    if (engine::Camera* camera = engine::Camera::Main()) {
        // Repeated with each layout update, so a main camera that appears later gets the reference
        // size too.
        if (camera->ScreenSize() != ViewLayout::ReferenceSize()) camera->SetScreenSize(ViewLayout::ReferenceSize());
    }
}

void GameView::RunFrame(float duration) {
    if (!renderer_) return;
    UpdateLayout();
    engine_.RunFrame(duration);
    // Read back after the engine's frame has drawn; one request gives one capture.
    if (captureRequested_) {
        capture_ = Screenshot::Capture(layout_.Drawable());
        captureRequested_ = false;
    }
}

void GameView::SetAway(bool away) {
    // Releases happen on the step into away, not on repeated calls.
    if (away && !away_) input_.ReleaseAll();
    away_ = away;
    UpdatePause();
}

void GameView::SetScripted(bool scripted) {
    scripted_ = scripted;
    UpdatePause();
}

void GameView::UpdatePause() {
    const bool pause = !scripted_ && away_;
    if (pause != engine_.ApplicationPaused()) engine_.SetApplicationPaused(pause);
}

void GameView::Draw() {
    if (!renderer_) return;
    renderer_->SetNotice(notice_);
    renderer_->Draw(engine_.ActiveScene(), layout_, engine_.Time(), engine_.FrameCount(), engine_.FrameDuration());
}

}  // namespace frontend
