/*
 * Drives a whole run through GameController in the fixture's small scene: load, start, end by
 * victory or defeat, and the delayed end event. The tests read the outcome from event spies, the
 * pause flag, the saved counters and the recorded analytics events. Enemies leave through the
 * spawner, and the controller decides from that whether the run is won, while a defeat comes from
 * the player's death event. One test stands apart with an engine of its own and a real save
 * directory, where it counts how often the settings file is replaced.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/data/StageCollectionData.h"
#include "tests/game/core/RunSceneFixture.h"
#include "tests/game/data/ScratchDirectory.h"

namespace runtest {
namespace {

using engine::AnalyticsEventKind;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GameControllerTest : public RunSceneFixture {};

// Only loads and never starts, so this is the state behind the menu: paused, with the reminders in
// place after one frame.
TEST_F(GameControllerTest, SceneLoadPausesTheGameAndSchedulesTheReminders) {
    Load();
    EXPECT_TRUE(paused->Value());
    Frames(1);
    EXPECT_EQ(notificationService->All().size(), 3u);
    // before the first start the run's time is the engine's time
    EXPECT_FLOAT_EQ(controller->StartTime(), 0.0f);
    // Start time is still 0, so the time since the start and the engine's time are the same
    // number.
    EXPECT_FLOAT_EQ(controller->RealGameTime(), engine::Time::Now());
    EXPECT_EQ(events->started.Count(), 0u);
}

// The pool is reached through static calls and so is not bound to one scene. A dead enemy left in
// it across a reload would belong to a scene that is gone.
TEST_F(GameControllerTest, SceneLoadEmptiesThePoolOfAnEarlierScene) {
    Load();
    Frames(1);
    game::EnemyBase* enemy = spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false);
    ASSERT_NE(enemy, nullptr);
    // The cast holds because the fixture's "Firespire" template carries a TestEnemy. After the
    // reload below, the pointer must not be used any more.
    static_cast<TestEnemy*>(enemy)->Kill();
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Firespire"), 1u);
    engine.ReloadActiveScene();
    Frames(1);
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Firespire"), 0u);
}

// Follows one start through everything it touches: pause flag, start event, both attempt counters,
// start time, spawner and analytics.
TEST_F(GameControllerTest, FirstStartOfAFreshInstallCountsTheAttemptAndSendsLevelStarted) {
    LoadAndStart();
    EXPECT_FALSE(paused->Value());
    EXPECT_EQ(events->started.Count(), 1u);
    EXPECT_EQ(totalAttempts->Value(), 1);
    EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(0), 1);
    EXPECT_FLOAT_EQ(controller->StartTime(), engine::Time::Now());
    // No waves are set in this test, so the schedule may already be through when the start
    // returns; either state shows that it was begun.
    EXPECT_TRUE(spawner->SpawnTask.IsRunning() || spawner->SpawnFinished());

    auto started = EventsOfKind(AnalyticsEventKind::LevelStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, 1);
    EXPECT_EQ(started[0].attempt, 1);
}

// Stored stages count from 0 and reported levels from 1. The third case stores stage 9 with 4
// earlier attempts, so the start reports level 10 and attempt 5.
TEST_F(GameControllerTest, LevelStartedCarriesTheStageFromOneAndTheAttemptsOfThatStage) {
    struct Case {
        int storedStage;
        int earlierAttempts;
        int expectedLevel;
        int expectedAttempt;
    };
    const Case cases[] = {{0, 1, 1, 2}, {2, 0, 3, 1}, {9, 4, 10, 5}};
    Load();
    for (const Case& c : cases) {
        // Clearing comes before the stage is set, or it would wipe the number just stored. It also
        // removes the attempts left by the case before.
        engine::Settings::Current().DeleteAll();
        stageNumber->SetValue(c.storedStage);
        for (int i = 0; i < c.earlierAttempts; ++i) game::StageCollectionData::AddAttemptsForStage(c.storedStage);
        engine.ReloadActiveScene();
        Frames(1);
        controller->StartGame();
        // The analytics service lives through the reloads and keeps the events of earlier cases,
        // so only the last one belongs to this start.
        auto started = EventsOfKind(AnalyticsEventKind::LevelStarted);
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back().level, c.expectedLevel) << "stage " << c.storedStage;
        EXPECT_EQ(started.back().attempt, c.expectedAttempt) << "stage " << c.storedStage;
        EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(c.storedStage), c.earlierAttempts + 1);
    }
}

// Adding one to the largest int would overflow, which is undefined for signed numbers in C++. The
// start must leave both counters at the limit and still report the attempt.
TEST_F(GameControllerTest, CountersAtTheLargestIntStayThereAtAStart) {
    constexpr int max = std::numeric_limits<int>::max();
    totalAttempts->SetValue(max);
    // The stage's counter is written straight under its settings key, as counting up to the limit
    // through AddAttemptsForStage would take forever.
    engine::Settings::Current().SetInt(game::StageCollectionData::AttemptsKey(0), max);
    LoadAndStart();
    EXPECT_EQ(totalAttempts->Value(), max);
    EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(0), max);
    auto started = EventsOfKind(AnalyticsEventKind::LevelStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].attempt, max);
}

TEST_F(GameControllerTest, AStoredStageNumberNoPlayReachesPlaysAndReportsTheStageItWrapsTo) {
    // the fixture's spawner plays one stage of its own: every such number wraps to stage 0
    for (int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1}) {
        SCOPED_TRACE(stored);
        // Empties the attempts of the previous number, so that the count for stage 0 is 1 again
        // after each start.
        engine::Settings::Current().DeleteAll();
        stageNumber->SetValue(stored);
        Load();
        Frames(1);
        controller->StartGame();
        // Ending the run too shows that start and end report the same wrapped stage, level 1,
        // rather than one of them using the raw number.
        controller->EndGame(false);
        EXPECT_EQ(controller->StageNumber(), 0);
        EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(0), 1);
        EXPECT_EQ(EventsOfKind(AnalyticsEventKind::LevelStarted).back().level, 1);
        EXPECT_EQ(EventsOfKind(AnalyticsEventKind::LevelFailed).back().level, 1);
        EXPECT_EQ(stageNumber->Value(), stored) << "the stored number is left as it is";
    }
}

// Saves that replace settings.json in `dir`, counted by the operating system as they happen.
class SettingsFileReplacements {
public:
    // Non-blocking, so that a read from an empty queue returns at once with an error instead of
    // hanging the test. The descriptor belongs to this object and is closed with it.
    explicit SettingsFileReplacements(const std::filesystem::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SettingsFileReplacements() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Watching() const { return fd_ >= 0; }

    // Drains what the system has queued and adds it to the running total, so a second call returns
    // earlier replacements as well as new ones.
    int CountSoFar() {
        // The kernel writes event records into this buffer, and they are read in place as structs,
        // hence the alignment.
        alignas(inotify_event) char buffer[4096];
        // One read can return several records, and more may wait after it. The loop ends when read
        // gives 0 or an error, which for an empty queue is the normal case.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // an atomic save renames its temporary file over the old one
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "settings.json") ++count_;
                // Records vary in length: the fixed header is followed by len bytes of padded
                // name. Stepping by the header size alone would land inside the name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    int fd_;
    int count_ = 0;
};

// Both attempt counters go to the disk in one write: with two, a kill between them would make
// them disagree for good.
TEST(GameControllerSaveTest, TheTwoAttemptCountersGoToTheDiskInOneWrite) {
    douse_test::ScratchDirectory dir;
    engine::EngineConfig config;
    // A real directory is needed here, as the test watches the file and later reads it back.
    config.saveDirectory = dir.Path();
    engine::Engine engine(config);
    engine::PlatformServices::SetAnalytics(std::make_unique<engine::LocalAnalyticsService>(""));
    engine::PlatformServices::SetNotifications(std::make_unique<engine::LocalNotificationService>(""));
    auto& total = engine.Assets().Create<game::IntSaveVariable>("TotalAttempts");
    auto& stage = engine.Assets().Create<game::IntSaveVariable>("CurrentStageNumber");
    game::GameController* controller = nullptr;
    engine.RegisterScene(0, "Game", [&](engine::Scene& scene) {
        controller = &scene.CreateObject("GameController").AddComponent<game::GameController>();
        controller->m_TotalAttempts = &total;
        controller->m_CurrentStageNumber = &stage;
    });
    engine::LogCapture quiet;  // the missing spawner, zoom and pause flag are reported
    engine.LoadScene(0);
    engine.RunFrames(1, c_Frame);

    // Watching starts after the load and the first frame, so saves made by those are not counted
    // as part of the start.
    SettingsFileReplacements saves(dir.Path());
    ASSERT_TRUE(saves.Watching());
    controller->StartGame();
    EXPECT_EQ(saves.CountSoFar(), 1);

    // A second Settings object reads the file itself, so values that had only reached the running
    // engine's memory would not be found.
    engine::Settings onDisk(dir.Path());  // what a restarted game reads once the start returned
    EXPECT_EQ(onDisk.GetInt("ATTEMPTS_KEY_LEVEL0"), 1);
    EXPECT_EQ(onDisk.GetInt("TotalAttempts"), 1);
    engine::PlatformServices::Reset();
}

// A run can be ended from the menu with no start before it. The run count in the design event is
// then 0, while the stage is still reported from one: "RunFinished000:Level001".
TEST_F(GameControllerTest, KeyUInTheMenuEndsTheRunAsAVictoryWithoutAStart) {
    Load();
    Frames(1);
    engine.GetInput().Feed().PressKey(engine::Key::U);
    Frames(1);
    engine.GetInput().Feed().ReleaseKey(engine::Key::U);
    EXPECT_EQ(events->started.Count(), 0u);
    ASSERT_EQ(events->ended.Values<0>(), std::vector<bool>{true});
    EXPECT_TRUE(paused->Value());
    EXPECT_EQ(EventsOfKind(AnalyticsEventKind::LevelCompleted).size(), 1u);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"RunFinished000:Level001"});
    // held down, the key does not end the run again
    Frames(10);
    EXPECT_EQ(events->ended.Count(), 1u);
}

// Checks each delay from both sides with a margin of 0.05 seconds. For a victory nothing may be
// heard after 1.95 seconds, and the event must have come by 2.05; for a defeat the two times are
// 1.45 and 1.55.
TEST_F(GameControllerTest, TheDelayedEndEventComesAfterTwoSecondsForAVictoryAndOneAndAHalfForADefeat) {
    struct Case {
        bool success;
        float delay;
    };
    for (const Case c : {Case{true, 2.0f}, Case{false, 1.5f}}) {
        LoadAndStart();  // a new scene, watched afresh
        if (c.success)
            controller->EndGame(true);
        else
            playerLife->OnDied.Raise();
        // The immediate end event is raised within the call itself; no frame runs between the end
        // and this check.
        ASSERT_EQ(events->ended.Values<0>(), std::vector<bool>{c.success});
        EXPECT_TRUE(paused->Value());
        RunFor(c.delay - 0.05f);
        EXPECT_FALSE(events->endedDelayed.Heard()) << "success " << c.success;
        RunFor(0.1f);
        EXPECT_EQ(events->endedDelayed.Values<0>(), std::vector<bool>{c.success}) << "success " << c.success;
    }
}

// Stored stage 2 is level 3. After one start the run count is 1, which the design event writes
// with three digits, as it does the level.
TEST_F(GameControllerTest, TheEndSendsItsResultAndTheRunCountToAnalytics) {
    stageNumber->SetValue(2);
    LoadAndStart();
    // Raising the death event directly stands for a player who died, without any enemy or damage
    // in the scene.
    playerLife->OnDied.Raise();
    auto failed = EventsOfKind(AnalyticsEventKind::LevelFailed);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].level, 3);
    EXPECT_EQ(failed[0].attempt, 1);
    EXPECT_TRUE(EventsOfKind(AnalyticsEventKind::LevelCompleted).empty());
    EXPECT_EQ(DesignEvents().back(), "RunFinished001:Level003");
}

// The field of view falls from the fixture's 60 to 0.3 of it, 18 degrees, within the first second.
// The end has paused the game by then, so zoom and delay must both run on time that the pause does
// not stop.
TEST_F(GameControllerTest, TheEndZoomsTheCameraInAndThePauseDoesNotHoldTheDelay) {
    LoadAndStart();
    controller->EndGame(true);
    RunFor(1.0f);
    EXPECT_NEAR(camera->FieldOfView(), 0.3f * 60.0f, 0.01f);
    // Together with the first second this makes 2.1, just past the victory delay of 2.
    RunFor(1.1f);
    EXPECT_EQ(events->endedDelayed.Count(), 1u);
}

// A finished schedule alone decides nothing; the check is made when an enemy leaves. The first
// departure is enough, although the second enemy is still in the game.
TEST_F(GameControllerTest, VictoryIsDecidedWhenAnEnemyLeavesAfterTheScheduleFinished) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 2}})};
    LoadAndStart();
    // The wave is due at time 0, and 0.3 seconds are enough for its enemies to appear; the asserts
    // below make sure of it.
    RunFor(0.3f);
    ASSERT_TRUE(spawner->SpawnFinished());
    ASSERT_EQ(Enemies().size(), 2u);
    // the schedule has finished, but nothing ends until an enemy leaves
    RunFor(1.0f);
    EXPECT_FALSE(events->ended.Heard());
    Enemies()[0]->Vanish();  // leaving without a kill counts too
    EXPECT_EQ(events->ended.Values<0>(), std::vector<bool>{true});
}

// An empty wave finishes the schedule but brings no enemy that could leave, so the moment of
// decision does not come and the run stays open and unpaused.
TEST_F(GameControllerTest, AScheduleThatFinishesWithNoEnemyLeftKeepsTheRunGoing) {
    data->m_SpawnInfos = {Wave(0.0f, {})};
    LoadAndStart();
    RunFor(3.0f);
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_FALSE(events->ended.Heard());
    EXPECT_FALSE(paused->Value());
}

// With the schedule finished, the death of an ordinary enemy would end the run. While a boss lives
// it does not, and the boss's own death then does.
TEST_F(GameControllerTest, ABossAliveHoldsTheRunAndItsOwnDeathEndsItAsAVictory) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire_Boss, 1}, {EnemyName::Firespire, 1}})};
    LoadAndStart();
    RunFor(0.3f);
    ASSERT_TRUE(spawner->SpawnFinished());
    ASSERT_EQ(spawner->BossesInGameCount(), 1);
    TestEnemy* boss = nullptr;
    TestEnemy* minion = nullptr;
    // The conditional picks which of the two pointers is assigned, so the test does not depend on
    // the order in which the enemies appeared.
    for (TestEnemy* enemy : Enemies()) (enemy->IsBoss() ? boss : minion) = enemy;
    ASSERT_TRUE(boss && minion);
    minion->Kill();
    EXPECT_FALSE(events->ended.Heard());
    boss->Kill();
    EXPECT_EQ(events->ended.Values<0>(), std::vector<bool>{true});
}

// Both ways of leaving are tried after the defeat, since either would count as a victory in a run
// that is still open.
TEST_F(GameControllerTest, AnEnemyLeavingAfterADefeatLeavesTheRunADefeat) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 2}})};
    LoadAndStart();
    RunFor(0.3f);
    ASSERT_TRUE(spawner->SpawnFinished());
    playerLife->OnDied.Raise();
    Enemies()[0]->Kill();
    // Enemies() is read anew for each call, so index 0 now means the one that is left.
    Enemies()[0]->Vanish();
    EXPECT_EQ(events->ended.Values<0>(), std::vector<bool>{false});
    // Longer than both end delays, so a victory wrongly scheduled by the departures would have
    // been heard as well.
    RunFor(2.1f);
    EXPECT_EQ(events->endedDelayed.Values<0>(), std::vector<bool>{false});
    EXPECT_TRUE(controller->HasEnded());
    EXPECT_EQ(EventsOfKind(AnalyticsEventKind::LevelFailed).size(), 1u);
    EXPECT_TRUE(EventsOfKind(AnalyticsEventKind::LevelCompleted).empty());
}

// The first kill wins the run with two enemies left. Their departures must not repeat the event,
// the delayed event, the analytics level event or the design event.
TEST_F(GameControllerTest, EnemiesLeavingAfterAVictoryEndNothingMore) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 3}})};
    LoadAndStart();
    RunFor(0.3f);
    Enemies()[0]->Kill();
    ASSERT_EQ(events->ended.Values<0>(), std::vector<bool>{true});
    Enemies()[0]->Kill();
    Enemies()[0]->Vanish();
    RunFor(2.1f);
    EXPECT_EQ(events->ended.Count(), 1u);
    EXPECT_EQ(events->endedDelayed.Values<0>(), std::vector<bool>{true});
    EXPECT_EQ(EventsOfKind(AnalyticsEventKind::LevelCompleted).size(), 1u);
    const std::vector<std::string> design = DesignEvents();
    // Other design events may be in the list, so only those whose name begins with "RunFinished"
    // are counted.
    EXPECT_EQ(std::count_if(design.begin(), design.end(), [](const std::string& name) { return name.starts_with("RunFinished"); }), 1)
        << testing::PrintToString(design);
}

// Two starts followed by a single death must give one end; what the first start set up may not act
// a second time.
TEST_F(GameControllerTest, ASecondStartDoesNotEndTheRunTwicePerDeparture) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}})};
    LoadAndStart();
    RunFor(0.3f);
    controller->StartGame();
    Enemies()[0]->Kill();
    EXPECT_EQ(events->ended.Count(), 1u);
}

// The first result stands: the later calls ask for a victory, yet both end events carry false.
TEST_F(GameControllerTest, ARunEndedAgainKeepsItsFirstEndAndAMissingZoomIsReportedOnce) {
    LoadAndStart();
    // Taken away only after the start, so the message can come from the end alone. The capture
    // begins later still and holds nothing from the load.
    controller->m_CameraZoom = nullptr;
    engine::LogCapture log;
    controller->EndGame(false);
    controller->EndGame(true);
    controller->EndGame(true);
    EXPECT_EQ(log.Count("[GameController] GameController has no m_CameraZoom; no zoom at the end"), 1u);
    EXPECT_EQ(events->ended.Values<0>(), std::vector<bool>{false}) << "the end runs on without the zoom, once";
    RunFor(2.1f);
    EXPECT_EQ(events->endedDelayed.Values<0>(), std::vector<bool>{false});
}

}  // namespace
}  // namespace runtest
