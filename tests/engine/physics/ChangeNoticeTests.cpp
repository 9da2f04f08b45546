/*
 * Checks that changes made to colliders between physics steps reach the world, and that each is
 * looked at no more than needed. The fixture sets up a static trigger and a collider carried two
 * levels below a kinematic body. Tables of small change functions alter that scene, and the tests
 * then compare the trigger calls of the next step, or the number of colliders it queried, with
 * what the table expects. The remaining tests follow longer sequences: layers switched back,
 * colliders disabled, added late or destroyed by a callback, and transforms synced without a step.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

// The world looks only at the colliders it heard of since its last step: these are the changes
// it must hear of, each made between two steps, from outside any physics call.

namespace {

// A static trigger "Area" at the origin and a kinematic "Walker" whose collider sits two levels
// below the body's object (Walker > Arm > Hand), away from the area.
class ChangeNoticeTest : public PhysicsFixture {
protected:
    // Parents are created before their children. Arm and Hand have no offset of their own, so the
    // hand's collider starts where the walker is, at x = 10, with 8.5 between its surface and the
    // area's.
    ChangeNoticeTest() {
        area = &Sphere("Area", {0, 0, 0}, 1.0f, true);
        walker = &scene().CreateObject("Walker");
        walker->GetTransform().SetPosition({10, 0, 0});
        AddBody(*walker, BodyKind::Kinematic);
        arm = &scene().CreateObject("Arm", &walker->GetTransform());
        hand = &scene().CreateObject("Hand", &arm->GetTransform());
        handCollider = &hand->AddComponent<SphereCollider>(0.5f);
        hand->AddComponent<ContactSpy>(log, "Hand");
    }

    // Moves the walker and not the hand, so the notice has to travel down two levels. The centres
    // end up 0.5 apart with radii of 1 and 0.5, well inside each other.
    void PutHandOnArea() { walker->GetTransform().SetPosition({0.5f, 0, 0}); }

    GameObject* area = nullptr;
    GameObject* walker = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    SphereCollider* handCollider = nullptr;
};

class ColliderCountProbe : public Behaviour {
public:
    explicit ColliderCountProbe(std::vector<size_t>& counts) : counts_(&counts) {}

protected:
    // Records the count as this FixedUpdate sees it, so a collider that leaves during a step shows
    // up only in the next entry.
    void FixedUpdate() override { counts_->push_back(GetScene().GetSystem<PhysicsWorld>().ColliderCount()); }

private:
    std::vector<size_t>* counts_;
};

struct ChangeCase {
    const char* name;
    bool startOnArea;                        // the hand starts inside the area (and has entered it)
    // A plain function pointer, so the table's lambdas cannot capture anything and get the scene
    // through the parameter. They cast it down to ChangeNoticeTableTest, which holds because that
    // test passes itself.
    void (*change)(ChangeNoticeTest& test);  // made between two steps
    Calls expected;                          // what the step after the change reports
};

// The fixture's members are protected. The using declarations make them public here, because the
// lambdas in the table are not members and could not reach them otherwise.
class ChangeNoticeTableTest : public ChangeNoticeTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    // the fixture's helpers, for the cases' functions
    using ChangeNoticeTest::arm;
    using ChangeNoticeTest::hand;
    using ChangeNoticeTest::handCollider;
    using ChangeNoticeTest::PutHandOnArea;
    using ChangeNoticeTest::scene;
    using ChangeNoticeTest::walker;
};

// The order matters, since the log is compared as a sequence: the area's call comes before the
// hand's.
const Calls c_Enter{"Area.TriggerEnter(Hand)", "Hand.TriggerEnter(Area)"};
const Calls c_Exit{"Area.TriggerExit(Hand)", "Hand.TriggerExit(Area)"};

TEST_P(ChangeNoticeTableTest, TheNextStepSeesIt) {
    const ChangeCase& c = GetParam();
    if (c.startOnArea) PutHandOnArea();
    Step();
    // Settles the starting state first, so that the calls compared after the change can come only
    // from the change.
    EXPECT_EQ(TakeLog(), c.startOnArea ? c_Enter : Calls{});
    Step();  // the world has looked at everything once: nothing is left over from the set-up
    ASSERT_TRUE(TakeLog().empty());

    c.change(*this);
    Step();
    EXPECT_EQ(TakeLog(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeNoticeTableTest,
    ::testing::Values(
        ChangeCase{"MovedRootCarriesAColliderTwoLevelsDown", false,
                   [](ChangeNoticeTest& t) { static_cast<ChangeNoticeTableTest&>(t).PutHandOnArea(); }, c_Enter},
        ChangeCase{"RootMovedTwiceWithNobodyReadingBetween", false,
                   [](ChangeNoticeTest& t) {
                       auto& test = static_cast<ChangeNoticeTableTest&>(t);
                       // The first move goes further away and has not been looked at when the
                       // second one comes. The step must use the last position, not the one it
                       // heard of first.
                       test.walker->GetTransform().SetPosition({30, 0, 0});
                       test.PutHandOnArea();
                   },
                   c_Enter},
        ChangeCase{"MiddleTransformMoved", false,
                   [](ChangeNoticeTest& t) {
                       // 10 - 9.5 = 0.5, the same spot as PutHandOnArea, but reached by moving
                       // only the middle of the chain.
                       static_cast<ChangeNoticeTableTest&>(t).arm->GetTransform().SetLocalPosition({-9.5f, 0, 0});
                   },
                   c_Enter},
        ChangeCase{"HandMovedItself", true,
                   [](ChangeNoticeTest& t) {
                       // The hand goes 5 up while the radii add up to 1.5, so it leaves the area
                       // although the walker stays.
                       static_cast<ChangeNoticeTableTest&>(t).hand->GetTransform().SetLocalPosition({0, 5, 0});
                   },
                   c_Exit},
        ChangeCase{"ReparentedUnderAnObjectAtTheArea", false,
                   [](ChangeNoticeTest& t) {
                       auto& test = static_cast<ChangeNoticeTableTest&>(t);
                       auto& post = test.scene().CreateObject("Post");
                       post.GetTransform().SetPosition({0, 0, 0});
                       test.hand->GetTransform().SetParent(&post.GetTransform(), false);
                   },
                   // under the post the hand has no body, and a static collider meets no trigger
                   Calls{}},
        ChangeCase{"ReparentedUnderAMovingParentAtTheArea", false,
                   [](ChangeNoticeTest& t) {
                       auto& test = static_cast<ChangeNoticeTableTest&>(t);
                       auto& cart = test.scene().CreateObject("Cart");
                       cart.GetTransform().SetPosition({0.5f, 0, 0});
                       cart.AddComponent<Rigidbody>().SetKinematic(true);
                       // Passing false keeps the hand's local offset of zero, so it jumps to the
                       // cart. Had it kept its world position, it would still be at x = 10, out of
                       // reach. The cart's kinematic body then lets it meet the static trigger.
                       test.hand->GetTransform().SetParent(&cart.GetTransform(), false);
                   },
                   c_Enter},
        ChangeCase{"RadiusGrownToReachTheArea", false,
                   [](ChangeNoticeTest& t) { static_cast<ChangeNoticeTableTest&>(t).handCollider->SetRadius(9.5f); },
                   c_Enter},
        ChangeCase{"CentreMovedOntoTheArea", false,
                   [](ChangeNoticeTest& t) {
                       // Shifts only the shape within its object, again to 10 - 9.5 = 0.5. No
                       // transform changes, so the collider itself has to give the notice.
                       static_cast<ChangeNoticeTableTest&>(t).handCollider->SetCenter({-9.5f, 0, 0});
                   },
                   c_Enter},
        ChangeCase{"MovedToALayerThatMeetsNothing", true,
                   [](ChangeNoticeTest& t) {
                       Physics::SetLayerCollision(0, 4, false);
                       Physics::SetLayerCollision(4, 4, false);
                       // A pair that ends because its layers no longer meet is reported with exit
                       // calls, unlike one that ends because the collider is destroyed.
                       static_cast<ChangeNoticeTableTest&>(t).hand->SetLayer(4);
                   },
                   c_Exit},
        ChangeCase{"BodyTurnedDynamicKeepsTheTrigger", true,
                   [](ChangeNoticeTest& t) {
                       // The hand still has a body, so the overlap goes on. The change of kind
                       // must not show as an exit followed by a new enter.
                       static_cast<ChangeNoticeTableTest&>(t).walker->GetComponent<Rigidbody>()->SetKinematic(false);
                   },
                   Calls{}},
        ChangeCase{"BodyRemovedLeavesAStaticCollider", true,
                   [](ChangeNoticeTest& t) {
                       // Without its body the hand counts as static, and two static colliders form
                       // no pair. The collider itself stays in the world, so both sides hear the
                       // exit.
                       static_cast<ChangeNoticeTableTest&>(t).walker->GetComponent<Rigidbody>()->SetEnabled(false);
                   },
                   c_Exit},
        ChangeCase{"DestroyAskedForLeavesWithoutExit", true,
                   [](ChangeNoticeTest& t) {
                       auto& test = static_cast<ChangeNoticeTableTest&>(t);
                       // Neither side gets an exit call for an object that is being destroyed, not
                       // even the area that stays.
                       test.scene().Destroy(test.hand);
                   },
                   Calls{}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A change made between two steps is looked at by the next step, once however often the
// transforms were synced before it, and by no step after that: the marks of changed colliders
// clear when a step ends.
class ChangeLookedAtOnceTest;

struct QueryOnceCase {
    const char* name;
    // The test class is only declared at this point, which is enough for a reference in a function
    // pointer type. The functions can therefore take it directly, without a cast.
    void (*change)(ChangeLookedAtOnceTest& test);  // made between two steps
    uint64_t queried;  // colliders the step after the change looks up in the broad phase
};

class ChangeLookedAtOnceTest : public ChangeNoticeTest, public ::testing::WithParamInterface<QueryOnceCase> {
public:
    using ChangeNoticeTest::area;
    using ChangeNoticeTest::arm;
    using ChangeNoticeTest::handCollider;
    using ChangeNoticeTest::PutHandOnArea;
    using ChangeNoticeTest::walker;
};

TEST_P(ChangeLookedAtOnceTest, ByTheNextStepOnly) {
    const QueryOnceCase& c = GetParam();
    // These steps use up the notices from the set-up. Only then are the counts cleared, so that
    // they show the change alone.
    Step(2);
    world().ResetCounts();
    c.change(*this);
    Step();
    EXPECT_EQ(world().Counts().queried, c.queried);
    world().ResetCounts();
    Step();
    EXPECT_EQ(world().Counts().queried, 0u) << "nothing changed since the last step";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeLookedAtOnceTest,
    ::testing::Values(
        QueryOnceCase{"NothingChanged", [](ChangeLookedAtOnceTest&) {}, 0},
        QueryOnceCase{"RootMoved", [](ChangeLookedAtOnceTest& t) { t.PutHandOnArea(); }, 1},
        QueryOnceCase{"RootMovedAndSyncedTwice",
                      [](ChangeLookedAtOnceTest& t) {
                          // Two moves with a sync after each still come to one query, because
                          // syncing must neither use up the mark nor add a second one.
                          t.walker->GetTransform().SetPosition({20, 0, 0});
                          Physics::SyncTransforms();
                          t.PutHandOnArea();
                          Physics::SyncTransforms();
                      },
                      1},
        QueryOnceCase{"ShapeChanged", [](ChangeLookedAtOnceTest& t) { t.handCollider->SetRadius(2.0f); }, 1},
        QueryOnceCase{"ColliderAdded", [](ChangeLookedAtOnceTest& t) { t.arm->AddComponent<SphereCollider>(0.5f); },
                      1},
        QueryOnceCase{"AreaAndHandMoved",
                      [](ChangeLookedAtOnceTest& t) {
                          // Both colliders changed, so both are queried, even though they end up
                          // overlapping each other.
                          t.PutHandOnArea();
                          t.area->GetTransform().SetPosition({0.5f, 0.2f, 0});
                      },
                      2}),
    [](const ::testing::TestParamInfo<QueryOnceCase>& info) { return std::string(info.param.name); });

TEST_F(ChangeNoticeTest, LayerChangedBackAndForthBetweenStepsCountsEachTime) {
    Physics::SetLayerCollision(0, 3, false);
    PutHandOnArea();
    Step();
    EXPECT_EQ(TakeLog(), c_Enter);
    // The area is on layer 0, which no longer meets layer 3, so the overlap ends with exit calls
    // though nothing has moved.
    hand->SetLayer(3);
    Step();
    EXPECT_EQ(TakeLog(), c_Exit);
    hand->SetLayer(5);
    hand->SetLayer(3);  // back before the step: nothing to report
    Step();
    EXPECT_TRUE(TakeLog().empty());
    hand->SetLayer(0);
    Step();
    EXPECT_EQ(TakeLog(), c_Enter);
}

TEST_F(ChangeNoticeTest, ColliderDisabledAndEnabledAgainFollowsMovesMadeWhileItWasOut) {
    PutHandOnArea();
    Step();
    TakeLog();
    handCollider->SetEnabled(false);
    // Moved while its collider is out of the world. If the collider came back at its old place,
    // the step after enabling it would wrongly report an enter.
    walker->GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "a disabled collider leaves silently";
    handCollider->SetEnabled(true);
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "it came back where it is now, away from the area";
    PutHandOnArea();
    Step();
    EXPECT_EQ(TakeLog(), c_Enter) << "and its moves are heard again";
}

TEST_F(ChangeNoticeTest, ColliderAddedUnderAParentThatAlreadyMovedThisStepFollowsItsNextMove) {
    walker->GetTransform().SetPosition({20, 0, 0});  // the world has heard of the walker's move
    // Attached after the walker has moved but before any step. The walker's next move must still
    // reach the new collider, although the first move has not been dealt with yet.
    auto& finger = scene().CreateObject("Finger", &walker->GetTransform());
    finger.AddComponent<SphereCollider>(0.5f);
    finger.AddComponent<ContactSpy>(log, "Finger");
    walker->GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Hand)", "Hand.TriggerEnter(Area)", "Area.TriggerEnter(Finger)",
                                "Finger.TriggerEnter(Area)"}));
}

TEST_F(ChangeNoticeTest, SyncTransformsTwiceWithoutAStepSeesEachMove) {
    std::array<Collider*, 4> found{};
    // Tells whether the hand's collider is found within 0.1 of the point. Only the first count
    // entries of found belong to the current search; the rest may be left from an earlier one.
    auto handAt = [&](vec3 at) {
        const size_t count = Physics::OverlapSphere(at, 0.1f, Physics::c_AllLayers, found, true);
        for (size_t i = 0; i < count; ++i)
            if (found[i] == handCollider) return true;
        return false;
    };
    walker->GetTransform().SetPosition({20, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(handAt({20, 0, 0}));
    walker->GetTransform().SetPosition({30, 0, 0});
    Physics::SyncTransforms();
    // The old place has to be empty as well: a second sync that missed the move would still find
    // the hand there.
    EXPECT_FALSE(handAt({20, 0, 0}));
    EXPECT_TRUE(handAt({30, 0, 0}));
    // The arm's offset adds to the walker's position, so the hand ends up at {30, 0, 5}.
    arm->GetTransform().SetLocalPosition({0, 0, 5});
    Physics::SyncTransforms();
    EXPECT_TRUE(handAt({30, 0, 5}));
}

TEST_F(ChangeNoticeTest, ColliderDestroyedByACallbackIsGoneBeforeTheNextStepOfTheSameFrame) {
    std::vector<size_t> counts;  // the colliders in the world as each FixedUpdate sees them
    scene().CreateObject("Probe").AddComponent<ColliderCountProbe>(counts);
    // Runs inside the area's own enter call, which comes before the hand's. The hand is therefore
    // already marked for destruction when its turn comes, and its call is left out.
    SpyOf(*area).action = [&](const std::string& event, Collider&) {
        if (event == "TriggerEnter") scene().Destroy(hand);
    };
    PutHandOnArea();
    engine.RunFrames(1, 3 * c_Step);  // three steps; the destruction completes only after all of them
    EXPECT_EQ(TakeLog(), Calls{"Area.TriggerEnter(Hand)"}) << "the hand being destroyed hears nothing more";
    // the first step meets the hand; the second lets go of it, before the frame ends
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 1}));
}

TEST_F(ChangeNoticeTest, OnlyTransformsThatCarryCollidersInTheWorldAreWatched) {
    Transform& kept = walker->GetTransform();
    // An id of 0 means nobody watches the transform. The hand's own transform is watched because
    // its collider sits on it, while the walker above it is not.
    EXPECT_NE(hand->GetTransform().WatcherId(), 0u);
    EXPECT_EQ(kept.WatcherId(), 0u) << "the walker's own object carries no collider";
    handCollider->SetEnabled(false);
    EXPECT_EQ(hand->GetTransform().WatcherId(), 0u) << "its last collider left the world";
}

}  // namespace
