#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/GameClock.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"

namespace engine {

struct EngineConfig {
    std::filesystem::path saveDirectory;  // empty: stored settings live in memory only
    std::filesystem::path dataDirectory;
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    float maxFrameDuration = 0.1f;  // longer frames are clamped
};

using SceneBuilder = std::function<void(Scene&)>;

// Where the engine's clocks stand between two frames: what a run that starts now depends on.
struct FrameClockState {
    double time = 0.0;
    double fixedAccumulator = 0.0;
    uint64_t frameCount = 0;
    double gameTime = 0.0;
};

// The engine of one process: clock, frame loop, tasks, input, stored settings, resources, data
// assets and the loaded scene. One engine exists at a time; Engine::Get answers it.
//
// One frame: input is sampled; zero or more physics steps of the fixed step (each-step calls,
// then the scene systems' step); each-frame calls; next-frame and seconds tasks resume, then the
// scene systems' frame-task step; late-frame calls; drawing; end-of-frame tasks resume; deferred
// destroys and scene loads.
// Components that have not started start before their first step or frame call.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    const EngineConfig& Config() const { return config_; }

    // Scenes by build index.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads at once when nothing is loaded or outside a frame; otherwise at the end of the frame.
    void LoadScene(int buildIndex);
    void ReloadActiveScene();
    Scene* ActiveScene() const { return activeScene_.get(); }
    uint64_t ScenesLoaded() const { return scenesLoaded_; }
    // Called once, after the first scene has been built and before its first frame.
    void AddStartupHook(std::function<void(Scene&)> hook);
    // Called at every scene load: `ending` while the scene it replaces is still there, `beginning`
    // once that one is gone and before the new one is built (a replay closes the run that ends
    // and opens the next one here).
    void SetSceneLoadHooks(std::function<void(int buildIndex)> ending, std::function<void(int buildIndex)> beginning) {
        sceneEnding_ = std::move(ending);
        sceneBeginning_ = std::move(beginning);
    }

    FrameClockState ClockState() const;
    // Outside a frame, before a run starts: puts the clocks where a recorded run had them.
    void RestoreClockState(const FrameClockState& state);

    void RunFrame(float duration);
    void RunFrames(int count, float duration);
    bool InFrame() const { return inFrame_; }

    // Runs `call` on the main thread at the start of the next frame (answers of outside services
    // arrive this way, never in the middle of someone else's code).
    void Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

    // The draw step of the frame (the front end draws here).
    void SetDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }

    // Application pause (focus lost, minimised): frames stand still while it is set.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }
    // How many times the application was paused since the engine started.
    uint64_t ApplicationPauses() const { return applicationPauses_; }

    double Time() const { return time_; }
    float DeltaTime() const { return inFixedStep_ ? config_.fixedDeltaTime : frameDuration_; }
    float FrameDuration() const { return frameDuration_; }
    float FixedDeltaTime() const { return config_.fixedDeltaTime; }
    uint64_t FrameCount() const { return frameCount_; }
    // Gameplay time: stands still while the game's pause flag is set.
    GameClock& Clock() { return clock_; }

    TaskScheduler& Tasks() { return scheduler_; }
    Input& GetInput() { return input_; }
    Settings& GetSettings() { return *settings_; }
    Resources& GetResources() { return *resources_; }
    AssetRegistry& Assets() { return assets_; }
    Random& GetRandom() { return Random::Global(); }

private:
    void DoLoadScene(int buildIndex);

    EngineConfig config_;
    GameClock clock_;
    TaskScheduler scheduler_;
    Input input_;
    std::unique_ptr<Settings> settings_;
    AssetRegistry assets_;
    std::unique_ptr<Resources> resources_;
    std::map<int, std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::unique_ptr<Scene> activeScene_;
    int pendingSceneLoad_ = -1;
    uint64_t scenesLoaded_ = 0;
    std::vector<std::function<void(Scene&)>> startupHooks_;
    std::function<void(int)> sceneEnding_;
    std::function<void(int)> sceneBeginning_;
    std::function<void()> draw_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> runningPosted_;

    double time_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float frameDuration_ = 0.0f;
    uint64_t frameCount_ = 0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;
    bool applicationPaused_ = false;
    uint64_t applicationPauses_ = 0;
};

}  // namespace engine
