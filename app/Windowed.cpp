#include "app/Windowed.h"

#include <cstdio>

#include "app/Startup.h"
#include "content/GameContent.h"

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
    return frontend::RunWindowed(*engine, window);
#else
    (void)options;
    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
#endif
}

}  // namespace app
