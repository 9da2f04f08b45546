/*
 * Runs the game scene in small steps of time and checks the spawner: when waves launch, where
 * enemies are placed, how they are counted and capped, and what the labels show. A test sets its
 * waves and flags before loading the scene, then starts the game or places enemies by hand. Time
 * moves on through Frames, RunFor or the engine's own RunFrames, and the results are read from the
 * spawner, the event counters and the labels. Timed checks stop a little before and a little after
 * the moment something is due, since changes come only with a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/core/RunSceneFixture.h"

namespace runtest {
namespace {

class SpawnControllerTest : public RunSceneFixture {
protected:
    // Leaves out y, so a difference in height doesn't count as distance.
    float FlatDistance(engine::vec3 a, engine::vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

    // The amount is added to a factor that starts at 1, so HpBonus(0.5f) takes hpBonus to 1.5.
    game::BonusInfo HpBonus(float amount) {
        game::BonusInfo bonus;
        bonus.m_Bonus = hpBonus;
        bonus.m_Amount = amount;
        return bonus;
    }

    // Fills the field with forced placements up to `count` enemies.
    void FillField(int count) {
        game::EnemyBase* enemy = Template("Firespire");
        while (spawner->EnemiesInGameCount() < count) ASSERT_NE(spawner->SpawnEnemy(enemy, engine::vec3(5, 0, 5), true), nullptr);
    }
};

TEST_F(SpawnControllerTest, SceneStartResetsTheFactorsBuildsTheSceneryAndHidesThePanel) {
    Load();
    Frames(1);
    EXPECT_FLOAT_EQ(hpBonus->Value(), 1.0f);
    EXPECT_FLOAT_EQ(movementBonus->Value(), 1.0f);
    EXPECT_FLOAT_EQ(damageBonus->Value(), 1.0f);
    EXPECT_NE(engine.ActiveScene()->Find("TestScenery(Clone)"), nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    // The checks above see what loading and one frame do by themselves; the panel must wait for
    // this call.
    controller->StartGame();
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(SpawnControllerTest, TimedWavesComeOnTimeAndTheirEnemiesArriveATenthOfASecondApart) {
    // Three enemies at a tenth of a second each: they are due at about 0.5, 0.6 and 0.7 s, the
    // boss among them.
    data->m_SpawnInfos = {Wave(0.5f, {{EnemyName::Firespire, 2}, {EnemyName::Firespire_Boss, 1}}, {HpBonus(0.5f)}),
                          Wave(3.0f, {{EnemyName::Firespire, 1}})};
    LoadAndStart();
    RunFor(0.45f);
    EXPECT_EQ(spawner->Wave(), 0);
    EXPECT_EQ(events->spawned.Count(), 0u);
    // Takes the time from 0.45 to 0.55 s, past the launch at 0.5. The first enemy comes with the
    // launch itself, the others follow one by one.
    RunFor(0.1f);
    EXPECT_EQ(spawner->Wave(), 1);
    EXPECT_EQ(waveLabel->Text(), "Wave 1");
    EXPECT_FLOAT_EQ(hpBonus->Value(), 1.5f);
    EXPECT_EQ(events->spawned.Count(), 1u);
    RunFor(0.1f);
    EXPECT_EQ(events->spawned.Count(), 2u);
    RunFor(0.1f);
    EXPECT_EQ(events->spawned.Count(), 3u);
    EXPECT_EQ(spawner->BossesInGameCount(), 1);
    // Time enough for five more placements, yet the wave has no more than its three.
    RunFor(0.5f);
    EXPECT_EQ(events->spawned.Count(), 3u);
    EXPECT_FALSE(spawner->SpawnFinished());

    // enemies stand in the field, so the second wave keeps its time: 3 s after the first
    RunFor(2.1f);
    EXPECT_EQ(spawner->Wave(), 1);
    // 3.35 s have run so far, short of 0.5 + 3.0; this step goes to 3.65.
    RunFor(0.3f);
    EXPECT_EQ(spawner->Wave(), 2);
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_EQ(events->finishSpawn.Count(), 1u);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Level001:WaveStarted01", "Level001:WaveStarted02"}));
    EXPECT_NEAR(spawner->GameTime(), 3.5f, 2 * c_Frame);
}

TEST_F(SpawnControllerTest, AWaveComesEarlyAfterMoreThanASecondWithoutEnemies) {
    data->m_SpawnInfos = {Wave(10.0f, {{EnemyName::Firespire, 1}}), Wave(10.0f, {{EnemyName::Firespire, 1}})};
    Load();
    std::vector<float> clockAtPlacement;
    // Subscribed before StartGame, so the first placement is recorded too. Each entry is the
    // schedule clock at the moment an enemy appears.
    spawner->OnAnyEnemySpawned.Subscribe([&](game::EnemyBase*) { clockAtPlacement.push_back(spawner->GameTime()); });
    Frames(1);
    controller->StartGame();
    // Still under one second without enemies; the next 0.1 s passes that limit, long before the
    // wave's own 10 s.
    RunFor(0.95f);
    EXPECT_EQ(spawner->Wave(), 0);
    RunFor(0.1f);
    EXPECT_EQ(spawner->Wave(), 1);
    // the skipped time is not added to the clock
    ASSERT_EQ(clockAtPlacement.size(), 1u);
    EXPECT_NEAR(clockAtPlacement[0], 1.0f, 2 * c_Frame);
    // with an enemy in the field the next wave waits its whole time
    RunFor(9.8f);
    EXPECT_EQ(spawner->Wave(), 1);
    // The second wait began at about 1 s and ends at about 11. The steps reach 10.85 s before this
    // one and 11.15 s after it.
    RunFor(0.3f);
    EXPECT_EQ(spawner->Wave(), 2);
    ASSERT_EQ(clockAtPlacement.size(), 2u);
    EXPECT_NEAR(clockAtPlacement[1], 11.0f, 3 * c_Frame);
    // The waits add up to 20 s, while the clock stands near 11 because the skipped 9 s never went
    // into it.
    EXPECT_LT(spawner->GameTime(), spawner->TotalStageTime());
}

TEST_F(SpawnControllerTest, TimeWithoutEnemiesAddsUpOverTheWholeWait) {
    // The first wave launches at once and places nobody, so the field is empty from the start.
    data->m_SpawnInfos = {Wave(0.0f, {}), Wave(10.0f, {})};
    LoadAndStart();
    RunFor(0.6f);  // 0.6 s empty
    game::EnemyBase* enemy = spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false);
    RunFor(2.0f);  // enemies present: nothing adds up
    EXPECT_EQ(spawner->Wave(), 1);
    static_cast<TestEnemy*>(enemy)->Kill();
    // If the enemy had reset the count, 0.5 s after the kill would not be enough for the wave. It
    // comes because 0.6 + 0.3 + 0.2 passes one second.
    RunFor(0.3f);  // 0.9 s empty in total
    EXPECT_EQ(spawner->Wave(), 1);
    RunFor(0.2f);  // past 1 s
    EXPECT_EQ(spawner->Wave(), 2);
}

TEST_F(SpawnControllerTest, AWaveWithNoWaitLaunchesInTheSameFrameAsThePreviousOne) {
    // A negative wait counts as no wait, like zero.
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}}), Wave(0.0f, {{EnemyName::Firespire, 1}}),
                          Wave(-1.0f, {{EnemyName::Firespire, 1}})};
    LoadAndStart();
    EXPECT_EQ(spawner->Wave(), 3);
    EXPECT_TRUE(spawner->SpawnFinished());
    // Each launch places its first enemy at once, so three waves give three enemies without any
    // more time.
    EXPECT_EQ(events->spawned.Count(), 3u);
}

TEST_F(SpawnControllerTest, AStageWithoutTimedWavesFinishesAtTheStartAndRaisesOnFinishSpawnOnce) {
    data->m_InfinityWave = Wave(1.0f, {{EnemyName::Firespire, 1}});
    LoadAndStart();
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_EQ(events->finishSpawn.Count(), 1u);
    // Long enough for the infinity wave to repeat, which must not raise the finish event again.
    RunFor(3.5f);
    EXPECT_EQ(events->finishSpawn.Count(), 1u);
}

TEST_F(SpawnControllerTest, AnInfinityWaveWithPeriodZeroEndsTheSchedule) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}})};
    // A period of zero means no repeats: the task ends instead of launching the wave again and
    // again without a wait.
    data->m_InfinityWave = Wave(0.0f, {{EnemyName::Firespire, 1}});
    LoadAndStart();
    RunFor(0.5f);
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_FALSE(spawner->SpawnTask.IsRunning());
    RunFor(3.0f);
    // The one enemy is from the timed wave; the infinity wave added none.
    EXPECT_EQ(events->spawned.Count(), 1u);
}

TEST_F(SpawnControllerTest, TheInfinityWaveRepeatsAndAddsItsBonusesEachTime) {
    data->m_InfinityWave = Wave(1.0f, {{EnemyName::Firespire, 1}}, {HpBonus(0.5f)});
    LoadAndStart();
    // The infinity wave waits one period before its first launch too, so nothing comes at the
    // start.
    RunFor(1.05f);
    EXPECT_EQ(events->spawned.Count(), 1u);
    EXPECT_FLOAT_EQ(hpBonus->Value(), 1.5f);
    RunFor(1.0f);
    EXPECT_EQ(events->spawned.Count(), 2u);
    // Each repeat adds to the factor and doesn't multiply it: 1 + 0.5 + 0.5.
    EXPECT_FLOAT_EQ(hpBonus->Value(), 2.0f);
    // repeats are not timed waves: the wave number, its label and the clock stay
    EXPECT_EQ(spawner->Wave(), 0);
    EXPECT_EQ(waveLabel->Text(), "");
    EXPECT_FLOAT_EQ(spawner->GameTime(), 0.0f);
    // Repeats are numbered on their own from 01, apart from the timed waves.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"Level001:WaveInifinityStarted01", "Level001:WaveInifinityStarted02"}));
}

TEST_F(SpawnControllerTest, ThePauseHoldsTheScheduleClockButNotThePlacements) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 5}}), Wave(1.0f, {{EnemyName::Firespire, 1}})};
    LoadAndStart();
    EXPECT_EQ(events->spawned.Count(), 1u);
    paused->SetValue(true);
    const float clock = spawner->GameTime();
    // The four enemies still to come need about 0.4 s, and the second wave would be due after 1 s.
    // Three seconds of pause would show both.
    RunFor(3.0f);
    EXPECT_EQ(events->spawned.Count(), 5u);
    EXPECT_EQ(spawner->Wave(), 1);
    EXPECT_FLOAT_EQ(spawner->GameTime(), clock);
    paused->SetValue(false);
    // The second wave still has its whole second to wait once the pause is over.
    RunFor(1.1f);
    EXPECT_EQ(spawner->Wave(), 2);
}

TEST_F(SpawnControllerTest, NormalPlacementsAreRefusedAtTheCapAndForcedOnesGoAbove) {
    debug = true;
    Load();
    Frames(1);
    FillField(game::SpawnController::c_MaxEnemys);
    // Begins after the field is filled, so the warning found below belongs to the refusal and not
    // to an earlier placement.
    engine::LogCapture log;
    game::EnemyBase* enemy = Template("Firespire");
    // Without a position and with false this is a normal placement, which the cap of 200 refuses
    // by returning null.
    EXPECT_EQ(spawner->SpawnEnemy(enemy, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Didn't spawned Firespire because enemies spawned already reached its limit (200)"));
    EXPECT_NE(spawner->SpawnEnemy(enemy, engine::vec3(1, 0, 1), true), nullptr);
    EXPECT_NE(spawner->SpawnEnemy(enemy, engine::vec3(1, 0, 1), true), nullptr);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 202);
    EXPECT_EQ(spawner->SpawnEnemy(enemy, false), nullptr);

    // normal placements come back once the list is below the cap
    for (int i = 0; i < 2; ++i) Enemies()[0]->Kill();
    // 202 less two is 200, still at the cap. The third kill makes 199 and leaves room for one.
    EXPECT_EQ(spawner->SpawnEnemy(enemy, false), nullptr);
    Enemies()[0]->Kill();
    EXPECT_NE(spawner->SpawnEnemy(enemy, false), nullptr);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 200);
}

TEST_F(SpawnControllerTest, AWaveThatDoesNotFitUnderTheCapWaitsWithARedTimeLabel) {
    useSpawnTime = true;
    data->m_SpawnInfos = {Wave(0.5f, {{EnemyName::Firespire, 2}})};
    Load();
    Frames(1);
    // 199 in the field and a wave of two would make 201, one above the cap.
    FillField(199);
    controller->StartGame();
    // Well past the wave's 0.5 s, so it is the cap alone that holds it back.
    RunFor(2.0f);
    EXPECT_EQ(spawner->Wave(), 0);
    EXPECT_EQ(timeLabel->Color(), engine::vec4(1, 0, 0, 1));
    // the wait is on engine time: a pause does not hold the launch
    paused->SetValue(true);
    // One kill leaves 198, and the two of the wave fit exactly.
    Enemies()[0]->Kill();
    RunFor(1.05f);
    EXPECT_EQ(spawner->Wave(), 1);
    RunFor(0.2f);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 200);
}

TEST_F(SpawnControllerTest, AWaveLargerThanTheCapStillComesOnceTheFieldIsEmpty) {
    // 250 can't fit under a cap of 200 however long the wave waits. An empty field must be enough,
    // or the schedule would stand still for good.
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}}), Wave(0.5f, {{EnemyName::Firespire, 250}})};
    LoadAndStart();
    RunFor(2.0f);
    EXPECT_EQ(spawner->Wave(), 1);
    Enemies()[0]->Kill();
    RunFor(1.1f);
    EXPECT_EQ(spawner->Wave(), 2);
    // Finished means that the last wave has launched. At ten enemies a second, most of the 250 are
    // still to be placed.
    EXPECT_TRUE(spawner->SpawnFinished());
}

TEST_F(SpawnControllerTest, KillsAreCountedWithFireTrailsApartAndDeparturesWithoutAKillAreNot) {
    Load();
    Frames(1);
    auto* first = static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false));
    auto* second = static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(-3, 0, 0), false));
    auto* trail = static_cast<TestTrail*>(spawner->SpawnEnemy(Template("FireTrail"), engine::vec3(0, 2, 3), true));
    ASSERT_TRUE(first && second && trail);
    // The trail was asked for at a height of 2 and is put on the ground.
    EXPECT_FLOAT_EQ(trail->GetTransform().Position().y, 0.0f);

    first->Kill();
    EXPECT_EQ(spawner->KillCount(), 1);
    EXPECT_EQ(killLabel->Text(), "1");
    // Leaves the field without a kill: the kill count stays, while the died event below counts
    // this departure too.
    second->Vanish();
    EXPECT_EQ(spawner->KillCount(), 1);
    trail->Kill();
    EXPECT_EQ(spawner->KillCount(), 1);
    EXPECT_EQ(spawner->FireKillCount(), 1);
    EXPECT_EQ(fireKillLabel->Text(), "1");
    EXPECT_EQ(events->died.Count(), 3u);
    // Raised when the last enemy has gone, not at each departure.
    EXPECT_EQ(events->enemiesEnded.Count(), 1u);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 0);

    // an instance from the pool is listed and counted afresh
    auto* again = static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false));
    // Makes sure the pool handed back the same instance; with a new one the counts below would say
    // nothing about reuse.
    ASSERT_EQ(again, first);
    again->Kill();
    EXPECT_EQ(spawner->KillCount(), 2);
    EXPECT_EQ(events->died.Count(), 4u);
    EXPECT_EQ(events->enemiesEnded.Count(), 2u);
}

TEST_F(SpawnControllerTest, TheBossCountFollowsBossesComingAndGoingHoweverTheyGo) {
    Load();
    Frames(1);
    // Forced and always at the same place, so the three bosses differ only in the way they go.
    auto spawnBoss = [&] { return static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire_Boss"), engine::vec3(3, 0, 0), true)); };
    TestEnemy* killed = spawnBoss();
    TestEnemy* vanished = spawnBoss();
    TestEnemy* destroyed = spawnBoss();
    ASSERT_TRUE(killed && vanished && destroyed);
    // An ordinary enemy that stays in the field, to show that the boss count leaves it out.
    ASSERT_NE(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(-3, 0, 0), true), nullptr);
    EXPECT_EQ(spawner->BossesInGameCount(), 3);
    killed->Kill();
    EXPECT_EQ(spawner->BossesInGameCount(), 2);
    vanished->Vanish();
    EXPECT_EQ(spawner->BossesInGameCount(), 1);
    engine.ActiveScene()->Destroy(&destroyed->GetGameObject());
    // A destroyed object goes at the end of the frame, so one frame must pass before the count
    // drops.
    Frames(1);
    EXPECT_EQ(spawner->BossesInGameCount(), 0);
    EXPECT_FALSE(spawner->HasBossInGame());
    TestEnemy* again = spawnBoss();  // from the pool, counted afresh
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(spawner->BossesInGameCount(), 1);
    EXPECT_EQ(spawner->BossesInGame(), std::vector<game::EnemyBase*>{again});
}

TEST_F(SpawnControllerTest, DebugLinesAreWrittenOnlyWithTheFlag) {
    for (bool flag : {false, true}) {
        // Set before Load on each turn, so the newly loaded scene starts with this value.
        debug = flag;
        Load();
        Frames(1);
        engine::LogCapture log;
        auto* enemy = static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false));
        enemy->Kill();
        EXPECT_EQ(log.Contains("[SpawnController] Add. Enemy Count: 1"), flag);
        EXPECT_EQ(log.Contains("[SpawnController] Died. Enemy Count: 0"), flag);
    }
}

TEST_F(SpawnControllerTest, PlacementsGoAheadOfARunningPlayerOnlyAndOnTheCircleOtherwise) {
    Load();
    Frames(1);
    // At 100 the random choice is settled, so what decides between ahead and circle is the
    // player's speed.
    spawner->m_ChanceToSpawnInFrontOfPlayer = 100.0f;
    // Away from the origin, so a placement measured from the world's centre instead of the player
    // would fail.
    player->GetTransform().SetPosition(engine::vec3(2, 0, -1));
    struct Case {
        engine::vec3 velocity;
        bool ahead;
    };
    // A speed of 0.9 still counts as standing, 4 as running.
    for (const Case c : {Case{{0, 0, 0}, false}, Case{{0, 0, 0.9f}, false}, Case{{0, 0, 4}, true}}) {
        playerBody->SetVelocity(c.velocity);
        // Placements are random; twenty for each case try different angles and offsets.
        for (int i = 0; i < 20; ++i) {
            game::EnemyBase* enemy = spawner->SpawnEnemy(Template("Firespire"), false);
            ASSERT_NE(enemy, nullptr);
            const engine::vec3 at = enemy->GetTransform().Position();
            EXPECT_FLOAT_EQ(at.y, 0.0f);
            if (c.ahead) {
                // 7 ahead on +z, scattered by at most 2
                EXPECT_LE(FlatDistance(at, engine::vec3(2, 0, 6)), 2.0f + 1e-4f);
            } else {
                // On the circle the distance is exactly 7 in whatever direction, with room only
                // for rounding.
                EXPECT_NEAR(FlatDistance(at, engine::vec3(2, 0, -1)), 7.0f, 1e-4f);
            }
            static_cast<TestEnemy*>(enemy)->Vanish();
        }
    }
}

TEST_F(SpawnControllerTest, TheEndStopsTheScheduleButLaunchedWavesFinishTheirPlacements) {
    // Forty enemies at a tenth of a second need about 4 s, so the end of the game falls into the
    // middle of the wave.
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 40}}), Wave(1.5f, {{EnemyName::Firespire, 1}})};
    LoadAndStart();
    controller->EndGame(false);
    RunFor(1.6f);
    ASSERT_EQ(events->endedDelayed.Count(), 1u);
    EXPECT_FALSE(spawner->SpawnTask.IsRunning());
    // The second wave was due at 1.5 s, within the time just run, but the schedule had stopped.
    EXPECT_EQ(spawner->Wave(), 1);
    EXPECT_LT(events->spawned.Count(), 40u);
    // 4.6 s in all, more than the forty placements need.
    RunFor(3.0f);
    EXPECT_EQ(events->spawned.Count(), 40u);
    EXPECT_EQ(spawner->Wave(), 1);
}

TEST_F(SpawnControllerTest, TheTimeLabelShowsTheRunTimeAsMinutesAndSeconds) {
    LoadAndStart();
    // 651 steps make 65.1 s, which is 1 min 5 s. The extra step keeps the sum clear of the change
    // from 64 to 65.
    engine.RunFrames(651, 0.1f);
    EXPECT_EQ(timeLabel->Text(), "01:05");
}

TEST_F(SpawnControllerTest, TimesAreFormattedAsMinutesAndSecondsWithoutHours) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {0.99f, "00:00"}, {59.9f, "00:59"}, {61.0f, "01:01"},
        {3599.0f, "59:59"}, {3725.0f, "02:05"}, {-3.0f, "00:00"}, {NAN, "00:00"},
    };
    // Fractions are cut off, so 59.9 gives 00:59. 3725 s is 1 h 2 min 5 s and shows 02:05, the
    // hour dropped. Negative times and NaN show as zero.
    for (auto [seconds, text] : cases) EXPECT_EQ(game::SpawnController::FormatTime(seconds), text) << seconds;
}

TEST_F(SpawnControllerTest, WithSpawnTimeTheLabelShowsTheScheduleClock) {
    useSpawnTime = true;
    data->m_SpawnInfos = {Wave(100.0f, {})};
    stageNumber->SetValue(0);
    LoadAndStart();
    // Keeps the field from being empty; otherwise the wave would come early after a second.
    game::EnemyBase* enemy = spawner->SpawnEnemy(Template("Firespire"), engine::vec3(3, 0, 0), false);
    ASSERT_NE(enemy, nullptr);
    engine.RunFrames(25, 0.1f);
    paused->SetValue(true);
    // Ten seconds of pause add nothing: the label stays at the 2.5 s run before, shown as 00:02.
    // It is white because no wave is waiting under the cap.
    engine.RunFrames(100, 0.1f);
    EXPECT_EQ(timeLabel->Text(), "00:02");
    EXPECT_EQ(timeLabel->Color(), engine::vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace runtest
