/*
 * Starts the engine and plays a series of runs when options.runs is set, otherwise a single one,
 * printing summary lines. Exit code 1 means the engine did not start; how a run ends does not
 * change the code.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "content/HeadlessRun.h"
#include "content/RunSeries.h"

namespace app {

namespace {

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int RunHeadless(const Options& options) {
    std::shared_ptr<const content::ContentData> data;
    std::unique_ptr<engine::Engine> engine = StartEngine(options, data);
    if (!engine) return 1;
    content::HeadlessRunOptions run;
    run.frames = options.frames;
    if (options.runs) {
        content::RunSeries::Play(*engine, *options.runs, run,
                                 [](const content::RunSummary& summary) { PrintLine(summary.ToLine()); });
        // Reading data is valid here because StartEngine fills it before it returns an engine.
        PrintLine(content::RunSeries::Held(data->game).ToLine());
        return 0;
    }
    const content::RunSummary summary = content::HeadlessRun::Play(*engine, run);
    PrintLine(summary.ToLine());
    return 0;
}

}  // namespace app
