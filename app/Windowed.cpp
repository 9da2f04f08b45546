#include "app/Windowed.h"

#include <cstdio>

#include "app/ReplayRun.h"
#include "app/Startup.h"
#include "content/GameContent.h"
#include "content/replay/ReplayPlayer.h"
#include "content/replay/ReplayRecorder.h"

#if DOUSE_HAS_FRONTEND
#include "frontend/DisplayCheck.h"
#include "frontend/WindowedRunner.h"
#endif

namespace app {

int RunWindowed(const Options& options) {
#if DOUSE_HAS_FRONTEND
    // before anything is loaded or saved: a window nobody sees is no way to play; an offscreen
    // render of a screenshot is
    if (options.screenshot.empty()) {
        const frontend::DisplayCheck display = frontend::DisplayCheck::Run();
        if (!display.shows) {
            std::fprintf(stderr, "douse: there is no display to show the window on (%s); to play without a window, run: douse --headless\n",
                         display.reason.c_str());
            return 2;
        }
    }
    frontend::WindowOptions window;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    if (!options.replay.empty()) {
        const std::optional<content::Replay> replay = LoadReplay(options);
        if (!replay) return 2;
        std::unique_ptr<engine::Engine> engine = StartEngine(PlaybackOptions(options, *replay));
        if (!engine) return 1;
        content::ReplayPlayer player(*engine, *replay);
        player.Begin();
        engine->LoadScene(content::GameContent::c_GameSceneIndex);
        content::RunRecorder run(*engine->ActiveScene());
        window.frameSource = [&player] { return player.NextFrame(); };
        const int exitCode = frontend::RunWindowed(*engine, window);
        return exitCode ? exitCode : ReportPlayback(options, *replay, run.Summary());
    }

    std::unique_ptr<engine::Engine> engine = StartEngine(options);
    if (!engine) return 1;
    // every run of the window is recorded, from its scene load on
    content::ReplayRecordingOptions recording = RecordingOptions(options);
    recording.onWritten = [](const std::filesystem::path& file, const std::string& summary) {
        std::printf("%s\ndouse: the run's replay is in \"%s\"\n", summary.c_str(), file.c_str());
        std::fflush(stdout);
    };
    content::ReplayRecorder recorder(*engine, std::move(recording));
    engine->LoadScene(content::GameContent::c_GameSceneIndex);
    const int exitCode = frontend::RunWindowed(*engine, window);
    recorder.Finish();
    return exitCode;
#else
    (void)options;
    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
#endif
}

}  // namespace app
