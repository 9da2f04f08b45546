#include <cstdio>

#include "app/Options.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    engine::Log::SetConsoleLevel(options.logLevel);

    engine::EngineConfig config;
    config.saveDirectory = options.saveDir;
    config.dataDirectory = options.dataDir;
    config.seed = options.seed;
    engine::Engine engine(config);
    engine.RegisterScene(0, "Empty", [](engine::Scene&) {});
    engine.LoadScene(0);
    const int frames = options.frames.value_or(60);
    engine.RunFrames(frames, 1.0f / 60.0f);
    std::printf("ran %d headless frames (%.2f s of engine time), seed %llu\n", frames, engine.Time(),
                static_cast<unsigned long long>(options.seed));
    return 0;
}
