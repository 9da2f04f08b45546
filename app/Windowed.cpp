#include "app/Windowed.h"

#include <cstdio>

#include "app/ReplayRun.h"
#include "app/Startup.h"
#include "content/GameContent.h"
#include "content/SoundRecipes.h"
#include "content/replay/ReplayPlayer.h"
#include "content/replay/ReplayRecorder.h"
#include "engine/audio/AudioMixer.h"
#include "game/settings/GameSettings.h"

#if DOUSE_HAS_FRONTEND
#include "frontend/DisplayCheck.h"
#include "frontend/WindowedRunner.h"
#endif

namespace app {

#if DOUSE_HAS_FRONTEND
namespace {

// Opens the window on the loaded scene and runs it, with the player's full screen setting kept in
// step with F11 and the game's sounds made at start (they play only where a device opens).
int RunInWindow(engine::Engine& engine, const frontend::WindowOptions& window, const Options& options) {
    frontend::WindowedRunner runner(engine);
    if (!runner.Open(window)) return 1;
    game::GameSettings& settings = game::GameSettings::Current();
    using Toggle = game::GameSettings::Toggle;
    // a scripted run keeps its window
    const bool scripted = options.frames.has_value() || !options.screenshot.empty();
    if (!scripted) runner.SetFullscreen(settings.Get(Toggle::FullScreen));
    const engine::Subscription followSetting =
        settings.OnChanged.Connect([&] { runner.SetFullscreen(settings.Get(Toggle::FullScreen)); });
    runner.OnFullscreenToggled = [&](bool on) {
        if (settings.Get(Toggle::FullScreen) != on) settings.Set(Toggle::FullScreen, on);
    };
    engine::AudioMixer mixer;
    content::LoadGameSounds(mixer);
    engine::Audio::SetMixer(&mixer);
    runner.StartSound(mixer);
    const int exitCode = runner.Run();
    engine::Audio::SetMixer(nullptr);
    return exitCode;
}

}  // namespace
#endif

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
        const int exitCode = RunInWindow(*engine, window, options);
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
    const int exitCode = RunInWindow(*engine, window, options);
    recorder.Finish();
    return exitCode;
#else
    (void)options;
    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
#endif
}

}  // namespace app
