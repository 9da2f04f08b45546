#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"
#include "content/RunRecorder.h"
#include "content/replay/Replay.h"
#include "content/replay/ReplayRecorder.h"

namespace app {

// The replay `--replay FILE` names, or nullopt after printing (on the standard error) which fault
// keeps it from being played. A replay from another game version is played, with a warning.
std::optional<content::Replay> LoadReplay(const Options& options);

// The options a replay is played with: its own seed, and no save folder (its stored settings are
// kept in memory, nothing is written).
Options PlaybackOptions(const Options& options, const content::Replay& replay);

// Prints the played run's summary line and, when it differs from the recorded one, says so with
// the recorded line (for a replay of another game version it says either way). Answers the exit
// code: 0 when the run came out as recorded.
int ReportPlayback(const Options& options, const content::Replay& replay, const content::RunSummary& summary);

// How the runs of a session are recorded: a window keeps each run in the save folder (or the
// first one in --record FILE); a headless run only with --record.
content::ReplayRecordingOptions RecordingOptions(const Options& options);

}  // namespace app
