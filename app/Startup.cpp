/*
 * Builds an engine from the folders and seed in the options, then installs the game's content into
 * it. If the install fails, its message goes to the standard error and the engine is destroyed on
 * return.
 */
#include "app/Startup.h"

#include <cstdio>

#include "content/GameContent.h"

namespace app {

std::unique_ptr<engine::Engine> StartEngine(const Options& options) {
    std::shared_ptr<const content::ContentData> data;
    return StartEngine(options, data);
}

std::unique_ptr<engine::Engine> StartEngine(const Options& options, std::shared_ptr<const content::ContentData>& data) {
    engine::EngineConfig config;
    config.saveDirectory = options.saveDir;
    config.dataDirectory = options.dataDir;
    config.seed = options.seed;
    auto engine = std::make_unique<engine::Engine>(config);

    content::ContentInstallResult installed = content::GameContent::Install(*engine, options.dataDir);
    if (!installed.Ok()) {
        std::fprintf(stderr, "douse: the data files can't be used:\n%s\n", installed.Message().c_str());
        return nullptr;
    }
    // Set only on success; after a failure the caller's pointer is unchanged.
    data = installed.data;
    return engine;
}

}  // namespace app
