#include "app/HeadlessRunner.h"

#include <cstdio>
#include <string>

#include "app/ReplayRun.h"
#include "app/Startup.h"
#include "content/HeadlessRun.h"
#include "content/RunSeries.h"
#include "content/replay/ReplayPlayer.h"

namespace app {

namespace {

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int PlayBack(const Options& options) {
    const std::optional<content::Replay> replay = LoadReplay(options);
    if (!replay) return 2;
    std::unique_ptr<engine::Engine> engine = StartEngine(PlaybackOptions(options, *replay));
    if (!engine) return 1;
    return ReportPlayback(options, *replay, content::ReplayPlayer::PlayHeadless(*engine, *replay, options.frames));
}

}  // namespace

int RunHeadless(const Options& options) {
    if (!options.replay.empty()) return PlayBack(options);
    std::shared_ptr<const content::ContentData> data;
    std::unique_ptr<engine::Engine> engine = StartEngine(options, data);
    if (!engine) return 1;
    std::optional<content::ReplayRecorder> recorder;
    if (!options.record.empty()) recorder.emplace(*engine, RecordingOptions(options));
    content::HeadlessRunOptions run;
    run.frames = options.frames;
    if (options.runs) {
        content::RunSeries::Play(*engine, *options.runs, run,
                                 [](const content::RunSummary& summary) { PrintLine(summary.ToLine()); });
        PrintLine(content::RunSeries::Held(data->game).ToLine());
        return 0;
    }
    const content::RunSummary summary = content::HeadlessRun::Play(*engine, run);
    if (recorder) {
        recorder->Finish();
        if (recorder->LastWritten().empty()) {
            std::fprintf(stderr, "douse: --record: the replay could not be written to \"%s\"\n", options.record.c_str());
            PrintLine(summary.ToLine());
            return 1;
        }
    }
    PrintLine(summary.ToLine());
    return 0;
}

}  // namespace app
