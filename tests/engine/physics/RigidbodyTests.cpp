/*
 * Runs a Rigidbody through fixed steps and checks the velocity, position and log output it ends
 * with. The fixture puts one gravity-free body in the scene; a test sets it up, often from inside
 * a Driver callback, calls Step() or engine.RunFrame() and compares the result. Pushes asked for
 * with AddVelocityChange stay pending until the world steps, so results depend on whether a call
 * falls before or after that step. The parameterized suites cover bodies with a frozen height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/CaseName.h"

using namespace engine;
using namespace physicstest;

namespace {

// Runs code in its object's FixedUpdate and Update, to act where game components act.
class Driver : public Behaviour {
public:
    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;

protected:
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class RigidbodyTest : public PhysicsFixture {
protected:
    RigidbodyTest() : object(scene().CreateObject("Body")), body(object.AddComponent<Rigidbody>()) {
        // Without gravity a body at rest stays at exactly zero, which exact comparisons below rely
        // on; tests that need gravity turn it on.
        body.SetUseGravity(false);
    }
    // Must stay declared before body: members are initialized in declaration order, and body's
    // initializer calls AddComponent on this reference.
    GameObject& object;
    Rigidbody& body;
};

TEST_F(RigidbodyTest, DefaultsOfANewBody) {
    auto& fresh = scene().CreateObject("Fresh").AddComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(fresh.Mass(), 1.0f);
    EXPECT_TRUE(fresh.UseGravity());
    EXPECT_FALSE(fresh.IsKinematic());
    EXPECT_EQ(fresh.Velocity(), vec3(0.0f));
    EXPECT_EQ(world().Gravity(), vec3(0.0f, -9.81f, 0.0f));
}

TEST_F(RigidbodyTest, VelocityChangeRequestedInFixedUpdateIsAppliedOnceWhenTheWorldSteps) {
    auto& driver = object.AddComponent<Driver>();
    body.SetVelocity({1, 0, 0});
    std::vector<vec3> seen;
    driver.onFixedUpdate = [&] {
        body.AddVelocityChange({2, 0, 3});
        seen.push_back(body.Velocity());  // not yet
        driver.onFixedUpdate = nullptr;
    };
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], vec3(1, 0, 0));
    EXPECT_EQ(body.Velocity(), vec3(3, 0, 3));
    EXPECT_EQ(body.PendingVelocityChange(), vec3(0.0f));
    // With c_Step at 0.02 s the new speed of 3 moves the body 0.06; moving first and adding the
    // change afterwards would give 0.02 along x and 0 along z.
    vec3 p = object.GetTransform().Position();
    EXPECT_NEAR(p.x, 3 * c_Step, 1e-6f) << "the step moves by the new velocity";
    EXPECT_NEAR(p.z, 3 * c_Step, 1e-6f);

    Step(2);
    EXPECT_EQ(body.Velocity(), vec3(3, 0, 3)) << "applied once only";
}

TEST_F(RigidbodyTest, ChangesAddUpAndThoseAskedDuringTheFrameWaitForTheNextStep) {
    auto& driver = object.AddComponent<Driver>();
    driver.onUpdate = [&] {
        body.AddVelocityChange({1, 0, 0});
        body.AddVelocityChange({1, 0, 0});
        driver.onUpdate = nullptr;
    };
    engine.RunFrame(c_Step);  // the step runs before Update
    EXPECT_EQ(body.Velocity(), vec3(0.0f));
    EXPECT_EQ(body.PendingVelocityChange(), vec3(2, 0, 0));
    engine.RunFrame(0.005f);  // no step in this frame
    EXPECT_EQ(body.Velocity(), vec3(0.0f));
    engine.RunFrame(c_Step);
    EXPECT_EQ(body.Velocity(), vec3(2, 0, 0));
}

TEST_F(RigidbodyTest, RunnerPatternClampsBeforeThePendingChangeLands) {
    // what the movement code does each step: set, request a change, read back, clamp
    auto& driver = object.AddComponent<Driver>();
    const float maxSpeed = 3.0f;
    std::vector<float> readBack;
    // In each step the velocity is reset to 3, reads back as 3 and passes the clamp uncut, because
    // the requested 3 is still pending and SetVelocity does not clear it. The world then adds it,
    // so the body moves at 6, twice maxSpeed, and covers 3 * 6 * 0.02 = 0.36.
    driver.onFixedUpdate = [&] {
        body.SetVelocity({maxSpeed, 0, 0});
        body.AddVelocityChange({3, 0, 0});
        readBack.push_back(body.Velocity().x);
        body.SetVelocity(math::ClampLength(body.Velocity(), maxSpeed));
    };
    Step(3);
    EXPECT_EQ(readBack, (std::vector<float>{3, 3, 3}));
    EXPECT_FLOAT_EQ(body.Velocity().x, 6.0f);
    EXPECT_NEAR(object.GetTransform().Position().x, 3 * 6.0f * c_Step, 1e-5f);
}

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnly) {
    body.SetUseGravity(true);
    Step();
    EXPECT_NEAR(body.Velocity().y, -9.81f * c_Step, 1e-6f);
    // The velocity changes before the position does: from rest the step first reaches -0.1962 and
    // then moves by it, -0.003924. Moving by the old speed would leave y at 0.
    EXPECT_NEAR(object.GetTransform().Position().y, -9.81f * c_Step * c_Step, 1e-7f);

    body.SetKinematic(true);
    body.SetVelocity({1, 1, 1});
    vec3 before = object.GetTransform().Position();
    Step(5);
    EXPECT_EQ(object.GetTransform().Position(), before) << "kinematic bodies stay where code puts them";
    EXPECT_EQ(body.Velocity(), vec3(1, 1, 1));
}

TEST_F(RigidbodyTest, AFrozenAxisTakesNeitherVelocityGravityNorPushes) {
    object.AddComponent<SphereCollider>(0.5f);
    body.SetUseGravity(true);
    body.SetFrozenAxes(false, true, false);
    EXPECT_TRUE(body.IsFrozenAlong(1));
    EXPECT_FALSE(body.IsFrozenAlong(0));
    body.SetVelocity({1, 5, 0});
    Step();
    EXPECT_NEAR(object.GetTransform().Position().x, c_Step, 1e-6f) << "free along x";
    EXPECT_EQ(object.GetTransform().Position().y, 0.0f);
    EXPECT_EQ(body.Velocity().y, 0.0f) << "neither its own speed nor gravity is kept along y";

    // a heavy body underneath and to the side shoves it sideways only
    auto& shover = Sphere("Shover", object.GetTransform().Position() + vec3(-0.5f, -0.5f, 0), 0.5f, false,
                          BodyKind::Dynamic, false);
    // The centres are about 0.707 apart while the radii add up to 1, so the two overlap
    // diagonally. The body, of mass 1, can give way along x but not along y.
    shover.GetComponent<Rigidbody>()->SetMass(10.0f);
    const vec3 before = object.GetTransform().Position();
    Step();
    const vec3 after = object.GetTransform().Position();
    EXPECT_EQ(after.y, 0.0f);
    // The body still has its own speed of 1 along x, worth 0.02 in this step, so getting past 0.05
    // takes the push as well.
    EXPECT_GT(after.x - before.x, 0.05f) << "the push it can take, it takes";
    const vec3 gap = after - shover.GetTransform().Position();
    EXPECT_GE(glm::length(gap), 1.0f - 1e-3f) << "and the two end apart";

    body.SetFrozenAxes(false, false, false);
    body.SetVelocity({0, 1, 0});
    Step();
    EXPECT_GT(object.GetTransform().Position().y, 0.0f) << "free again";
}

// A body with its height locked, shoved by a heavier sphere that walks into it from the side with
// its centre higher, lower or level (the firefighter among monsters, a big monster among small
// ones): it gives way over the floor and keeps its height; an unlocked one is pressed down or up.
struct ShoveCase {
    const char* name;
    bool locked;
    float pusherHeight;  // of the pusher's centre over the body's
};

class ShovedBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<ShoveCase> {};

TEST_P(ShovedBodyTest, GivesWayOverTheFloorAndKeepsItsHeightOnlyWhenLocked) {
    const ShoveCase& c = GetParam();
    auto& body = Sphere("Body", vec3(0.0f), 0.5f, false, BodyKind::Dynamic, false);
    Rigidbody& rigidbody = *body.GetComponent<Rigidbody>();
    rigidbody.SetFrozenAxes(false, c.locked, false);
    auto& pusher = Sphere("Pusher", vec3(-1.2f, c.pusherHeight, 0.1f), 0.5f, false, BodyKind::Dynamic, false);
    Rigidbody& shove = *pusher.GetComponent<Rigidbody>();
    shove.SetMass(10.0f);
    // With the pusher's own height locked, the contact cannot lift or sink it, so pusherHeight
    // goes on deciding which way the push leans.
    shove.SetFrozenAxes(false, true, false);
    // The speed is set again before each step, so whatever the contact takes from it is made up
    // and the pusher keeps walking.
    pusher.AddComponent<Driver>().onFixedUpdate = [&] { shove.SetVelocity({2, 0, 0}); };

    // The extremes of the whole run are kept, since a body that dipped and came back would pass a
    // check of its last position.
    float lowest = 0.0f, highest = 0.0f;
    for (int step = 0; step < 50; ++step) {
        Step();
        const float y = body.GetTransform().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    const vec3 end = body.GetTransform().Position();
    EXPECT_GT(end.x, 0.5f) << "shoved along the floor";
    EXPECT_GE(glm::length(end - pusher.GetTransform().Position()), 1.0f - 1e-3f) << "and kept apart";
    // A level push has no vertical part, so even an unlocked body keeps its height there, compared
    // exactly to rule out slow drift.
    if (c.locked || c.pusherHeight == 0.0f) {
        EXPECT_EQ(lowest, 0.0f);
        EXPECT_EQ(highest, 0.0f);
        EXPECT_EQ(rigidbody.Velocity().y, 0.0f);
    } else if (c.pusherHeight > 0.0f) {
        EXPECT_LT(lowest, -0.05f) << "pressed down by a pusher above it";
    } else {
        EXPECT_GT(highest, 0.05f) << "lifted by a pusher below it";
    }
}

const ShoveCase c_ShoveCases[] = {
    {"LockedPushedFromAbove", true, 0.3f},
    {"LockedPushedFromBelow", true, -0.3f},
    {"LockedPushedLevel", true, 0.0f},
    {"FreePushedFromAbove", false, 0.3f},
    {"FreePushedFromBelow", false, -0.3f},
    {"FreePushedLevel", false, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Shoves, ShovedBodyTest, ::testing::ValuesIn(c_ShoveCases), testsupport::CaseName());

// A locked body told to move with a part of its velocity up or down moves by the rest only, at
// that rest's speed: a chaser above or below what it chases goes slower over the floor.
struct LockedVelocityCase {
    const char* name;
    vec3 velocity;
    vec3 moved;  // over one second
};

class LockedVelocityTest : public PhysicsFixture, public ::testing::WithParamInterface<LockedVelocityCase> {};

TEST_P(LockedVelocityTest, MovesByTheLevelPartOnly) {
    const LockedVelocityCase& c = GetParam();
    auto& object = scene().CreateObject("Body");
    object.GetTransform().SetPosition({0, 0.25f, 0});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetFrozenAxes(false, true, false);
    // Asked for again before each step, because a step clears the part of the velocity that lies
    // along a frozen axis.
    object.AddComponent<Driver>().onFixedUpdate = [&] { body.SetVelocity(c.velocity); };
    Step(50);
    const vec3 p = object.GetTransform().Position();
    EXPECT_EQ(p.y, 0.25f) << "its height stays where it was placed";
    EXPECT_NEAR(p.x, c.moved.x, 1e-4f);
    EXPECT_NEAR(p.z, c.moved.z, 1e-4f);
}

// The expected distance is the free part of the velocity times one second, 50 steps of 0.02 s.
// UpAndAcross asks for a speed of 1 but moves 0.6: the blocked part is not turned into extra speed
// along x.
const LockedVelocityCase c_LockedVelocityCases[] = {
    {"Level", {3, 0, 4}, {3, 0, 4}},
    {"UpAndAcross", {0.6f, 0.8f, 0}, {0.6f, 0, 0}},
    {"DownAndAcross", {0, -0.8f, -0.6f}, {0, 0, -0.6f}},
    {"StraightDown", {0, -5, 0}, {0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Velocities, LockedVelocityTest, ::testing::ValuesIn(c_LockedVelocityCases),
                         testsupport::CaseName());

TEST_F(RigidbodyTest, ABodyFallingPastEverythingSolidIsReportedOnce) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, BodyKind::None, false);
    object.AddComponent<SphereCollider>(0.5f);
    object.GetTransform().SetPosition({20, 0, 0});  // beside the ground
    body.SetUseGravity(true);
    LogCapture capture;
    Step(100);  // 2 s: about 19.6 down, not yet 20 below the ground's underside
    EXPECT_EQ(capture.Count("fell below everything solid"), 0u);
    // Speed is added before each move, so n steps fall 9.81 * 0.02 * 0.02 * n(n + 1) / 2: about
    // 19.8 after 100 steps and 44.4 after 150, well past the reporting height of -21.
    Step(50);
    EXPECT_EQ(capture.Count("'Body' fell below everything solid in the scene"), 1u);
    Step(50);
    EXPECT_EQ(capture.Count("fell below everything solid"), 1u) << "once";
}

TEST_F(RigidbodyTest, PendingChangeIsDroppedWhenTheBodyIsDeactivated) {
    body.AddVelocityChange({5, 0, 0});
    object.SetActive(false);
    Step();
    // Had the change merely waited through the inactive step, the step after this would bring the
    // velocity to 5.
    object.SetActive(true);
    Step();
    EXPECT_EQ(body.Velocity(), vec3(0.0f));
}

TEST_F(RigidbodyTest, InactiveBodyDoesNotMove) {
    body.SetVelocity({1, 0, 0});
    object.SetActive(false);
    Step(3);
    EXPECT_EQ(object.GetTransform().Position(), vec3(0.0f));
    object.SetActive(true);
    // The velocity outlives deactivation, unlike a pending change, but the three missed steps are
    // not made up for: x becomes 0.02, not 0.08.
    Step();
    EXPECT_NEAR(object.GetTransform().Position().x, c_Step, 1e-6f);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithAMessage) {
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float mass : {0.0f, -2.0f, nan, inf}) body.SetMass(mass);
    EXPECT_FLOAT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(capture.Count("mass"), 4u);
    body.SetMass(2.5f);
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);

    body.SetVelocity({1, 2, 3});
    // One bad component refuses the whole vector: y stays 2 and z stays 3 instead of becoming 0,
    // and the infinite change leaves nothing pending.
    body.SetVelocity({nan, 0, 0});
    body.AddVelocityChange({0, inf, 0});
    EXPECT_EQ(body.Velocity(), vec3(1, 2, 3));
    EXPECT_EQ(body.PendingVelocityChange(), vec3(0.0f));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody on 'Body': velocity"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody on 'Body': velocity change"));
}

TEST_F(RigidbodyTest, TurningKinematicAndBackStopsAndResumesMotionAndContacts) {
    auto& wall = scene().CreateObject("Wall");
    wall.GetTransform().SetPosition({2, 0, 0});
    wall.AddComponent<BoxCollider>(vec3(1, 4, 4));
    object.AddComponent<SphereCollider>(0.5f);
    object.AddComponent<ContactSpy>(log, "Body");
    body.SetVelocity({10, 0, 0});
    Step(4);  // 0.8 along: 0.2 short of the wall's face at 1.5 minus the radius
    EXPECT_TRUE(TakeLog().empty());

    body.SetKinematic(true);
    body.AddVelocityChange({5, 0, 0});
    Step();
    EXPECT_NEAR(object.GetTransform().Position().x, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 15.0f) << "a kinematic body still takes its velocity changes";
    object.GetTransform().SetPosition({1.2f, 0, 0});  // placed into the wall: kinematic meets static, no contact
    Step();
    EXPECT_TRUE(TakeLog().empty());

    // The overlap already existed but did not count while kinematic met static, so it now begins
    // with an enter. The velocity is cleared so that the way back from 1.2 to 1.0, the face at 1.5
    // minus the radius, comes from the separation alone.
    body.SetKinematic(false);
    body.SetVelocity(vec3(0.0f));
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Body.CollisionEnter(Wall)"}));
    EXPECT_NEAR(object.GetTransform().Position().x, 1.0f, 1e-4f) << "pushed back out of the wall";
}

// A collider belongs to the nearest enabled Rigidbody on its own object or above it. The
// grandchild's collider starts with the outer body, passes to the one added on Child, and returns
// once that one is disabled.
TEST_F(RigidbodyTest, NestedBodyTakesItsOwnChildren) {
    auto& child = scene().CreateObject("Child", &object.GetTransform());
    auto& grandChild = scene().CreateObject("GrandChild", &child.GetTransform());
    auto& collider = grandChild.AddComponent<SphereCollider>(0.5f);
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    auto& inner = child.AddComponent<Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
}

}  // namespace
