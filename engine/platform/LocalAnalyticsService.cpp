/*
 * Records game events as JSON lines in a file, or in a vector when there is no directory, and
 * reads them back. The reporting methods all pass through Record, which stamps the time, picks the
 * store and, for a file, checks its tail once before appending. Events and ReadFile go the other
 * way, with ParseLine checking each line. ToJsonLine and ParseLine must agree on the field names
 * and on which kinds carry them.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

// Shared by writing and parsing, so both expect level and attempt for the same kinds.
bool HasLevelFields(AnalyticsEventKind kind) {
    return kind == AnalyticsEventKind::LevelStarted || kind == AnalyticsEventKind::LevelFailed ||
           kind == AnalyticsEventKind::LevelCompleted;
}

// Answers the problem with one line, or an empty text when it is an event.
std::string ParseLine(const std::string& line, AnalyticsEvent& event) {
    nlohmann::json doc;
    std::string problem;
    if (!JsonInput::Parse(line, doc, problem)) return "it is " + problem;
    if (!doc.is_object()) return "it is not a JSON object";
    if (!doc.contains("time") || !doc["time"].is_string()) return "\"time\" is missing or not a text";
    if (!doc.contains("kind") || !doc["kind"].is_string()) return "\"kind\" is missing or not a text";
    auto kind = ParseAnalyticsEventKind(doc["kind"].get<std::string>());
    if (!kind) return "\"kind\" is not a known event kind";
    // Cleared only once time and kind are good. A later error can leave the event half filled, so
    // the caller may use it only when the returned text is empty.
    event = {};
    event.time = doc["time"].get<std::string>();
    event.kind = *kind;
    if (HasLevelFields(*kind)) {
        for (const char* field : {"level", "attempt"})
            if (!doc.contains(field) || !doc[field].is_number_integer())
                return std::string("\"") + field + "\" is missing or not an integer";
        event.level = doc["level"].get<int>();
        event.attempt = doc["attempt"].get<int>();
    } else if (*kind == AnalyticsEventKind::Design) {
        if (!doc.contains("name") || !doc["name"].is_string()) return "\"name\" is missing or not a text";
        event.name = doc["name"].get<std::string>();
    }
    return {};
}

}  // namespace

// An empty clock function is replaced by the system clock, because Record calls it without a
// check.
LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path directory, WallClock clock)
    : clock_(clock ? std::move(clock) : SystemWallClock()) {
    // An empty path_ is what selects memory instead of a file throughout this class.
    if (!directory.empty()) path_ = directory / c_FileName;
}

// Only logs where events go, once; Record doesn't look at the flag, so events reported earlier are
// kept too.
void LocalAnalyticsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (path_.empty())
        Log::Info("[Analytics] Local analytics keeps its events in memory");
    else
        Log::Info("[Analytics] Local analytics writes its events to {}", path_.string());
}

void LocalAnalyticsService::HideDebugOverlay() { overlayHidden_ = true; }

void LocalAnalyticsService::GameStarted() { Record(AnalyticsEventKind::GameStarted, 0, 0, {}); }
void LocalAnalyticsService::LevelStarted(int level, int attempt) {
    Record(AnalyticsEventKind::LevelStarted, level, attempt, {});
}
void LocalAnalyticsService::LevelFailed(int level, int attempt) {
    Record(AnalyticsEventKind::LevelFailed, level, attempt, {});
}
void LocalAnalyticsService::LevelCompleted(int level, int attempt) {
    Record(AnalyticsEventKind::LevelCompleted, level, attempt, {});
}
void LocalAnalyticsService::DesignEvent(const std::string& name) {
    Record(AnalyticsEventKind::Design, 0, 0, name);
}

// The compact dump escapes line breaks inside names, so an event always fills exactly one line,
// which ReadFile relies on. The ordered document writes the fields in the order they are assigned
// here.
std::string LocalAnalyticsService::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json doc;
    doc["time"] = event.time;
    doc["kind"] = ToString(event.kind);
    if (HasLevelFields(event.kind)) {
        doc["level"] = event.level;
        doc["attempt"] = event.attempt;
    } else if (event.kind == AnalyticsEventKind::Design) {
        doc["name"] = event.name;
    }
    // upgrade titles come from data files: a stray byte must not stop the report
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void LocalAnalyticsService::Record(AnalyticsEventKind kind, int level, int attempt, std::string name) {
    AnalyticsEvent event;
    event.time = FormatUtcTimestamp(clock_());
    event.kind = kind;
    event.level = level;
    event.attempt = attempt;
    event.name = std::move(name);
    if (path_.empty()) {
        memory_.push_back(std::move(event));
        return;
    }
    std::string line = ToJsonLine(event);
    // Looks at what an earlier run left behind, before this object's first append only. If the
    // file ends in a fragment such as {"time":"20, the new line gets a leading line break: the
    // fragment becomes a line of its own that ReadFile skips, and this event stays readable.
    if (!tailChecked_) {
        tailChecked_ = true;
        if (TextFile::IsSomethingElse(path_)) {
            std::string moveError;
            const auto kept = TextFile::SetAside(path_, moveError);
            Log::Error("[Analytics] {} is not a regular file; it was kept as {} and a new one is started", path_.string(),
                       kept.empty() ? "(could not be moved: " + moveError + ")" : kept.string());
        }
        // a run that died in the middle of a line must not swallow this one
        if (TextFile::EndsInsideLine(path_)) line.insert(line.begin(), '\n');
    }
    std::string error;
    // An event that can't be appended is dropped, not queued. Three failures followed by a success
    // log one error and one recovery message, and only the fourth event is in the file.
    if (TextFile::Append(path_, line, error)) {
        if (writeFailing_) Log::Info("[Analytics] {} can be written again", path_.string());
        writeFailing_ = false;
        return;
    }
    // one line per outage, not one per event
    if (!writeFailing_) Log::Error("[Analytics] Events are lost until {} can be written: {}", path_.string(), error);
    writeFailing_ = true;
}

std::vector<AnalyticsEvent> LocalAnalyticsService::Events() const {
    // Memory is returned as a copy. A file is read and parsed afresh on each call, so events lost
    // to failed writes don't appear.
    if (path_.empty()) return memory_;
    return ReadFile(path_);
}

std::vector<AnalyticsEvent> LocalAnalyticsService::ReadFile(const std::filesystem::path& path) {
    std::vector<AnalyticsEvent> events;
    std::error_code ec;
    // A file that doesn't exist yet simply means no events and isn't logged. The error_code
    // overload keeps exists from throwing.
    if (!std::filesystem::exists(path, ec) && !TextFile::IsSomethingElse(path)) return events;
    std::string content, error;
    if (!TextFile::Read(path, content, error, c_MaxFileBytes)) {
        Log::Error("[Analytics] Can't read the events: {}", error);
        return events;
    }
    std::istringstream lines(content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The \r covers blank lines that end in CRLF, as getline removes only the \n.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        AnalyticsEvent event;
        std::string problem = ParseLine(line, event);
        if (problem.empty())
            events.push_back(std::move(event));
        else
            Log::Warning("[Analytics] {} line {} is skipped: {}", path.string(), number, problem);
    }
    return events;
}

}  // namespace engine
