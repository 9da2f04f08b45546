#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/replay/Replay.h"

namespace engine {
class Engine;
struct InputFeed;
}  // namespace engine

namespace content {

class RunRecorder;

struct ReplayRecordingOptions {
    // Where each run's replay goes, under a name of its own ("run-<date>-<time>-<n>.replay"); the
    // last c_Kept of those are kept. Empty: only `firstFile` is written.
    std::filesystem::path folder;
    // The file of the first run recorded (`douse --record FILE`); empty: it goes to `folder` too.
    std::filesystem::path firstFile;
    std::string gameVersion;
    // Told of each file written, with the summary line the run ended with.
    std::function<void(const std::filesystem::path& file, const std::string& summary)> onWritten;
};

// Records every run of the game scene into a replay: from the moment before the scene loads
// (the stored settings, the random state and the clocks then) through every frame's duration and
// input to the run's delayed end, when the file is written with the summary line the run ended
// with. A run left before its end (the next scene load, the window closed) is written as far as
// it went, if it had started. The one place a run begins is the engine's scene load: the game
// scene loading again (a restart, the end screen's buttons, the menu's Play) ends the run before
// and begins the next. Each run's file name is in the string asset
// GameAssetNames::c_ReplayFileName from its scene load on, for the end screen to show.
class ReplayRecorder {
public:
    static constexpr size_t c_Kept = 10;
    static constexpr const char* c_FolderName = "replays";

    ReplayRecorder(engine::Engine& engine, ReplayRecordingOptions options);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Ends the run being recorded now and writes its file (the window closes, the headless run
    // stops).
    void Finish();

    bool Recording() const { return m_Recording; }
    // The file of the run being recorded, or of the last one.
    const std::filesystem::path& CurrentFile() const { return m_File; }
    const std::filesystem::path& LastWritten() const { return m_LastWritten; }
    const std::string& LastSummary() const { return m_LastSummary; }
    size_t RunsWritten() const { return m_RunsWritten; }

private:
    void BeginRun();
    void Observe(const engine::InputFeed& feed);
    std::filesystem::path NextFileInFolder() const;
    void PruneFolder() const;
    void PublishFileName(const std::string& name);

    engine::Engine& m_Engine;
    ReplayRecordingOptions m_Options;
    Replay m_Replay;
    std::unique_ptr<RunRecorder> m_Run;
    std::filesystem::path m_File;
    std::filesystem::path m_LastWritten;
    std::string m_LastSummary;
    uint64_t m_PausesSeen = 0;
    size_t m_RunsWritten = 0;
    bool m_Recording = false;
    bool m_FirstFileUsed = false;
};

}  // namespace content
