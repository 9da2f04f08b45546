/*
 * Plays the installed game without a window and checks that the different accounts of a run agree:
 * the controller's end events, the recorder's summary, the analytics and reminders kept in the
 * save folder, and the animator's triggers. The autopilot tests load the game, attach spy and
 * recorder, hand the input to the autopilot, press play and step frames until the delayed end is
 * recorded. Two shorter tests cause one thing by hand, a hit on a fire or a press of U, and look
 * at its effects. The seed test stands apart: it builds its own engine twice and resets the state
 * shared across the process after each run, so that the two summary lines can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/Autopilot.h"
#include "content/HeadlessRun.h"
#include "content/RunRecorder.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/presentation/Animator.h"
#include "engine/platform/LocalNotificationService.h"
#include "game/LocalNotificationHelper.h"
#include "game/data/GameData.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WeaponDamageTally.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsEventKind;

// What the run controller raised, and when.
struct EndSpy {
    // Entries stay in the order the events arrive, so a normal end reads as index 0 for the
    // immediate event and index 1 for the delayed one. The time is the engine's clock at the
    // moment of the raise.
    struct Raise {
        bool delayed;
        bool success;
        double time;
    };
    std::vector<Raise> raises;

    // The lambdas hold this spy's address, so it must stay in place for as long as the controller
    // can raise. Attach it before the end is triggered, since earlier raises are not replayed into
    // the list.
    void Attach(game::GameController& controller) {
        controller.OnGameEnded.Subscribe([this](bool success) { raises.push_back({false, success, engine::Engine::Get().Time()}); });
        controller.OnGamedEndedDelayed.Subscribe(
            [this](bool success) { raises.push_back({true, success, engine::Engine::Get().Time()}); });
    }
};

// Reads the file from disk again on each call and drops the events of other kinds. What remains
// keeps its order in the file, so index 0 is the earliest written event of that kind.
std::vector<AnalyticsEvent> EventsOf(const std::filesystem::path& save, AnalyticsEventKind kind) {
    std::vector<AnalyticsEvent> events =
        engine::LocalAnalyticsService::ReadFile(save / engine::LocalAnalyticsService::c_FileName);
    std::erase_if(events, [kind](const AnalyticsEvent& e) { return e.kind != kind; });
    return events;
}

// Compares the whole name, so a test has to spell out the level and wave numbers exactly; a prefix
// finds nothing.
bool HasDesignEvent(const std::filesystem::path& save, const std::string& name) {
    auto events = EventsOf(save, AnalyticsEventKind::Design);
    return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

class HeadlessRunTest : public ContentFixture {};

// Without its water nothing is put out: the autopilot only runs, and its run ends in a defeat.
TEST_F(HeadlessRunTest, WithoutTheHoseTheAutopilotsRunEndsInADefeatAndTheDelayedDefeatFollows) {
    LoadGame();
    Disarm();
    EndSpy spy;
    spy.Attach(*controller());
    content::RunRecorder recorder(scene());
    // The input provider captures the shared pointer by value and so keeps the autopilot alive
    // until the provider is replaced.
    auto autopilot = std::make_shared<content::Autopilot>(scene());
    engine.GetInput().SetProvider([autopilot](engine::InputFeed& feed) { autopilot->Write(feed); });
    PressPlay();
    // Capturing starts after loading and pressing play, so the check on Troubles judges what is
    // logged while the run is stepped.
    engine::LogCapture log;
    // 60 * 300 is 18000 frames, the five minutes named in the message below. The bound keeps a run
    // that does not end from hanging the test; a normal run leaves the loop as soon as the delayed
    // event is recorded.
    for (int frame = 0; frame < 60 * 300 && !recorder.EndedDelayed(); ++frame) engine.RunFrame(c_Frame);
    engine.GetInput().SetProvider({});

    ASSERT_TRUE(recorder.EndedDelayed()) << "the run did not end within five minutes";
    // Exactly two raises, checked with ASSERT because the lines below index both entries.
    ASSERT_EQ(spy.raises.size(), 2u);
    EXPECT_FALSE(spy.raises[0].delayed);
    EXPECT_FALSE(spy.raises[0].success);
    EXPECT_TRUE(spy.raises[1].delayed);
    EXPECT_FALSE(spy.raises[1].success);
    // A delay can only run out on a frame, so the gap may miss the constant by up to one frame.
    // The extra one percent leaves room for rounding in the time values.
    EXPECT_NEAR(spy.raises[1].time - spy.raises[0].time, game::GameController::c_GameOverDelay, c_Frame * 1.01);
    EXPECT_TRUE(life()->IsDead());
    auto* animator = player()->GetGameObject().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The whole history is compared, so a repeated trigger or a stray one before the death fails
    // the test too.
    EXPECT_EQ(animator->TriggerHistory(), std::vector<std::string>{"Dead"});
    EXPECT_TRUE(Troubles(log).empty()) << testing::PrintToString(Troubles(log));

    const content::RunSummary summary = recorder.Summary();
    EXPECT_EQ(summary.result, content::RunSummary::Result::Defeat);
    EXPECT_EQ(summary.stage, 1);
    // a player who only runs lasts a while on the first stage, through a few waves
    EXPECT_GT(summary.runTime, 20.0f);
    EXPECT_GE(summary.waves, 3);

    auto started = EventsOf(save.Path(), AnalyticsEventKind::LevelStarted);
    auto failed = EventsOf(save.Path(), AnalyticsEventKind::LevelFailed);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, 1);
    EXPECT_EQ(started[0].attempt, 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].level, 1);
    EXPECT_EQ(failed[0].attempt, 1);
    EXPECT_TRUE(EventsOf(save.Path(), AnalyticsEventKind::LevelCompleted).empty());
    EXPECT_TRUE(HasDesignEvent(save.Path(), "Level001:WaveStarted01"));
    EXPECT_TRUE(HasDesignEvent(save.Path(), "RunFinished001:Level001"));

    // This service is created here on the same save folder, so the reminders it lists are the ones
    // the run stored there.
    engine::LocalNotificationService notifications(save.Path());
    std::vector<engine::ScheduledNotification> reminders = notifications.All();
    ASSERT_EQ(reminders.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        // The list is expected in id order: position 0 holds id 0, and so on up to 2.
        EXPECT_EQ(reminders[id].id, id);
        EXPECT_EQ(notifications.GetStatus(id), engine::NotificationStatus::Scheduled);
        EXPECT_EQ(reminders[id].notification.title, game::LocalNotificationHelper::c_Title);
    }
}

// The armed run as the runner plays it: monsters die, levels are gained and the run ends once,
// whichever way it ends. Once the schedule is done every monster the water kills after the end
// asks for a victory again; the first end stands.
TEST_F(HeadlessRunTest, TheArmedAutopilotsRunEndsOnceWithItsDelayedEvent) {
    LoadGame();
    EndSpy spy;
    spy.Attach(*controller());
    content::RunRecorder recorder(scene());
    auto autopilot = std::make_shared<content::Autopilot>(scene());
    engine.GetInput().SetProvider([autopilot](engine::InputFeed& feed) { autopilot->Write(feed); });
    PressPlay();
    for (int frame = 0; frame < 60 * 300 && !recorder.EndedDelayed(); ++frame) engine.RunFrame(c_Frame);
    RunFor(3.0f);  // the water may still reach monsters
    engine.GetInput().SetProvider({});

    ASSERT_TRUE(recorder.EndedDelayed()) << "the run did not end within five minutes";
    // Counted after the extra three seconds, so a second end caused by a late kill would show up
    // as a third or fourth entry.
    ASSERT_EQ(spy.raises.size(), 2u);
    // The test does not fix the outcome. The first raise decides it, and the expected delay,
    // analytics kind and summary result below all follow from this one value.
    const bool won = spy.raises[0].success;
    EXPECT_FALSE(spy.raises[0].delayed);
    EXPECT_TRUE(spy.raises[1].delayed);
    EXPECT_EQ(spy.raises[1].success, won);
    EXPECT_NEAR(spy.raises[1].time - spy.raises[0].time,
                won ? game::GameController::c_WinDelay : game::GameController::c_GameOverDelay, c_Frame * 1.01);
    EXPECT_EQ(EventsOf(save.Path(), won ? AnalyticsEventKind::LevelCompleted : AnalyticsEventKind::LevelFailed).size(), 1u);
    EXPECT_TRUE(EventsOf(save.Path(), won ? AnalyticsEventKind::LevelFailed : AnalyticsEventKind::LevelCompleted).empty());

    const content::RunSummary summary = recorder.Summary();
    EXPECT_EQ(summary.result, won ? content::RunSummary::Result::Victory : content::RunSummary::Result::Defeat);
    EXPECT_GT(summary.kills, 0) << summary.ToLine();
    EXPECT_GE(summary.level, 3) << summary.ToLine();
    // the total is every weapon's damage summed, the buildings' fires included
    double weapons = 0.0;
    for (const content::RunSummary::Weapon& weapon : summary.weapons) weapons += weapon.damage;
    // Half a point of tolerance absorbs the rounding gathered over a whole run of hits; the single
    // hit in the next test is held to 1e-3.
    EXPECT_NEAR(summary.damage, weapons, 0.5) << summary.ToLine();
}

// A building's fire is never placed by the spawner, yet the water that hits it counts.
TEST_F(HeadlessRunTest, AHitOnABuildingsFireCountsInTheRunsDamageAsInItsWeapons) {
    LoadGame();
    content::RunRecorder recorder(scene());
    PressPlay();
    RunFor(1.1f);
    // A start time above zero shows that the run has really begun, which pressing play alone does
    // not.
    ASSERT_GT(controller()->StartTime(), 0.0f);
    game::EnemyBuildingFire* fire = nullptr;
    // The walk cannot be left early, so the test on fire keeps the first match. Dead or inactive
    // fires are passed over because the hit needs a target that can still take damage.
    scene().ForEachComponent<game::EnemyBuildingFire>([&fire](game::EnemyBuildingFire& candidate) {
        if (!fire && !candidate.IsDead() && candidate.GetGameObject().ActiveInHierarchy()) fire = &candidate;
    });
    ASSERT_NE(fire, nullptr) << "stage 1 has a burning building";
    auto* tally = container().TryResolve<game::WeaponDamageTally>();
    ASSERT_NE(tally, nullptr);
    game::UpgradeDataBase* hose = installed.data->game.weapons.waterHose;
    // No frame is stepped between the two summaries, so the hit below is the one thing that can
    // make them differ.
    const content::RunSummary before = recorder.Summary();

    // Half of the remaining life is asked for, but the checks compare with LastDamageTaken, the
    // amount the fire really took, which need not be the amount asked for.
    game::WeaponDamageTally::Hit(tally, hose, fire, fire->Life() * 0.5f);

    const content::RunSummary after = recorder.Summary();
    EXPECT_GT(fire->LastDamageTaken(), 0.0f);
    EXPECT_NEAR(after.damage - before.damage, fire->LastDamageTaken(), 1e-3);
    double weapons = 0.0;
    for (const content::RunSummary::Weapon& weapon : after.weapons) weapons += weapon.damage;
    // Damage the tally has not assigned to a weapon is missing from the weapons' sum, so it is
    // added back before comparing with the total.
    EXPECT_NEAR(after.damage, weapons + tally->UnclaimedDamage(), 1e-2) << after.ToLine();
}

TEST_F(HeadlessRunTest, UEndsTheRunAsAVictoryAndTheDelayedVictoryComesTwoSecondsLater) {
    StartRun();
    EndSpy spy;
    spy.Attach(*controller());
    engine.GetInput().Feed().PressKey(engine::Key::U);
    // A frame has to run between press and release, or the game would not see the key down.
    Frames(1);
    engine.GetInput().Feed().ReleaseKey(engine::Key::U);
    ASSERT_EQ(spy.raises.size(), 1u);
    EXPECT_TRUE(spy.raises[0].success);
    // The two waits bracket the two-second delay: after 1.9 s the delayed event must still be
    // missing, after 2.05 s in total it must be there.
    RunFor(1.9f);
    EXPECT_EQ(spy.raises.size(), 1u);
    RunFor(0.15f);
    ASSERT_EQ(spy.raises.size(), 2u);
    EXPECT_TRUE(spy.raises[1].delayed);
    EXPECT_TRUE(spy.raises[1].success);
    EXPECT_EQ(EventsOf(save.Path(), AnalyticsEventKind::LevelCompleted).size(), 1u);
    EXPECT_TRUE(EventsOf(save.Path(), AnalyticsEventKind::LevelFailed).empty());
    auto* animator = player()->GetGameObject().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->TriggerHistory(), std::vector<std::string>{"Victory"});
}

TEST(HeadlessRunSeedTest, TheSameSeedGivesTheSameSummary) {
    auto play = [](uint64_t seed) {
        // Declared outside the inner block so that the folder outlives the engine that writes into
        // it. The line is copied out as text for the same reason: it must survive the engine.
        douse_test::ScratchDirectory save;
        std::string line;
        {
            engine::Engine engine(ConfigFor(save.Path(), seed));
            // The pools are static and not owned by the engine. They are emptied before the
            // content is installed and again once the engine is gone, so objects pooled in one run
            // cannot reach the next.
            game::ObjectPoolingSystem::Clear();
            content::ContentInstallResult installed = content::GameContent::Install(engine, DOUSE_ASSETS_DIR);
            EXPECT_TRUE(installed.Ok()) << installed.Message();
            content::HeadlessRunOptions options;
            // 1500 frames, or 25 seconds at sixty frames a second: long enough for the third wave
            // that is checked below.
            options.frames = 60 * 25;
            line = content::HeadlessRun::Play(engine, options).ToLine();
        }
        game::ObjectPoolingSystem::Clear();
        engine::Physics::ResetLayerCollisions();
        engine::PlatformServices::Reset();
        // a new application: the buttons' shared cooldown and the services' start-up begin afresh
        engine::ProcessState::ResetAll();
        return line;
    };
    const std::string first = play(7);
    const std::string second = play(7);
    EXPECT_EQ(first, second);
    // Two lines would also match if nothing had been played, so these searches prove that the run
    // got somewhere. The spaces around the field keep waves=3 from matching waves=30.
    EXPECT_NE(first.find("stage=1 "), std::string::npos) << first;
    EXPECT_NE(first.find(" waves=3 "), std::string::npos) << first;
}

}  // namespace
}  // namespace contenttest
