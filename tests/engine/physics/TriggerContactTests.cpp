/*
 * Checks which overlapping colliders the physics world reports, to whom, in what order and at
 * which step. A test places spheres or boxes, calls Step() and compares the lines that ContactSpy
 * behaviours wrote to a shared log; TakeLog() returns those lines and empties the log, so each
 * check covers what happened since the last one. The world remembers pairs between steps: a new
 * pair gives an enter, a lasting one gives nothing, and one that moves apart gives an exit, while
 * a collider taken out of the world leaves without a call. Later tests change the scene from
 * inside the callbacks.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, EnterOnceWhileOverlappingAndExitOnSeparation) {
    // Radii of 1 and 0.5 touch at a distance of 1.5, so the mover overlaps at 1 and still at 1.2,
    // and is clear at 5.
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {5, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    EXPECT_TRUE(TakeLog().empty());

    mover.GetTransform().SetPosition({1, 0, 0});
    EXPECT_TRUE(TakeLog().empty()) << "nothing is reported before the step";
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));

    mover.GetTransform().SetPosition({1.2f, 0, 0});
    Step(3);
    EXPECT_TRUE(TakeLog().empty()) << "a lasting overlap enters once";

    mover.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerExit(Mover)", "Mover.TriggerExit(Area)"}));
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

struct PairRuleCase {
    const char* name;
    BodyKind bodyA;
    bool triggerA;
    BodyKind bodyB;
    bool triggerB;
    const char* expectedForA;  // the call A hears at the first step, or null for none
};

class PairRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<PairRuleCase> {};

TEST_P(PairRuleTest, WhichPairsCountAndHowTheyAreReported) {
    const PairRuleCase& c = GetParam();
    // Centres 0.5 apart with radii of 1 overlap in each case, so the body kinds and trigger flags
    // alone decide the outcome.
    Sphere("A", {0, 0, 0}, 1.0f, c.triggerA, c.bodyA);
    Sphere("B", {0.5f, 0, 0}, 1.0f, c.triggerB, c.bodyB);
    Step();
    Calls calls = TakeLog();
    if (!c.expectedForA) {
        EXPECT_TRUE(calls.empty()) << testing::PrintToString(calls);
        // An empty log could also come from a pair that is kept but not announced; the count rules
        // that out.
        EXPECT_EQ(world().PairCount(), 0u);
        return;
    }
    std::string event = c.expectedForA;
    EXPECT_EQ(calls, (Calls{"A." + event + "(B)", "B." + event + "(A)"}));
}

// The rows follow one rule. Two colliders without bodies never pair. Otherwise a trigger on either
// side makes the contact a trigger contact, whatever the body kinds, and two solids make a
// collision when at least one of them is dynamic; kinematic against static or kinematic gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairRuleTest,
    ::testing::Values(
        PairRuleCase{"StaticTriggerStaticSolid", BodyKind::None, true, BodyKind::None, false, nullptr},
        PairRuleCase{"StaticTriggerStaticTrigger", BodyKind::None, true, BodyKind::None, true, nullptr},
        PairRuleCase{"StaticTriggerKinematicSolid", BodyKind::None, true, BodyKind::Kinematic, false, "TriggerEnter"},
        PairRuleCase{"KinematicTriggerKinematicTrigger", BodyKind::Kinematic, true, BodyKind::Kinematic, true,
                     "TriggerEnter"},
        PairRuleCase{"DynamicTriggerStaticSolid", BodyKind::Dynamic, true, BodyKind::None, false, "TriggerEnter"},
        PairRuleCase{"StaticSolidKinematicSolid", BodyKind::None, false, BodyKind::Kinematic, false, nullptr},
        PairRuleCase{"KinematicSolidKinematicSolid", BodyKind::Kinematic, false, BodyKind::Kinematic, false, nullptr},
        PairRuleCase{"StaticSolidDynamicSolid", BodyKind::None, false, BodyKind::Dynamic, false, "CollisionEnter"},
        PairRuleCase{"KinematicSolidDynamicSolid", BodyKind::Kinematic, false, BodyKind::Dynamic, false,
                     "CollisionEnter"},
        PairRuleCase{"DynamicSolidDynamicSolid", BodyKind::Dynamic, false, BodyKind::Dynamic, false,
                     "CollisionEnter"}),
    [](const ::testing::TestParamInfo<PairRuleCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DeactivationLeavesSilentlyAndReactivationEntersAtTheNextStep) {
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    TakeLog();

    // Deactivation drops the pair instead of ending it, which is why the count goes to zero
    // without an exit. The overlap after reactivation is therefore new and enters again, though
    // the mover never changed place.
    mover.SetActive(false);
    Step(3);
    EXPECT_TRUE(TakeLog().empty()) << "no exit for a deactivated collider";
    EXPECT_EQ(world().PairCount(), 0u);

    mover.SetActive(true);
    EXPECT_TRUE(TakeLog().empty());
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, DeactivatingAParentTakesItsChildCollidersOutSilently) {
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& parent = scene().CreateObject("Parent");
    // The body sits on the parent and the collider on the child. Without this body both colliders
    // would be static and would not pair; the calls still go to the child, where the collider and
    // its spy are.
    AddBody(parent, BodyKind::Kinematic);
    auto& child = scene().CreateObject("Child", &parent.GetTransform());
    child.AddComponent<SphereCollider>(0.5f);
    child.AddComponent<ContactSpy>(log, "Child");
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Child)", "Child.TriggerEnter(Area)"}));

    parent.SetActive(false);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    parent.SetActive(true);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Child)", "Child.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, DisabledColliderLeavesSilentlyAndReentersWhenEnabled) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    TakeLog();

    auto* collider = area.GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    Step(2);
    EXPECT_TRUE(TakeLog().empty());

    collider->SetEnabled(true);
    Step();
    // the area joined the world again after the mover, so the mover hears first now
    EXPECT_EQ(TakeLog(), (Calls{"Mover.TriggerEnter(Area)", "Area.TriggerEnter(Mover)"}));
}

TEST_F(TriggerTest, DisabledBehaviourHearsNothingWhileThePairGoesOn) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    // Disabling the spy leaves the area's collider in the world, so the pair is tracked and the
    // mover is told as usual. The mover's later exit shows that a silent receiver does not end the
    // contact.
    SpyOf(area).SetEnabled(false);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Mover.TriggerEnter(Area)"}));
    mover.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Mover.TriggerExit(Area)"}));
}

TEST_F(TriggerTest, ColliderActivatedInsideAnOverlapEntersAndItsOldPlaceIsForgotten) {
    Sphere("Old", {0, 0, 0}, 1.0f, true);
    Sphere("New", {10, 0, 0}, 1.0f, true);
    auto& pooled = Sphere("Pooled", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    TakeLog();

    // back into a pool and out again somewhere else, between two steps
    pooled.SetActive(false);
    // The move happens while the collider is out of the world, so the pair with Old is already
    // dropped and no exit from it is due. Moving the sphere while active would give Old's exit
    // before New's enter.
    pooled.GetTransform().SetPosition({10, 0, 0});
    pooled.SetActive(true);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"New.TriggerEnter(Pooled)", "Pooled.TriggerEnter(New)"}));
}

TEST_F(TriggerTest, DestroyedColliderLeavesWithoutExit) {
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    TakeLog();

    scene().Destroy(&mover);  // goes at the end of the next frame; its step must already ignore it
    Step();
    EXPECT_TRUE(TakeLog().empty());
    // The first step ran with the object only marked for destruction; by this one it is really
    // gone, and that must not bring a late exit either.
    Step();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(world().ColliderCount(), 1u);
}

struct RadiusCase {
    const char* name;
    float newRadius;
    bool overlapsAfter;
};

class RadiusChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<RadiusCase> {};

// The mover's near side is 2 - 0.5 = 1.5 from the area's centre. A radius of 1.49 therefore falls
// just short and 1.51 just reaches, and no mover has to move for the change to count.
TEST_P(RadiusChangeTest, NewRadiusCountsFromTheNextStep) {
    const RadiusCase& c = GetParam();
    // the area is static: its size change alone must bring it back into the grid
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    Sphere("Mover", {2, 0, 0}, 0.5f, false, BodyKind::Kinematic);  // 0.5 apart at radius 1
    Step();
    EXPECT_TRUE(TakeLog().empty());

    area.GetComponent<SphereCollider>()->SetRadius(c.newRadius);
    EXPECT_TRUE(TakeLog().empty());
    Step();
    Calls calls = TakeLog();
    if (c.overlapsAfter) {
        EXPECT_EQ(calls, (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
        area.GetComponent<SphereCollider>()->SetRadius(1.0f);
        Step();
        EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerExit(Mover)", "Mover.TriggerExit(Area)"}));
    } else {
        EXPECT_TRUE(calls.empty()) << testing::PrintToString(calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, RadiusChangeTest,
                         ::testing::Values(RadiusCase{"Grown", 2.0f, true}, RadiusCase{"JustShort", 1.49f, false},
                                           RadiusCase{"JustEnough", 1.51f, true},
                                           RadiusCase{"FarBeyondACell", 9.0f, true}, RadiusCase{"Zero", 0.0f, false}),
                         [](const ::testing::TestParamInfo<RadiusCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, InvalidRadiusIsRefusedWithAMessage) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    LogCapture capture;
    auto* collider = area.GetComponent<SphereCollider>();
    collider->SetRadius(-1.0f);
    // Comparisons with NaN are false, so a plain test for a radius below zero would let it
    // through; it needs refusing in its own right.
    collider->SetRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(collider->Radius(), 1.0f);
    EXPECT_EQ(capture.Count("radius"), 2u);
}

struct ScaleCase {
    vec3 parentScale;
    vec3 ownScale;
    float expectedWorldRadius;
};

// The radius of 0.5 is multiplied by the largest absolute axis of parent scale times own scale. In
// the third case the axes are 0.5, -3 and 1, so 3 counts and gives 1.5, the mirroring ignored; in
// the fourth they are 2, 0.2 and 2, which gives 1.0.
TEST_F(TriggerTest, WorldRadiusFollowsTheLargestAxisOfTheWorldScale) {
    const ScaleCase cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0.5f},
        {{2, 1, 1}, {1, 1, 1}, 1.0f},
        {{1, 1, 1}, {0.5f, -3, 1}, 1.5f},
        {{2, 2, 2}, {1, 0.1f, 1}, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        auto& parent = scene().CreateObject("Parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        auto& child = scene().CreateObject("Child", &parent.GetTransform());
        child.GetTransform().SetLocalScale(c.ownScale);
        auto& sphere = child.AddComponent<SphereCollider>(0.5f);
        EXPECT_FLOAT_EQ(sphere.WorldRadius(), c.expectedWorldRadius);
        Bounds bounds = sphere.WorldBounds();
        EXPECT_FLOAT_EQ(bounds.max.x - bounds.min.x, 2 * c.expectedWorldRadius);
    }
}

TEST_F(TriggerTest, ChildCollidersMoveWithTheirParentsBodyAndNeverMeetEachOther) {
    Sphere("Target", {3, 0, 0}, 0.5f, false);  // static
    auto& player = scene().CreateObject("Player");
    auto* body = AddBody(player, BodyKind::Dynamic);
    player.AddComponent<SphereCollider>(0.5f);
    player.AddComponent<ContactSpy>(log, "Player");
    auto& range = scene().CreateObject("Range", &player.GetTransform());
    range.GetTransform().SetLocalPosition({1, 0, 0});
    range.AddComponent<SphereCollider>(0.6f).SetTrigger(true);
    range.AddComponent<ContactSpy>(log, "Range");
    EXPECT_EQ(range.GetComponent<SphereCollider>()->AttachedRigidbody(), body);

    // The player's sphere and the range overlap, with centres 1 apart and radii adding up to 1.1,
    // but both belong to the same body.
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "the body's own colliders never pair";

    body->SetVelocity({10, 0, 0});  // 0.2 per step; the range is 0.9 short of the target
    Step(4);
    EXPECT_TRUE(TakeLog().empty());
    // The fifth step brings the body to x = 1.0. The range then reaches 1.0 + 1 + 0.6 = 2.6, past
    // the target's near side at 2.5, while the player's own sphere ends at 1.5 and stays out of
    // the log.
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Target.TriggerEnter(Range)", "Range.TriggerEnter(Target)"}));
}

TEST_F(TriggerTest, ColliderBecomesStaticWhenItsBodyGoes) {
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    TakeLog();

    auto* body = mover.GetComponent<Rigidbody>();
    // Here exits are reported, unlike when a collider is deactivated: both colliders remain in the
    // world and active, and it is their pair that stops counting once neither has an enabled body.
    body->SetEnabled(false);
    EXPECT_EQ(mover.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerExit(Mover)", "Mover.TriggerExit(Area)"}))
        << "two static colliders do not meet";

    body->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, BodyAddedLaterMakesAStaticColliderTakePart) {
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    AddBody(mover, BodyKind::Kinematic);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, TriggerTurnedSolidEndsOneContactAndBeginsTheOther) {
    // The centres are 1.5 apart and the radii add up to 2. As a trigger the area does not push the
    // mover away, so the overlap is still there when the area turns solid. The change of kind is
    // then reported as two contacts, the old one's exits before the new one's enters.
    auto& area = Sphere("Area", {0, 0, 1.5f}, 1.0f, true);
    Sphere("Mover", {0, 0, 3}, 1.0f, false, BodyKind::Dynamic);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
    area.GetComponent<SphereCollider>()->SetTrigger(false);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerExit(Mover)", "Mover.TriggerExit(Area)", "Area.CollisionEnter(Mover)",
                              "Mover.CollisionEnter(Area)"}));
}

// ---- what callbacks may do ----

TEST_F(TriggerTest, CallbackDeactivatingAnotherColliderCancelsItsPendingCalls) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& first = Sphere("First", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    auto& second = Sphere("Second", {-0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    // The step has found both pairs before it hands out the first call. The area hears of First
    // before Second because First was registered earlier, so deactivating Second at that moment
    // must cancel the area's call about it as well as Second's own.
    SpyOf(area).action = [&](const std::string& event, Collider& other) {
        if (event == "TriggerEnter" && &other.GetGameObject() == &first) second.SetActive(false);
    };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(First)", "First.TriggerEnter(Area)"}));

    SpyOf(area).action = nullptr;
    Step();
    EXPECT_TRUE(TakeLog().empty());
    second.SetActive(true);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Second)", "Second.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, CallbackDeactivatingItsOwnObjectSilencesTheRestOfIt) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    area.AddComponent<ContactSpy>(log, "AreaSecond");
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    // The action runs in the area's first spy, while the calls to AreaSecond and to the mover are
    // still due. Receivers must therefore be checked when a call is handed out, not when the pair
    // is found.
    SpyOf(area).action = [&](const std::string&, Collider&) { area.SetActive(false); };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)"}))
        << "the second spy of the area and the mover hear nothing once the area is gone";
}

TEST_F(TriggerTest, CallbackDestroyingObjectsSkipsTheirCalls) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& first = Sphere("First", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    auto& second = Sphere("Second", {-0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    SpyOf(area).action = [&](const std::string&, Collider& other) {
        // The two ways of destroying are mixed on purpose of coverage: First still exists until
        // the frame ends but already loses its own call, while Second is gone at once, in the
        // middle of the handing out, so its waiting calls must not reach it.
        if (&other.GetGameObject() == &first) {
            scene().Destroy(&first);
            scene().DestroyImmediate(&second);
        }
    };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(First)"}));
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(world().ColliderCount(), 1u);
}

TEST_F(TriggerTest, CallbackDestroyingItsOwnObjectAtOnceStopsItsOtherBehaviours) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    area.AddComponent<ContactSpy>(log, "AreaSecond");
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Sphere("Other", {-0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    bool destroyed = false;
    SpyOf(area).action = [&](const std::string&, Collider&) {
        // The flag lives in the test, not in the spy, so it can be read after the area is gone; a
        // second call would return here instead of destroying the area twice.
        if (destroyed) return;
        destroyed = true;
        scene().DestroyImmediate(&area);
    };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)"}));
    Step();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(world().ColliderCount(), 2u);
}

TEST_F(TriggerTest, SceneReloadWithLiveContactsStartsClean) {
    // This pair has no spies, so the log checked at the end holds the calls of the second scene
    // alone. No references are kept either, since loading the scene removes these objects.
    Sphere("Area", {0, 0, 0}, 1.0f, true, BodyKind::None, false);
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Dynamic, false);
    Step();
    EXPECT_EQ(world().PairCount(), 1u);
    engine.LoadScene(0);
    EXPECT_EQ(world().ColliderCount(), 0u);
    EXPECT_EQ(world().BodyCount(), 0u);
    Sphere("Area", {0, 0, 0}, 1.0f, true);
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, CallbackMovingAnObjectIsSeenAtTheNextStep) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    SpyOf(area).action = [&](const std::string& event, Collider&) {
        // Unlike deactivation, a move does not cancel calls already due: the mover still hears its
        // enter, though it now stands at 10. The next step finds the pair apart and reports the
        // exit.
        if (event == "TriggerEnter") mover.GetTransform().SetPosition({10, 0, 0});
    };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}))
        << "calls found in a step are all handed out";
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerExit(Mover)", "Mover.TriggerExit(Area)"}));
}

TEST_F(TriggerTest, CallbackAddingAColliderGetsItReportedAtTheNextStep) {
    auto& area = Sphere("Area", {0, 0, 0}, 1.0f, true);
    Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    bool added = false;
    SpyOf(area).action = [&](const std::string&, Collider&) {
        // The area's action runs again for the enter of Late itself; without the flag it would add
        // another sphere then.
        if (added) return;
        added = true;
        Sphere("Late", {-0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Mover)", "Mover.TriggerEnter(Area)"}));
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Late)", "Late.TriggerEnter(Area)"}));
}

// The three targets overlap the mover together and are reported as T1, T2, T3, the order of
// creation, not of distance or z. Within a pair the collider registered first hears first, so the
// mover comes second each time. The targets overlap one another too, but are static and give no
// calls.
TEST_F(TriggerTest, CallsFollowRegistrationOrderWithExitsFirst) {
    Sphere("Leaving", {0, 0, 0}, 1.0f, true);
    Sphere("T1", {10, 0, 0}, 1.0f, true);
    Sphere("T2", {10, 0, 0.5f}, 1.0f, true);
    Sphere("T3", {10, 0, -0.5f}, 1.0f, true);
    auto& mover = Sphere("Mover", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Leaving.TriggerEnter(Mover)", "Mover.TriggerEnter(Leaving)"}));
    mover.GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Leaving.TriggerExit(Mover)", "Mover.TriggerExit(Leaving)", "T1.TriggerEnter(Mover)",
                              "Mover.TriggerEnter(T1)", "T2.TriggerEnter(Mover)", "Mover.TriggerEnter(T2)",
                              "T3.TriggerEnter(Mover)", "Mover.TriggerEnter(T3)"}));
}

TEST_F(TriggerTest, BehaviourAddedDuringFixedUpdateStartsBeforeItsFirstContact) {
    class Late : public Behaviour {
    public:
        explicit Late(std::vector<std::string>& log) : log_(&log) {}

    protected:
        void Start() override { log_->push_back("Late.Start"); }
        void OnTriggerEnter(Collider&) override { log_->push_back("Late.TriggerEnter"); }

    private:
        // Points at the fixture's log, which it does not own and which outlives the scene step
        // that uses it.
        std::vector<std::string>* log_;
    };
    class Adder : public Behaviour {
    public:
        std::function<void()> onFixedUpdate;

    protected:
        void FixedUpdate() override {
            if (onFixedUpdate) onFixedUpdate();
            onFixedUpdate = nullptr;
        }
    };
    Sphere("Area", {0, 0, 0}, 1.0f, true, BodyKind::None, false);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic, false);
    auto& adder = mover.AddComponent<Adder>();
    Step();  // the adder starts
    // The first step has already made the pair, and a lasting overlap gives no enter. Switching
    // the mover off and on drops the pair, so the next step reports a new one, which Late can hear
    // although it is added in that step's FixedUpdate.
    mover.SetActive(false);
    mover.SetActive(true);
    adder.onFixedUpdate = [&] { mover.AddComponent<Late>(log); };
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Late.Start", "Late.TriggerEnter"}));
}

TEST_F(TriggerTest, ContactCallsFollowBehavioursDestroyedAndAddedBetweenContacts) {
    Sphere("Area", {0, 0, 0}, 1.0f, true, BodyKind::None, false);
    auto& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic, false);
    auto& first = mover.AddComponent<ContactSpy>(log, "First");
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"First.TriggerEnter(Area)"}));

    // as many components as before, and a new one last: the receivers are looked up again
    scene().DestroyComponent(&first);
    // The number of components on the mover ends up unchanged, so a list of receivers refreshed
    // only when that number changes would still hold the destroyed spy and miss this one.
    mover.AddComponent<ContactSpy>(log, "Second");
    Step();  // the destroyed one goes at the end of this frame
    mover.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Second.TriggerExit(Area)"}));

    mover.AddComponent<ContactSpy>(log, "Third");
    mover.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Second.TriggerEnter(Area)", "Third.TriggerEnter(Area)"}));
}

TEST_F(TriggerTest, CollisionNamesTheBodyOfTheOtherColliderAsItIsWhenTheCallComes) {
    // an earlier behaviour of the same call takes the body away: later ones see none
    class BodyRemover : public Behaviour {
    protected:
        void OnCollisionExit(const Collision& c) override {
            // The pointer is null when the other collider has no enabled body, so it is checked
            // before use.
            if (c.rigidbody) c.rigidbody->SetEnabled(false);
        }
    };
    auto& wall = Box("Wall", {0, 0, 0}, {2, 2, 2}, false, BodyKind::None, false);
    wall.AddComponent<BodyRemover>();
    auto& spy = wall.AddComponent<ContactSpy>(log, "Wall");  // hears after the remover
    // The wall's face is at x = 1 and the ball's near side at 1.4 - 0.5 = 0.9, so they overlap by
    // 0.1 and the first step reports the collision.
    auto& ball = Sphere("Ball", {1.4f, 0, 0}, 0.5f, false, BodyKind::Dynamic, false);
    Step();
    ball.GetTransform().SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Wall.CollisionEnter(Ball)", "Wall.CollisionExit(Ball)"}));
    // Index 0 is the enter and index 1 the exit. The remover acts on the exit alone, so the enter
    // still names the ball's body. The size is asserted because the next lines index into the
    // list.
    ASSERT_EQ(spy.collisions.size(), 2u);
    EXPECT_EQ(spy.collisions[0].rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_EQ(spy.collisions[1].rigidbody, nullptr) << "the body was disabled by the behaviour before";
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
}

}  // namespace
