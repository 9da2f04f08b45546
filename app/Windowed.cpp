#include "app/Windowed.h"

#include <cstdio>

#include "content/GameContent.h"
#include "engine/core/Engine.h"

#if DOUSE_HAS_FRONTEND
#include "frontend/WindowedRunner.h"
#endif

namespace app {

int RunWindowed(const Options& options) {
#if DOUSE_HAS_FRONTEND
    engine::EngineConfig config;
    config.saveDirectory = options.saveDir;
    config.dataDirectory = options.dataDir;
    config.seed = options.seed;
    engine::Engine engine(config);

    content::ContentInstallResult installed = content::GameContent::Install(engine, options.dataDir);
    if (!installed.Ok()) {
        std::fprintf(stderr, "douse: the data files can't be used:\n%s\n", installed.Message().c_str());
        return 1;
    }
    engine.LoadScene(content::GameContent::c_GameSceneIndex);

    frontend::WindowOptions window;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    return frontend::RunWindowed(engine, window);
#else
    (void)options;
    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
#endif
}

}  // namespace app
