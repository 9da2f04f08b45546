/*
 * Turns engine callbacks into replay files. The scene load hooks close one recording and open the
 * next, the input observer appends a frame for each feed it is shown, and Finish sums the run up
 * and writes the file. m_Recording gates it all: BeginRun sets it last and Finish clears it first,
 * so Finish may be called from several places and only the first call for a run does any work.
 */
#include "content/replay/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "content/GameContent.h"
#include "content/RunRecorder.h"
#include "content/replay/SharedVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/EventSystem.h"
#include "game/data/GameAssetNames.h"
#include "game/data/StringVariable.h"

namespace content {

namespace {

constexpr std::string_view c_Prefix = "run-";
constexpr std::string_view c_Extension = ".replay";

// Needs at least one character between prefix and extension: "run-.replay" has exactly 4 + 7
// characters and is refused. Pruning relies on this test to leave other files in the folder alone.
bool IsRunFileName(const std::string& name) {
    return name.size() > c_Prefix.size() + c_Extension.size() && name.compare(0, c_Prefix.size(), c_Prefix) == 0 &&
           name.compare(name.size() - c_Extension.size(), c_Extension.size(), c_Extension) == 0;
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Engine& engine, ReplayRecordingOptions options)
    : m_Engine(engine), m_Options(std::move(options)) {
    // the old scene ends the run it held; the new run starts from what its unload left
    m_Engine.SetSceneLoadHooks([this](int) { Finish(); },
                               [this](int buildIndex) {
                                   // Loading any other scene only ends the run before it.
                                   if (buildIndex == GameContent::c_GameSceneIndex) BeginRun();
                               });
    m_Engine.GetInput().SetObserver([this](const engine::InputFeed& feed) { Observe(feed); });
}

// The run is written first; then the callbacks, which capture this, are taken out of the engine so
// that it can't call a destroyed recorder.
ReplayRecorder::~ReplayRecorder() {
    Finish();
    m_Engine.SetSceneLoadHooks(nullptr, nullptr);
    m_Engine.GetInput().SetObserver(nullptr);
}

// Creates the asset on first use and reuses it afterwards. A run that isn't recorded publishes an
// empty name, which clears the one from the run before.
void ReplayRecorder::PublishFileName(const std::string& name) {
    engine::AssetRegistry& assets = m_Engine.Assets();
    auto* variable = assets.Find<game::StringVariable>(game::GameAssetNames::c_ReplayFileName);
    if (!variable) variable = &assets.Create<game::StringVariable>(game::GameAssetNames::c_ReplayFileName);
    variable->SetValue(name);
}

// An empty path means there is no folder or no number left for this second, and BeginRun then
// records nothing. If -001 and -003 exist for the same second, last becomes 3 and the new file
// gets -004, not the free -002.
std::filesystem::path ReplayRecorder::NextFileInFolder() const {
    if (m_Options.folder.empty()) return {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // numbered after every run of the same second, never in a gap the pruning left: the names
    // must sort in the order the runs were recorded, or the pruning removes a new run
    const std::string sameSecond = fmt::format("{}{}-", c_Prefix, stamp);
    int last = 0;
    std::error_code ec;
    // A folder that can't be opened, such as one not made yet, yields no entries here, so
    // numbering starts at 1. Finish makes the folder when it writes.
    for (const auto& entry : std::filesystem::directory_iterator(m_Options.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsRunFileName(name) || name.compare(0, sameSecond.size(), sameSecond) != 0) continue;
        const std::string digits = name.substr(sameSecond.size(), name.size() - sameSecond.size() - c_Extension.size());
        // Exactly three digits, so stoi can neither throw nor overflow.
        if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            last = std::max(last, std::stoi(digits));
    }
    for (int n = last + 1; n < 1000; ++n) {
        std::filesystem::path file = m_Options.folder / fmt::format("{}{}-{:03}{}", c_Prefix, stamp, n, c_Extension);
        // symlink_status doesn't follow links, so a link whose target is gone still counts as a
        // taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return file;
    }
    return {};
}

void ReplayRecorder::BeginRun() {
    Finish();
    std::filesystem::path file;
    // The named file serves one run only; later runs go to the folder, or are not recorded if
    // there is none.
    if (!m_FirstFileUsed && !m_Options.firstFile.empty()) {
        file = m_Options.firstFile;
        m_FirstFileUsed = true;
    } else {
        file = NextFileInFolder();
    }
    PublishFileName(file.filename().string());
    // m_File keeps the previous run's path in this case.
    if (file.empty()) return;
    m_File = std::move(file);
    m_Replay = Replay{};
    m_Replay.gameVersion = m_Options.gameVersion;
    m_Replay.seed = m_Engine.Config().seed;
    m_Replay.settings = m_Engine.GetSettings().AllEntries();
    m_Replay.variables = SharedVariables::Capture(m_Engine.Assets());
    m_Replay.random = m_Engine.GetRandom().GetState();
    m_Replay.clock = m_Engine.ClockState();
    // Pauses from before the run must not be counted in its first frame.
    m_PausesSeen = m_Engine.ApplicationPauses();
    m_Run.reset();
    m_Recording = true;
}

// The first call of a run creates the RunRecorder from the active scene and still records its
// frame. Later calls check for the end before appending, so the feed that arrives after the
// delayed end is not stored.
void ReplayRecorder::Observe(const engine::InputFeed& feed) {
    if (!m_Recording) return;
    if (!m_Run) {
        if (engine::Scene* scene = m_Engine.ActiveScene()) m_Run = std::make_unique<RunRecorder>(*scene);
    } else if (m_Run->EndedDelayed()) {
        Finish();  // the frame that ended it was the last
        return;
    }
    // The limit works out at 432000 frames; the next call after that writes the run instead of
    // adding to it.
    if (m_Replay.frames.size() >= Replay::c_MaxFrames) {
        engine::Log::Warning("[ReplayRecorder] The run has lasted {} frames, as long as a replay holds: its recording ends here",
                             Replay::c_MaxFrames);
        Finish();
        return;
    }
    ReplayFrame& frame = m_Replay.frames.emplace_back();
    frame.duration = m_Engine.FrameDuration();
    frame.feed = feed;
    frame.touchPointer = engine::EventSystem::GetPointerKind() == engine::EventSystem::PointerKind::Touch;
    // The engine's counter is a running total, so each frame stores the difference: a total of 5
    // with 3 already seen gives 2.
    frame.applicationPauses = static_cast<uint32_t>(m_Engine.ApplicationPauses() - m_PausesSeen);
    m_PausesSeen = m_Engine.ApplicationPauses();
}

void ReplayRecorder::Finish() {
    if (!m_Recording) return;
    m_Recording = false;
    // Taken into a local so that m_Run is empty again on every way out of here.
    std::unique_ptr<RunRecorder> run = std::move(m_Run);
    // The file asked for by name is written even if the run never started, and writing it doesn't
    // prune the folder.
    const bool named = m_File == m_Options.firstFile;
    // a visit to the menu that never became a run leaves nothing behind
    if (!run || (!run->Started() && !named)) return;
    const RunSummary summary = run->Summary();
    m_Replay.stage = summary.stage;
    m_Replay.summary = summary.ToLine();
    std::string error;
    if (m_File.has_parent_path() && !engine::TextFile::MakeFolders(m_File.parent_path(), error)) {
        engine::Log::Error("[ReplayRecorder] The replay can't be written to {}: {}", m_File.string(), error);
        return;
    }
    // On failure the last written file, its summary and the count stay as they were, and onWritten
    // isn't called.
    if (!engine::TextFile::WriteAtomically(m_File, m_Replay.ToText(), error)) {
        engine::Log::Error("[ReplayRecorder] The replay can't be written to {}: {}", m_File.string(), error);
        return;
    }
    m_LastWritten = m_File;
    m_LastSummary = m_Replay.summary;
    ++m_RunsWritten;
    engine::Log::Info("[ReplayRecorder] The run's replay is in {}", m_File.string());
    if (m_Options.onWritten) m_Options.onWritten(m_File, m_LastSummary);
    m_Replay.frames = {};
    if (!named) PruneFolder();
}

void ReplayRecorder::PruneFolder() const {
    std::error_code ec;
    std::vector<std::filesystem::path> runs;
    for (const auto& entry : std::filesystem::directory_iterator(m_Options.folder, ec)) {
        std::error_code statusError;
        // The entry's own type is tested, so links and folders with a matching name are neither
        // counted nor removed.
        if (entry.symlink_status(statusError).type() == std::filesystem::file_type::regular &&
            IsRunFileName(entry.path().filename().string()))
            runs.push_back(entry.path());
    }
    if (runs.size() <= c_Kept) return;
    // the names begin with the date and time they were recorded at
    std::sort(runs.begin(), runs.end());
    // With 12 runs and 10 kept, i takes 0 and 1, the two earliest names. Adding to i rather than
    // subtracting from the size keeps the unsigned arithmetic from wrapping.
    for (size_t i = 0; i + c_Kept < runs.size(); ++i) {
        if (!std::filesystem::remove(runs[i], ec))
            engine::Log::Warning("[ReplayRecorder] The old replay {} can't be removed: {}", runs[i].string(), ec.message());
    }
}

}  // namespace content
