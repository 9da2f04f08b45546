/*
 * Supports playing a recorded run back and recording new ones. For playback, LoadReplay reads the
 * file, PlaybackOptions adapts the options the engine starts with, and ReportPlayback compares the
 * outcome with the recording.
 */
#include "app/ReplayRun.h"

#include <cstdio>

namespace app {

std::optional<content::Replay> LoadReplay(const Options& options) {
    content::ReplayReadResult read = content::ReplayReader::ReadFile(options.replay);
    if (!read.Ok()) {
        std::fprintf(stderr, "douse: --replay: can't play \"%s\": %s\n", options.replay.c_str(), read.message.c_str());
        return std::nullopt;
    }
    if (read.replay->gameVersion != DOUSE_VERSION)
        std::fprintf(stderr, "douse: warning: \"%s\" was recorded by douse %s and this is douse %s: it may come out differently\n",
                     options.replay.c_str(), read.replay->gameVersion.c_str(), DOUSE_VERSION);
    // A member is not moved on return by itself; std::move spares a copy of the replay.
    return std::move(read.replay);
}

Options PlaybackOptions(const Options& options, const content::Replay& replay) {
    Options playback = options;
    playback.seed = replay.seed;
    playback.saveDir.clear();
    return playback;
}

int ReportPlayback(const Options& options, const content::Replay& replay, const content::RunSummary& summary) {
    const std::string line = summary.ToLine();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // The whole printed line is compared, so a change to the format of ToLine makes older replays
    // count as different.
    const bool same = line == replay.summary;
    const bool otherVersion = replay.gameVersion != DOUSE_VERSION;
    if (same && otherVersion)
        std::fprintf(stderr, "douse: the replay of douse %s came out the same as it was recorded\n", replay.gameVersion.c_str());
    if (!same)
        std::fprintf(stderr, "douse: \"%s\" came out differently from the recorded run, which ended with:\n%s\n",
                     options.replay.c_str(), replay.summary.c_str());
    return same ? 0 : 1;
}

content::ReplayRecordingOptions RecordingOptions(const Options& options) {
    content::ReplayRecordingOptions recording;
    recording.gameVersion = DOUSE_VERSION;
    recording.firstFile = options.record;
    // PlaybackOptions clears saveDir, so options from it name no folder here.
    if (!options.headless && !options.saveDir.empty()) recording.folder = options.saveDir / content::ReplayRecorder::c_FolderName;
    return recording;
}

}  // namespace app
