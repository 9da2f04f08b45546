/*
 * Runs the game frame by frame and owns the scene, tasks, clocks, input, settings and resources
 * that a frame uses. RunFrame passes one clamped duration through the clocks, posted calls, fixed
 * steps, updates, tasks and drawing, in that order. A load requested while a frame is using a
 * scene waits until that frame is over. The engine registers itself in a global pointer, through
 * which the Time functions read their values.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
// Tolerance in seconds that lets a step run when rounding leaves the accumulator just short of it;
// the accumulator may then end slightly below zero.
constexpr double c_StepEpsilon = 1e-7;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (g_engine) Log::Warning("A second engine was created; the newest one is current");
    g_engine = this;
    Random::Global().Seed(config_.seed);
    settings_ = std::make_unique<Settings>(config_.saveDirectory);
    resources_ = std::make_unique<Resources>();
}

Engine::~Engine() {
    // The scene unloads first, while tasks, resources, assets and Engine::Get still answer its
    // teardown code.
    if (activeScene_) activeScene_->Unload();
    activeScene_.reset();
    scheduler_.StopAll();
    resources_.reset();
    assets_.Clear();
    settings_->SaveIfAsked();  // what the last frames earned, the scene's own goodbyes included
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneBuilders_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::AddStartupHook(std::function<void(Scene&)> hook) { startupHooks_.push_back(std::move(hook)); }

void Engine::LoadScene(int buildIndex) {
    if (!sceneBuilders_.count(buildIndex)) {
        Log::Error("Scene with build index {} couldn't be loaded because it is not registered", buildIndex);
        return;
    }
    // Loading now would destroy the scene RunFrame still holds by raw pointer. A second request in
    // the same frame replaces the first.
    if (inFrame_ && activeScene_) {
        pendingSceneLoad_ = buildIndex;
        return;
    }
    DoLoadScene(buildIndex);
}

void Engine::ReloadActiveScene() {
    if (activeScene_) LoadScene(activeScene_->BuildIndex());
}

FrameClockState Engine::ClockState() const { return {time_, fixedAccumulator_, frameCount_, clock_.Now()}; }

void Engine::RestoreClockState(const FrameClockState& state) {
    time_ = state.time;
    fixedAccumulator_ = state.fixedAccumulator;
    frameCount_ = state.frameCount;
    clock_.SetNow(state.gameTime);
}

void Engine::DoLoadScene(int buildIndex) {
    if (sceneEnding_) sceneEnding_(buildIndex);
    if (activeScene_) {
        activeScene_->Unload();
        activeScene_.reset();
    }
    // the new scene's tasks run in the order they would in a fresh engine
    scheduler_.ReuseSlotsInOrder();
    if (sceneBeginning_) sceneBeginning_(buildIndex);
    auto& [name, builder] = sceneBuilders_[buildIndex];
    // The new scene becomes the active one before its builder runs, so ActiveScene answers it
    // during the build.
    activeScene_ = std::make_unique<Scene>(name, buildIndex);
    ++scenesLoaded_;
    Scene& scene = *activeScene_;
    scene.BeginBuild();
    builder(scene);
    scene.EndBuild();
    if (scenesLoaded_ == 1) {
        // Iterates over a copy, so a hook that adds another cannot invalidate the loop.
        auto hooks = startupHooks_;
        for (auto& hook : hooks) hook(scene);
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    if (paused) ++applicationPauses_;
    if (activeScene_) activeScene_->DeliverApplicationPause(paused);
    // a paused phone application may be closed without another word
    if (paused) settings_->SaveIfAsked();
}

void Engine::RunFrame(float duration) {
    // While paused, clocks, posted calls and a pending scene load all wait; only drawing goes on.
    if (applicationPaused_) {
        if (draw_) draw_();
        return;
    }
    // Negative durations become 0; with the default limit a 0.25 s stall counts as 0.1 s, which
    // bounds the catch-up steps below.
    duration = std::clamp(duration, 0.0f, config_.maxFrameDuration);
    inFrame_ = true;
    ++frameCount_;
    frameDuration_ = duration;
    time_ += duration;
    clock_.BeginFrame(duration);
    scheduler_.SetClock(frameCount_, time_, clock_.Now());

    input_.BeginFrame();
    if (!posted_.empty()) {
        // calls posted by these calls wait for the next frame; the two lists keep their room
        runningPosted_.swap(posted_);
        for (auto& call : runningPosted_) call();
        runningPosted_.clear();
    }

    Scene* scene = activeScene_.get();
    if (scene) {
        // The remainder carries over: with a 0.02 s step, a 0.05 s frame runs two steps and keeps
        // 0.01, so the next such frame runs three.
        fixedAccumulator_ += duration;
        const double step = config_.fixedDeltaTime;
        while (fixedAccumulator_ + c_StepEpsilon >= step) {
            fixedAccumulator_ -= step;
            // Repeated before each step because the previous one may have added components, and
            // again after the loop because a short frame may run no step.
            scene->RunPendingStarts();
            // Makes DeltaTime answer the fixed step instead of the frame's length.
            inFixedStep_ = true;
            scene->RunFixedUpdate(config_.fixedDeltaTime);
            inFixedStep_ = false;
        }
        scene->RunPendingStarts();
        scene->RunUpdate();
        scheduler_.ResumeFrameWaits(frameCount_, time_, clock_.Now());
        scene->RunFrameTaskSystems();
        scene->RunLateUpdate();
    }
    if (draw_) draw_();
    scheduler_.ResumeEndOfFrameWaits(frameCount_);
    if (scene) {
        scene->RunEndOfFrameSystems();
        scene->ProcessDestroyed();
    }
    inFrame_ = false;
    if (pendingSceneLoad_ >= 0) {
        int index = pendingSceneLoad_;
        pendingSceneLoad_ = -1;
        DoLoadScene(index);
    }
    settings_->SaveIfAsked();
}

void Engine::RunFrames(int count, float duration) {
    for (int i = 0; i < count; ++i) RunFrame(duration);
}

float Time::Now() { return static_cast<float>(Engine::Get().Time()); }
double Time::NowPrecise() { return Engine::Get().Time(); }
float Time::DeltaTime() { return Engine::Get().DeltaTime(); }
float Time::FrameDuration() { return Engine::Get().FrameDuration(); }
float Time::FixedDeltaTime() { return Engine::Get().FixedDeltaTime(); }
uint64_t Time::FrameCount() { return Engine::Get().FrameCount(); }
bool Time::GamePaused() { return Engine::Get().Clock().Paused(); }
// Inside a fixed step this gives the clock the step length, whereas GameFrameDuration always gives
// it the clamped frame length.
float Time::GameDeltaTime() { return Engine::Get().Clock().DeltaTime(Engine::Get().DeltaTime()); }
float Time::GameFrameDuration() { return Engine::Get().Clock().DeltaTime(Engine::Get().FrameDuration()); }
double Time::GameNow() { return Engine::Get().Clock().Now(); }

}  // namespace engine
