#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/Startup.h"
#include "content/HeadlessRun.h"

namespace app {

int RunHeadless(const Options& options) {
    std::unique_ptr<engine::Engine> engine = StartEngine(options);
    if (!engine) return 1;
    content::HeadlessRunOptions run;
    run.frames = options.frames;
    const content::RunSummary summary = content::HeadlessRun::Play(*engine, run);
    std::printf("%s\n", summary.ToLine().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
