#include <cstdio>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    engine::Log::SetConsoleLevel(options.logLevel);

    if (options.headless) return app::RunHeadless(options);

    std::fprintf(stderr, "douse: the window is not available in this build; run with --headless\n");
    return 1;
}
