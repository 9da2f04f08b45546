#include <cstring>

#include "app/BalanceRunner.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Windowed.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "balance") == 0) return app::RunBalance(argc - 1, argv + 1);
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    engine::Log::SetConsoleLevel(options.logLevel);
    // both stop with the data loader's message and exit code 1 when a data file is broken
    if (options.headless) return app::RunHeadless(options);
    return app::RunWindowed(options);
}
