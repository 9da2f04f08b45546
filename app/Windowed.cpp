#include "app/Windowed.h"

#include <cstdio>

#include "app/Startup.h"
#include "content/GameContent.h"
#include "content/SoundRecipes.h"
#include "engine/audio/AudioMixer.h"
#include "game/settings/GameSettings.h"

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
    std::unique_ptr<engine::Engine> engine = StartEngine(options);
    if (!engine) return 1;
    engine->LoadScene(content::GameContent::c_GameSceneIndex);

    frontend::WindowOptions window;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    frontend::WindowedRunner runner(*engine);
    if (!runner.Open(window)) return 1;
    // the player's full screen setting, kept in step with F11; a scripted run keeps its window
    game::GameSettings& settings = game::GameSettings::Current();
    using Toggle = game::GameSettings::Toggle;
    const bool scripted = options.frames.has_value() || !options.screenshot.empty();
    if (!scripted) runner.SetFullscreen(settings.Get(Toggle::FullScreen));
    const engine::Subscription followSetting =
        settings.OnChanged.Connect([&] { runner.SetFullscreen(settings.Get(Toggle::FullScreen)); });
    runner.OnFullscreenToggled = [&](bool on) {
        if (settings.Get(Toggle::FullScreen) != on) settings.Set(Toggle::FullScreen, on);
    };
    // sound, made at start; it plays only where a device opens
    engine::AudioMixer mixer;
    content::LoadGameSounds(mixer);
    engine::Audio::SetMixer(&mixer);
    runner.StartSound(mixer);
    const int exitCode = runner.Run();
    engine::Audio::SetMixer(nullptr);
    return exitCode;
#else
    (void)options;
    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
#endif
}

}  // namespace app
