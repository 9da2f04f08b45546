/*
 * Sends events through the AnalyticsService calls and checks them from two sides: as parsed events
 * from Events() and as raw lines of the file in a temporary directory. A fixed clock gives events
 * sent through the service one known time stamp, so whole events and lines can be compared.
 * Further tests first put a damaged or unusual file in place, then check what is read back and
 * what was logged. A LogCapture has to exist before the call whose message is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

// 2024-03-04 19:30:00.250 UTC
const auto c_Moment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1709580600250));

WallClock FixedClock() {
    return [] { return c_Moment; };
}

// std::getline adds no empty entry after a final newline, so two terminated lines give a size of
// 2. A last piece without a newline still counts as a line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The time is the text form of c_Moment. The two must change together, or comparisons with events
// sent through FixedClock() fail.
AnalyticsEvent Level(AnalyticsEventKind kind, int level, int attempt) {
    return {"2024-03-04T19:30:00.250Z", kind, level, attempt, ""};
}
AnalyticsEvent Design(std::string name) {
    return {"2024-03-04T19:30:00.250Z", AnalyticsEventKind::Design, 0, 0, std::move(name)};
}

struct Case {
    const char* what;
    std::function<void(AnalyticsService&)> send;
    AnalyticsEvent expected;
};

// The order matters: the first test reads lines[1] and lines[4] as the "level started" and
// "design" rows, so new rows belong at the end. Level and attempt differ in each level row, which
// would expose swapped arguments.
const Case c_Cases[] = {
    {"game started", [](AnalyticsService& a) { a.GameStarted(); },
     {"2024-03-04T19:30:00.250Z", AnalyticsEventKind::GameStarted, 0, 0, ""}},
    {"level started", [](AnalyticsService& a) { a.LevelStarted(1, 2); }, Level(AnalyticsEventKind::LevelStarted, 1, 2)},
    {"level failed", [](AnalyticsService& a) { a.LevelFailed(3, 11); }, Level(AnalyticsEventKind::LevelFailed, 3, 11)},
    {"level completed", [](AnalyticsService& a) { a.LevelCompleted(10, 1); },
     Level(AnalyticsEventKind::LevelCompleted, 10, 1)},
    {"design", [](AnalyticsService& a) { a.DesignEvent("RunFinished012:Level003"); }, Design("RunFinished012:Level003")},
    {"design with spaces and quotes", [](AnalyticsService& a) { a.DesignEvent("PowerUps:Showed:PowerUp_\"Water Hose\"00"); },
     Design("PowerUps:Showed:PowerUp_\"Water Hose\"00")},
};

TEST(LocalAnalyticsService, EachEventIsOneJsonLineReadableBack) {
    TempDirectory dir;
    LocalAnalyticsService analytics(dir.Path(), FixedClock());
    std::vector<AnalyticsEvent> expected;
    for (const auto& c : c_Cases) {
        c.send(analytics);
        expected.push_back(c.expected);
    }
    EXPECT_EQ(analytics.Events(), expected);

    const auto lines = Lines(ReadText(dir / LocalAnalyticsService::c_FileName));
    ASSERT_EQ(lines.size(), std::size(c_Cases));
    // Comparing the whole text fixes the key order and the keys left out: a level event has no
    // name, a design event no level or attempt.
    EXPECT_EQ(lines[1], R"({"time":"2024-03-04T19:30:00.250Z","kind":"LevelStarted","level":1,"attempt":2})");
    EXPECT_EQ(lines[4], R"({"time":"2024-03-04T19:30:00.250Z","kind":"Design","name":"RunFinished012:Level003"})");
    for (size_t i = 0; i < lines.size(); ++i) {
        // With false as the last argument the parser doesn't throw on bad text but returns a
        // discarded value, for which is_object() is false.
        auto doc = nlohmann::json::parse(lines[i], nullptr, false);
        EXPECT_TRUE(doc.is_object()) << c_Cases[i].what << ": " << lines[i];
    }
}

TEST(LocalAnalyticsService, EventsOfEarlierRunsStayInTheFile) {
    TempDirectory dir;
    // This temporary service is destroyed at the end of the statement, which stands for the end of
    // the first run. The next one must append, not truncate.
    LocalAnalyticsService(dir.Path(), FixedClock()).LevelStarted(1, 1);
    LocalAnalyticsService next(dir.Path(), FixedClock());
    next.LevelFailed(1, 1);
    EXPECT_EQ(next.Events(), (std::vector<AnalyticsEvent>{Level(AnalyticsEventKind::LevelStarted, 1, 1),
                                                          Level(AnalyticsEventKind::LevelFailed, 1, 1)}));
}

TEST(LocalAnalyticsService, WithoutSaveDirectoryEventsStayInMemory) {
    LocalAnalyticsService analytics({}, FixedClock());
    analytics.GameStarted();
    analytics.DesignEvent("Level001:WaveStarted01");
    EXPECT_TRUE(analytics.FilePath().empty());
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[1], Design("Level001:WaveStarted01"));
}

TEST(LocalAnalyticsService, NamesThatAreNotPlainTextStayOnOneLine) {
    TempDirectory dir;
    LocalAnalyticsService analytics(dir.Path(), FixedClock());
    analytics.DesignEvent("Upgrades:Purchased:Two\nLines01");
    // The literal is split because a hex escape takes in all hex digits that follow: the B of
    // Byte01 would otherwise become part of it.
    analytics.DesignEvent(std::string("Upgrades:Purchased:Bad\xff") + "Byte01");  // not UTF-8
    analytics.GameStarted();

    // The newline in the first name has to be escaped in the file; written raw, it would turn 3
    // events into 4 lines.
    EXPECT_EQ(Lines(ReadText(analytics.FilePath())).size(), 3u);
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "Upgrades:Purchased:Two\nLines01");
    EXPECT_EQ(events[1].name, "Upgrades:Purchased:Bad\xEF\xBF\xBD" "Byte01");  // the stray byte is replaced
    EXPECT_EQ(events[2].kind, AnalyticsEventKind::GameStarted);
}

TEST(LocalAnalyticsService, LineCutShortByACrashIsSkippedAndDoesNotSwallowTheNextEvent) {
    TempDirectory dir;
    const auto path = dir / LocalAnalyticsService::c_FileName;
    // The second line has no newline, so the service must end it before appending. Otherwise
    // LevelStarted would be glued to the fragment and lost with it, leaving 1 event instead of 2.
    WriteText(path, std::string(R"({"time":"2024-03-04T19:30:00.250Z","kind":"GameStarted"})") + "\n" +
                        R"({"time":"2024-03-04T19:3)");
    LocalAnalyticsService analytics(dir.Path(), FixedClock());
    analytics.LevelStarted(2, 1);

    LogCapture log;
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AnalyticsEventKind::GameStarted);
    EXPECT_EQ(events[1], Level(AnalyticsEventKind::LevelStarted, 2, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2 is skipped: it is not valid JSON")) << path;
}

TEST(LocalAnalyticsService, LinesThatAreNotEventsAreReportedByLineAndProblem) {
    struct Bad {
        std::string line;
        const char* problem;
    };
    const Bad bad[] = {
        {R"([1,2])", "it is not a JSON object"},
        // the event is whole, but the NUL and what follows it would be dropped unseen
        {std::string(R"({"time":"t","kind":"GameStarted"})") + '\0' + "x", "it is not valid JSON: a NUL byte at line 1, column 34"},
        {std::string(200, '['), "it is nested deeper than 64 levels"},
        {R"({"kind":"GameStarted"})", "\"time\" is missing or not a text"},
        {R"({"time":"t","kind":"LevelUp"})", "\"kind\" is not a known event kind"},
        {R"({"time":"t","kind":"LevelStarted","level":1})", "\"attempt\" is missing or not an integer"},
        {R"({"time":"t","kind":"LevelFailed","level":"1","attempt":1})", "\"level\" is missing or not an integer"},
        {R"({"time":"t","kind":"Design","name":3})", "\"name\" is missing or not a text"},
    };
    for (const auto& b : bad) {
        TempDirectory dir;
        const auto path = dir / LocalAnalyticsService::c_FileName;
        // The sound first line shows that a bad line costs only itself: 1 event is still returned.
        WriteText(path, std::string(R"({"time":"t","kind":"GameStarted"})") + "\n" + b.line + "\n");
        LogCapture log;
        auto events = LocalAnalyticsService::ReadFile(path);
        EXPECT_EQ(events.size(), 1u) << b.line;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path.string() + " line 2 is skipped: " + b.problem)) << b.line;
    }
}

TEST(LocalAnalyticsService, APipeInPlaceOfTheFileIsKeptAsideAndTheEventsGoToANewFile) {
    TempDirectory dir;
    const auto path = dir / LocalAnalyticsService::c_FileName;
    ASSERT_TRUE(engine::testing::MakePipe(path));
    LocalAnalyticsService analytics(dir.Path(), FixedClock());
    LogCapture log;
    analytics.GameStarted();
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string() + " is not a regular file; it was kept as"));
    EXPECT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(engine::testing::ModeOf(path), 0600u);
}

TEST(LocalAnalyticsService, UnwritableFileIsReportedOncePerOutage) {
    TempDirectory dir;
    WriteText(dir / "blocked", "");  // a file where the save folder should be
    LocalAnalyticsService analytics(dir / "blocked", FixedClock());
    LogCapture log;
    analytics.GameStarted();
    analytics.LevelStarted(1, 1);
    analytics.LevelFailed(1, 1);
    EXPECT_EQ(log.Count("[Analytics] Events are lost until"), 1u);

    std::filesystem::remove(dir / "blocked");
    analytics.LevelStarted(1, 2);
    EXPECT_TRUE(log.Contains("can be written again"));
    // Events sent during the outage are gone, not queued: of the 4 sent, just the last one is read
    // back.
    EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{Level(AnalyticsEventKind::LevelStarted, 1, 2)}));
}

TEST(WallClock, TimestampsAreUtcToTheMillisecond) {
    EXPECT_EQ(FormatUtcTimestamp(c_Moment), "2024-03-04T19:30:00.250Z");
    EXPECT_EQ(FormatUtcTimestamp(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // The 999 microseconds are cut off, not rounded: 250.999 ms stays .250.
    EXPECT_EQ(FormatUtcTimestamp(c_Moment + std::chrono::microseconds(999)), "2024-03-04T19:30:00.250Z");
}

}  // namespace
