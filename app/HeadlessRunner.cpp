#include "app/HeadlessRunner.h"

#include <cstdio>

#include "content/GameContent.h"
#include "content/HeadlessRun.h"
#include "engine/core/Engine.h"

namespace app {

int RunHeadless(const Options& options) {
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
    content::HeadlessRunOptions run;
    run.frames = options.frames;
    const content::RunSummary summary = content::HeadlessRun::Play(engine, run);
    std::printf("%s\n", summary.ToLine().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
