/*
 * Drives one run without a person at the controls: it loads the scene, attaches a recorder,
 * optionally connects the two pilots as the input provider, and then steps the engine frame by
 * frame. The summary is taken from the recorder when the loop ends, whichever condition ended it.
 */
#include "content/HeadlessRun.h"

#include <limits>
#include <memory>

#include "content/Autopilot.h"
#include "content/GameContent.h"
#include "content/MenuPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content {

RunSummary HeadlessRun::Play(engine::Engine& engine, const HeadlessRunOptions& options) {
    engine.LoadScene(GameContent::c_GameSceneIndex);
    engine::Scene* scene = engine.ActiveScene();
    if (!scene) {
        engine::Log::Error("[HeadlessRun] The game scene could not be loaded");
        return {};
    }
    RunRecorder recorder(*scene);
    if (!recorder.Attached()) engine::Log::Error("[HeadlessRun] The game scene has no run controller");

    std::shared_ptr<Autopilot> autopilot;
    if (options.autopilot) {
        // Shared pointers let the provider keep both pilots alive after this block is left.
        autopilot = std::make_shared<Autopilot>(*scene, options.policy);
        // the menus first: the run's autopilot takes the pointer once the run is on
        auto menus = std::make_shared<MenuPilot>(*scene);
        engine.GetInput().SetProvider([autopilot, menus](engine::InputFeed& feed) {
            if (!menus->Write(feed)) autopilot->Write(feed);
        });
    }

    // a replay brings its own end
    const int frames = options.frames.value_or(options.frameSource ? std::numeric_limits<int>::max() : c_MaxFrames);
    if (options.frameSource) {
        // a reload (the end screen's buttons) closes the run being played back
        const uint64_t loads = engine.ScenesLoaded();
        for (int frame = 0; frame < frames && engine.ScenesLoaded() == loads; ++frame) {
            const std::optional<float> duration = options.frameSource();
            if (!duration) break;
            engine.RunFrame(*duration);
        }
    } else {
        // The limit is tested before a frame is run, so a limit of 0 runs none. The default of 60
        // * 60 * 30 is 108000 frames, which at 1/60 s is 30 minutes of engine time.
        for (int frame = 0; frame < frames && !recorder.EndedDelayed(); ++frame) engine.RunFrame(options.frameDuration);
    }

    RunSummary summary = recorder.Summary();
    // The pilots refer to this scene, so the provider must not stay connected after the run.
    engine.GetInput().SetProvider({});
    return summary;
}

}  // namespace content
