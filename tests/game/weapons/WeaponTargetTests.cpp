/*
 * Checks the tracker that lists the living enemies inside its trigger sphere for a weapon to aim
 * at. Enemies are placed or moved by their transform, and Step then runs enough frames for physics
 * to report who entered or left. Deaths and deactivations are checked without a Step, since the
 * list must be right at once. A parameterised suite covers the order each mode gives the list, and
 * the remaining tests cover when it is reordered and what switching the tracker off does.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "engine/core/Time.h"
#include "game/weapons/WeaponTarget.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventSpy.h"

namespace {

using Mode = game::WeaponTarget::TargetPriority;
using engine::vec3;
using game::EnemyBase;
using game::WeaponTarget;
using weapontest::WeaponSceneFixture;

class WeaponTargetTest : public WeaponSceneFixture {};

TEST_F(WeaponTargetTest, AnEmptyTrackerHasNoEnemyToGive) {
    WeaponTarget& tracker = MakeTracker(Mode::DISTANCE);
    Place("Target", vec3(20, 0, 0));  // out of range
    Step();
    EXPECT_FALSE(tracker.HasAnyEnemyInRange());
    EXPECT_EQ(tracker.ClosestEnemy(), nullptr);
    EXPECT_EQ(tracker.RandomEnemy(), nullptr);
    EXPECT_TRUE(tracker.EnemiesInRange().empty());
}

TEST_F(WeaponTargetTest, AnEnemyWalkingInIsListedAndAnnouncedAndLeavesWhenItWalksOut) {
    WeaponTarget& tracker = MakeTracker(Mode::DISTANCE);
    testsupport::EventSpy added(tracker.OnAddEnemy);
    EnemyBase* enemy = Place("Target", vec3(20, 0, 0));
    // The enemy is seen outside first, so that its move to 3 is a true entry into the sphere of
    // radius 5.
    Step();
    enemy->GetTransform().SetPosition(vec3(3, 0, 0));
    Step();
    ASSERT_EQ(Listed(tracker), std::vector<EnemyBase*>{enemy});
    EXPECT_TRUE(tracker.IsEnemyInRange(enemy));
    EXPECT_EQ(added.Values<0>(), std::vector<EnemyBase*>{enemy});
    enemy->GetTransform().SetPosition(vec3(20, 0, 0));
    Step();
    EXPECT_FALSE(tracker.IsEnemyInRange(enemy));
    // Leaving raises nothing on OnAddEnemy, so the count stays at the one entry.
    EXPECT_EQ(added.Count(), 1u);
}

TEST_F(WeaponTargetTest, AnEnemyThatEntersTwiceIsListedAndAnnouncedOnce) {
    WeaponTarget& tracker = MakeTracker(Mode::NONE);
    testsupport::EventSpy added(tracker.OnAddEnemy);
    EnemyBase* enemy = Place("Target", vec3(2, 0, 0));
    // a second collider on the same enemy enters too
    enemy->GetGameObject().AddComponent<engine::SphereCollider>(0.3f, vec3(0, 0.5f, 0));
    Step();
    EXPECT_EQ(Listed(tracker), std::vector<EnemyBase*>{enemy});
    EXPECT_EQ(added.Count(), 1u);
}

TEST_F(WeaponTargetTest, ADeadEnemyThatEntersIsNotListed) {
    WeaponTarget& tracker = MakeTracker(Mode::NONE);
    EnemyBase* corpse = Place("Corpse", vec3(20, 0, 0));
    Step();
    corpse->TakeDamage(100);
    ASSERT_TRUE(corpse->IsDead());
    // These two checks guard the test itself: an inactive enemy would be missed by the trigger
    // anyway, and the empty list would then prove nothing about death.
    ASSERT_TRUE(corpse->GetGameObject().ActiveInHierarchy());
    corpse->GetTransform().SetPosition(vec3(1, 0, 0));
    Step();
    EXPECT_FALSE(tracker.HasAnyEnemyInRange());
}

TEST_F(WeaponTargetTest, AListedEnemyThatDiesLeavesTheListAtOnceWithoutLeavingTheTrigger) {
    WeaponTarget& tracker = MakeTracker(Mode::NONE);
    EnemyBase* corpse = Place("Corpse", vec3(1, 0, 0));
    EnemyBase* other = Place("Target", vec3(-1, 0, 0));
    Step();
    ASSERT_EQ(Listed(tracker).size(), 2u);
    // No frame runs between the death and the checks, so the tracker has to drop the enemy without
    // waiting for physics.
    corpse->TakeDamage(100);
    EXPECT_TRUE(corpse->GetGameObject().ActiveInHierarchy()) << "it stays in the trigger";
    EXPECT_EQ(Listed(tracker), std::vector<EnemyBase*>{other});
    EXPECT_EQ(corpse->OnDead.SubscriberCount(), 0u) << "the tracker stopped listening";
}

// Enemies that go inactive without a death of their own: a carrier that blows up, an enemy put
// back into the pool by other means. A pooled enemy gets no leave notification either.
TEST_F(WeaponTargetTest, AnEnemyThatGoesInactiveWithoutDyingIsDroppedSoNoWeaponAimsIntoThePool) {
    WeaponTarget& tracker = MakeTracker(Mode::DISTANCE);
    EnemyBase* pooled = Place("Target", vec3(1, 0, 0));
    EnemyBase* switchedOff = Place("Target", vec3(2, 0, 0));
    EnemyBase* stays = Place("Target", vec3(3, 0, 0));
    Step();
    ASSERT_EQ(Listed(tracker).size(), 3u);
    game::ObjectPoolingSystem::Put(&pooled->GetGameObject());
    EXPECT_FALSE(pooled->IsDead());
    switchedOff->GetGameObject().SetActive(false);
    EXPECT_EQ(Listed(tracker), std::vector<EnemyBase*>{stays});
    EXPECT_EQ(tracker.ClosestEnemy(), stays);
    // One draw could hit the right enemy by luck, so it is repeated.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tracker.RandomEnemy(), stays);
    EXPECT_EQ(pooled->OnDisabled.SubscriberCount(), 0u);

    // back from the pool inside the trigger, it is seen again as a newcomer
    EnemyBase* again = Place("Target", vec3(1, 0, 0));
    // The pool hands out the same object again, so the tracker meets a pointer it has listed
    // before. Anything it still remembered of the earlier stay could keep the enemy off the list.
    ASSERT_EQ(again, pooled);
    Step();
    EXPECT_TRUE(tracker.IsEnemyInRange(again));
}

// One ordering case: the enemies as pairs of distance and priority, and the order they should be
// listed in. An expected {1, 2, 0} means the second placed comes first, then the third, then the
// first.
struct OrderCase {
    std::string name;
    Mode mode;
    // placed in this order, one at a time
    std::vector<std::pair<float, int>> distanceAndPriority;
    std::vector<int> expected;  // places in the arrival order
};

// GoogleTest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The expected orders of DISTANCE_PRIORITY fit distance divided by priority, smallest first. {3,
// 1} and {6, 3} give 3 and 2, so the farther one leads; a priority of 0 gives infinity and goes
// last; 3 / -1 = -3 comes before 4. In PRIORITY mode the smaller number leads, and equal ones must
// keep their arrival order.
const std::vector<OrderCase> c_OrderCases = {
    {"NoneKeepsTheArrivalOrder", Mode::NONE, {{4, 1}, {1, 5}, {3, 2}}, {0, 1, 2}},
    {"DistanceNearestFirst", Mode::DISTANCE, {{4, 1}, {1, 5}, {3, 2}}, {1, 2, 0}},
    {"PriorityOneBeforeFive", Mode::PRIORITY, {{1, 5}, {4, 1}}, {1, 0}},
    {"PriorityTiesKeepTheirArrival", Mode::PRIORITY, {{3, 2}, {1, 2}, {2, 1}, {4, 2}}, {2, 0, 1, 3}},
    {"DistanceOverPriorityPullsTheWeightyForward", Mode::DISTANCE_PRIORITY, {{3, 1}, {6, 3}}, {1, 0}},
    {"DistanceOverPriorityZeroGoesLast", Mode::DISTANCE_PRIORITY, {{0.5f, 0}, {4, 1}, {4.5f, 2}}, {2, 1, 0}},
    {"DistanceOverPriorityNegativeComesFirst", Mode::DISTANCE_PRIORITY, {{4, 1}, {3, -1}}, {1, 0}},
};

class WeaponTargetOrder : public WeaponSceneFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WeaponTargetOrder, ListsTheEnemiesInTheOrderOfItsMode) {
    const OrderCase& c = GetParam();
    // A radius of 8 takes in the farthest enemy of the cases, at distance 6.
    WeaponTarget& tracker = MakeTracker(c.mode, 8.0f);
    std::vector<EnemyBase*> placed;
    float angle = 0;
    for (auto [distance, priority] : c.distanceAndPriority) {
        // spread round the tracker, so that colliders never overlap
        angle += 1.3f;
        placed.push_back(Place("Target", vec3(std::cos(angle), 0, std::sin(angle)) * distance, priority));
        // Stepping after each one fixes the arrival order; enemies placed together would enter in
        // whatever order physics reported them.
        Step();
    }
    std::vector<EnemyBase*> expected;
    for (int index : c.expected) expected.push_back(placed[static_cast<size_t>(index)]);
    EXPECT_EQ(Listed(tracker), expected);
    // ClosestEnemy is the front of the list in every mode, not always the nearest: with NONE it is
    // the first arrival at distance 4, although another stands at 1.
    EXPECT_EQ(tracker.ClosestEnemy(), expected.front());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, WeaponTargetOrder, ::testing::ValuesIn(c_OrderCases), testsupport::CaseName());

TEST_F(WeaponTargetTest, TheOrderFollowsMovingEnemiesAtTheNextReorderingAFifthOfASecondApart) {
    WeaponTarget& tracker = MakeTracker(Mode::DISTANCE);
    EnemyBase* near = Place("Target", vec3(1, 0, 0));
    EnemyBase* far = Place("Target", vec3(0, 0, 3));
    Step();
    ASSERT_EQ(Listed(tracker), (std::vector<EnemyBase*>{near, far}));
    // wait for a reordering to have just happened, then swap them
    const float sorted = tracker.LastTimeSorted();
    while (tracker.LastTimeSorted() == sorted) Frames(1);
    // At 4 this enemy is now behind the other one at 3, but the list may show it only after the
    // next reordering.
    near->GetTransform().SetPosition(vec3(4, 0, 0));
    Frames(1);
    EXPECT_EQ(Listed(tracker), (std::vector<EnemyBase*>{near, far})) << "not yet: no reordering per frame";
    // Starts at 1 for the frame already run since the last reordering; the limit of 60 below ends
    // the loop if none ever comes.
    int frames = 1;
    while (Listed(tracker).front() != far && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Listed(tracker), (std::vector<EnemyBase*>{far, near}));
    // Reordering can happen only on a frame, so the measured time may be off by a frame either
    // way.
    EXPECT_NEAR(frames * enemytest::c_Frame, WeaponTarget::c_SortInterval, 1.5f * enemytest::c_Frame);
}

TEST_F(WeaponTargetTest, ARandomEnemyIsAnyMemberOfTheList) {
    WeaponTarget& tracker = MakeTracker(Mode::NONE);
    std::set<EnemyBase*> members;
    // They stand at x = -3, -1, 1 and 3, all within the radius of 5 and too far apart for their
    // colliders of 0.5 to touch.
    for (int i = 0; i < 4; ++i) members.insert(Place("Target", vec3(-3.0f + 2.0f * i, 0, 0)));
    Step();
    ASSERT_EQ(Listed(tracker).size(), 4u);
    std::set<EnemyBase*> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(tracker.RandomEnemy());
    // Equal sets show both that each member comes up and that nobody outside the list does. With
    // four members and even odds, missing one in 200 draws is practically impossible.
    EXPECT_EQ(drawn, members);
}

TEST_F(WeaponTargetTest, ASwitchedOffTrackerEmptiesItsListAndStopsListening) {
    WeaponTarget& tracker = MakeTracker(Mode::NONE);
    EnemyBase* enemy = Place("Target", vec3(1, 0, 0));
    Step();
    // Taken while the enemy is listed, so it includes the tracker's own listener. After the loop
    // the enemy is listed again, and both events must be back at exactly this number.
    const size_t listeners = enemy->OnDead.SubscriberCount();
    ASSERT_TRUE(tracker.HasAnyEnemyInRange());
    // off and on again, as a hose jet does each frame: no listener piles up on the enemy
    for (int i = 0; i < 5; ++i) {
        tracker.GetGameObject().SetActive(false);
        EXPECT_FALSE(tracker.HasAnyEnemyInRange());
        tracker.GetGameObject().SetActive(true);
        // The list is empty after switching on until physics has reported the overlap again.
        Step();
        EXPECT_TRUE(tracker.IsEnemyInRange(enemy)) << "its trigger reports the overlap anew";
    }
    EXPECT_EQ(enemy->OnDead.SubscriberCount(), listeners);
    EXPECT_EQ(enemy->OnDisabled.SubscriberCount(), listeners);
    // a death after the tracker went off is nothing to it
    tracker.GetGameObject().SetActive(false);
    enemy->TakeDamage(100);
    EXPECT_FALSE(tracker.HasAnyEnemyInRange());
}

}  // namespace
