/*
 * Runs the same tests once for each way an enemy can go without a kill, and checks the spawner's
 * list, its counts and the waves that depend on them. Place puts an enemy into the field and
 * SendAway removes one in the way the test parameter says, so the test bodies are the same for
 * each case. The last test leaves the parameter aside and takes enemies out of many places in the
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/core/RunSceneFixture.h"

// An enemy can go without dying: put back into the pool, switched off, or destroyed. It must leave
// the spawner's list as it goes, or the early-wave check and the waits under the cap count it for
// good.
namespace runtest {
namespace {

enum class Departure { PutBackIntoThePool, SwitchedOff, Destroyed };

// Used both for the test names and for printing a parameter. GoogleTest accepts only letters,
// digits and underscores in such names, so keep to those when adding a case.
std::string NameOf(Departure departure) {
    switch (departure) {
        case Departure::PutBackIntoThePool: return "PutBackIntoThePool";
        case Departure::SwitchedOff: return "SwitchedOff";
        case Departure::Destroyed: return "Destroyed";
    }
    return "Unknown";
}

// GoogleTest finds this through the namespace of the enum, so the two must stay together.
void PrintTo(Departure departure, std::ostream* out) { *out << NameOf(departure); }

// RunSceneFixture brings no parameter of its own; the second base adds GetParam.
class SpawnerDepartureTest : public RunSceneFixture, public ::testing::WithParamInterface<Departure> {
protected:
    TestEnemy* Place() {
        // Forced, so placing never depends on how full the field is.
        return static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(4, 0, 0), true));
    }

    // Sends the enemy away as the case says; a destroyed one goes at the end of the frame.
    void SendAway(TestEnemy& enemy) {
        engine::GameObject& object = enemy.GetGameObject();
        switch (GetParam()) {
            case Departure::PutBackIntoThePool: game::ObjectPoolingSystem::Put(&object); break;
            case Departure::SwitchedOff: object.SetActive(false); break;
            case Departure::Destroyed:
                object.GetScene().Destroy(&object);
                // This is the one case that moves time on, by a single frame.
                Frames(1);
                break;
        }
    }
};

TEST_P(SpawnerDepartureTest, AnEnemyThatGoesWithoutDyingLeavesTheListAtOnceAndIsNoKill) {
    Load();
    Frames(1);
    TestEnemy* first = Place();
    TestEnemy* second = Place();
    TestEnemy* third = Place();
    ASSERT_TRUE(first && second && third);

    SendAway(*first);
    ASSERT_EQ(spawner->EnemiesInGameCount(), 2);
    // Compares addresses without looking into the enemy, which may already be destroyed.
    for (const auto& ref : spawner->EnemiesInGame()) EXPECT_NE(ref.GetEvenIfDestroying(), first);
    EXPECT_EQ(events->died.Count(), 1u) << "a departure is announced as every departure is";
    EXPECT_EQ(spawner->KillCount(), 0);

    // the others still leave as they should: by dying, or by going too
    second->Kill();
    SendAway(*third);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 0);
    // Three enemies have left and one of them was killed: three died events, one kill.
    EXPECT_EQ(spawner->KillCount(), 1);
    EXPECT_EQ(events->died.Count(), 3u);
    EXPECT_EQ(events->enemiesEnded.Count(), 1u);
}

TEST_P(SpawnerDepartureTest, AFieldEmptiedWithoutADeathBringsTheNextWaveEarly) {
    // The 20 s wait is far longer than the test runs, so the second wave can come only through the
    // rule for an empty field.
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}}), Wave(20.0f, {})};
    LoadAndStart();
    Frames(1);
    ASSERT_EQ(Enemies().size(), 1u);
    SendAway(*Enemies()[0]);
    RunFor(1.2f);
    EXPECT_EQ(spawner->Wave(), 2) << "the field has been empty for more than a second";
}

TEST_P(SpawnerDepartureTest, AWaveWaitingUnderTheCapComesOnceEnemiesGoWithoutDying) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 2}})};
    Load();
    Frames(1);
    // Fills the field exactly to the cap, so the wave of two needs two places.
    for (int i = 0; i < game::SpawnController::c_MaxEnemys; ++i) ASSERT_NE(Place(), nullptr);
    controller->StartGame();
    RunFor(2.0f);
    ASSERT_EQ(spawner->Wave(), 0);
    SendAway(*Enemies()[0]);
    // Enemies() is asked again because the first one has left the list. Two departures make just
    // enough room.
    SendAway(*Enemies()[0]);
    RunFor(1.1f);
    EXPECT_EQ(spawner->Wave(), 1);
    // Covers the second enemy, placed a tenth of a second after the first; the field is then full
    // again.
    RunFor(0.3f);
    EXPECT_EQ(spawner->EnemiesInGameCount(), game::SpawnController::c_MaxEnemys);
}

TEST_P(SpawnerDepartureTest, AnEnemyThatComesBackFromThePoolIsListedOnceAndCountedAfresh) {
    Load();
    Frames(1);
    TestEnemy* enemy = Place();
    ASSERT_NE(enemy, nullptr);
    SendAway(*enemy);
    // Switching off doesn't return the enemy to the pool, so that is done here. This second step
    // must not count as another departure.
    if (GetParam() == Departure::SwitchedOff) game::ObjectPoolingSystem::Put(&enemy->GetGameObject());
    TestEnemy* again = Place();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(spawner->EnemiesInGameCount(), 1);
    again->Kill();
    EXPECT_EQ(spawner->EnemiesInGameCount(), 0);
    EXPECT_EQ(spawner->KillCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Departures, SpawnerDepartureTest,
                         ::testing::Values(Departure::PutBackIntoThePool, Departure::SwitchedOff, Departure::Destroyed),
                         [](const ::testing::TestParamInfo<Departure>& info) { return NameOf(info.param); });

// The list stays whole while enemies come and go in any order: each one knows its place.
using SpawnerListTest = RunSceneFixture;

TEST_F(SpawnerListTest, TheListStaysWholeWhileEnemiesLeaveFromAnywhereInIt) {
    Load();
    Frames(1);
    std::vector<TestEnemy*> placed;
    for (int i = 0; i < 12; ++i)
        placed.push_back(static_cast<TestEnemy*>(spawner->SpawnEnemy(Template("Firespire"), engine::vec3(4, 0, 0), true)));
    // Takes the first, the last, two neighbours from the middle, and then one near the front. If a
    // stored place were not corrected after a removal, a later kill would take out the wrong
    // enemy.
    for (int i : {0, 11, 5, 6, 1}) placed[static_cast<size_t>(i)]->Kill();
    game::ObjectPoolingSystem::Put(&placed[3]->GetGameObject());
    std::vector<TestEnemy*> left = Enemies();
    // Twelve less five kills and the one put back.
    ASSERT_EQ(left.size(), 6u);
    for (int i : {2, 4, 7, 8, 9, 10})
        EXPECT_NE(std::find(left.begin(), left.end(), placed[static_cast<size_t>(i)]), left.end()) << i;
    for (TestEnemy* enemy : left) enemy->Kill();
    EXPECT_EQ(spawner->EnemiesInGameCount(), 0);
    // Five kills and then six. The enemy put back into the pool is not among them.
    EXPECT_EQ(spawner->KillCount(), 11);
}

}  // namespace
}  // namespace runtest
