/*
 * Runs small physics scenes and checks what a solid contact does to positions and velocities, and
 * which enter and exit calls the two sides hear. The tests place boxes and spheres through the
 * fixture, advance the world with Step, then read transforms, velocities, the call log, the
 * collisions kept by the spies or the step counts. The parameterised suites repeat one scene over
 * a table of cases with hand-worked results. Velocity and gravity are set before the Step they
 * should act in, and TakeLog empties the log, so a later TakeLog returns just the calls made
 * since.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/MathUtils.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/CaseName.h"

using namespace engine;
using namespace physicstest;

namespace {

class CollisionTest : public PhysicsFixture {
protected:
    // A ground box whose top is at height 0.
    GameObject& Ground(const std::string& name = "Ground", vec3 center = {0, -0.5f, 0}, vec3 size = {20, 1, 20}) {
        // The top is centre.y plus half of size.y, here -0.5 + 0.5 = 0. A caller that passes its
        // own centre or size has to keep that sum at 0, because the expected resting heights count
        // on it.
        return Box(name, center, size);
    }
};

TEST_F(CollisionTest, FallingSphereLandsOnTheGroundAndRestsWithOneEnter) {
    auto& ground = Ground();
    auto& ball = Sphere("Ball", {1, 2, -1}, 0.5f, false, BodyKind::Dynamic);
    auto* body = ball.GetComponent<Rigidbody>();
    body->SetUseGravity(true);
    // 150 steps in 3 s makes one step 0.02 s, the figure behind the distances expected in the
    // other tests.
    Step(150);  // 3 s: long enough to fall 1.5 and settle

    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.005f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f) << "velocity into the ground is removed";
    // The comparison covers order as well as content: the object created first is called first.
    // One enter on each side after 150 steps means the settled contact was never lost and found
    // again.
    EXPECT_EQ(TakeLog(), (Calls{"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"}))
        << "resting contact does not flicker";

    // Each side is told about the other one, so the ball's record holds the ground's object and
    // collider, and a null rigidbody because the ground has none. The spy still has this record
    // after TakeLog has emptied the log.
    const Collision& seenByBall = SpyOf(ball).collisions.at(0);
    EXPECT_EQ(seenByBall.gameObject, &ground);
    EXPECT_EQ(seenByBall.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-4f) << "points from the ground to the ball";
    EXPECT_NEAR(seenByBall.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(seenByBall.point.x, 1.0f, 1e-3f);
    const Collision& seenByGround = SpyOf(ground).collisions.at(0);
    EXPECT_EQ(seenByGround.gameObject, &ball);
    EXPECT_EQ(seenByGround.rigidbody, body);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-4f);

    // Moving the transform alone ends the contact, and the exit is heard at the next step. Gravity
    // and velocity are cleared so that the move is the one thing that changes.
    ball.GetTransform().SetPosition({1, 5, -1});
    body->SetUseGravity(false);
    body->SetVelocity(vec3(0.0f));
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"Ground.CollisionExit(Ball)", "Ball.CollisionExit(Ground)"}));
}

struct PushCase {
    const char* name;
    vec3 start;          // sphere centre, radius 0.5, inside or touching the box
    vec3 velocity;
    float wallYaw;       // degrees; the wall is a box 2 x 2 x 2 at the origin
    vec3 outward;        // the face normal it must leave by
    vec3 keptVelocity;   // what is left of the velocity
};

class PushOutTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

// One step has to do the whole correction. FromPlusX starts with its centre at x = 1.3 and should
// end at 1.5, the face at 1 plus the radius, with the x speed of -2 gone and the sideways z speed
// of 1 untouched.
TEST_P(PushOutTest, DynamicSphereIsPushedOutOfAStaticBoxAndLosesItsVelocityIntoIt) {
    const PushCase& c = GetParam();
    auto& wall = Box("Wall", {0, 0, 0}, {2, 2, 2});
    wall.GetTransform().SetRotation(math::Euler(0, c.wallYaw, 0));
    auto& ball = Sphere("Ball", c.start, 0.5f, false, BodyKind::Dynamic);
    auto* body = ball.GetComponent<Rigidbody>();
    body->SetVelocity(c.velocity);
    Step();

    // distance from the wall's face plane along the outward normal
    vec3 p = ball.GetTransform().Position();
    // Every face lies 1 from the origin whatever the yaw, so the projection on the outward normal
    // minus 1 is the height above the face. This needs outward to have length 1.
    float height = glm::dot(p, c.outward) - 1.0f;
    EXPECT_NEAR(height, 0.5f, 1e-3f) << "centre ends one radius out of the face";
    vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, c.keptVelocity.x, 1e-3f);
    EXPECT_NEAR(v.y, c.keptVelocity.y, 1e-3f);
    EXPECT_NEAR(v.z, c.keptVelocity.z, 1e-3f);
    EXPECT_EQ(TakeLog(), (Calls{"Wall.CollisionEnter(Ball)", "Ball.CollisionEnter(Wall)"}));
    EXPECT_NEAR(glm::dot(SpyOf(ball).collisions.at(0).normal, c.outward), 1.0f, 1e-3f);
}

// About 0.7071, the x and z part of a unit vector at 45 degrees in the ground plane.
const float c_Diag = std::sqrt(0.5f);

// The kept velocity is v - (v·n)n when v points into the face. For YawedWall v·n is -0.7071, so
// {-1, 0, 0} becomes {-0.5, 0, 0.5}. MovingAwayKeepsItsVelocity is still 0.16 deep after moving to
// 1.34, so it is pushed out, yet its speed already points outward and stays at 2. CentreInside
// leaves by the nearest face, at x = 1. GoogleTest needs the names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faces, PushOutTest,
    ::testing::Values(
        PushCase{"FromPlusX", {1.3f, 0, 0.2f}, {-2, 0, 1}, 0, {1, 0, 0}, {0, 0, 1}},
        PushCase{"FromMinusZ", {0.3f, 0.2f, -1.4f}, {0.5f, 0, 3}, 0, {0, 0, -1}, {0.5f, 0, 0}},
        PushCase{"FromAbove", {0, 1.4f, 0}, {1, -4, 0}, 0, {0, 1, 0}, {1, 0, 0}},
        PushCase{"MovingAwayKeepsItsVelocity", {1.3f, 0, 0}, {2, 0, 0}, 0, {1, 0, 0}, {2, 0, 0}},
        PushCase{"CentreInside", {0.8f, 0, 0}, {0, 0, 0}, 0, {1, 0, 0}, {0, 0, 0}},
        PushCase{"YawedWall", {1.3f * c_Diag, 0, 1.3f * c_Diag}, {-1, 0, 0}, 45, {c_Diag, 0, c_Diag},
                 {-0.5f, 0, 0.5f}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// The tiles meet at x = 0, right under the ball, which starts 0.1 deep in both. Adding up the two
// corrections would lift it to 0.6 instead of 0.5.
TEST_F(CollisionTest, SphereRestingAcrossTwoGroundTilesIsNotPushedTwice) {
    Ground("Left", {-5, -0.5f, 0}, {10, 1, 10});
    Ground("Right", {5, -0.5f, 0}, {10, 1, 10});
    auto& ball = Sphere("Ball", {0, 0.4f, 0}, 0.5f, false, BodyKind::Dynamic);
    ball.GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(10);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.005f);
}

TEST_F(CollisionTest, BoxFallingOnTheGroundRestsOnItsFace) {
    Ground();
    auto& crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, false, BodyKind::Dynamic);
    // A turn about y keeps the bottom face level, so the crate still rests with its centre half
    // its height, 0.5, above the ground.
    crate.GetTransform().SetRotation(math::Euler(0, 30, 0));
    crate.GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.005f);
    EXPECT_EQ(TakeLog(), (Calls{"Ground.CollisionEnter(Crate)", "Crate.CollisionEnter(Ground)"}));
}

struct MassCase {
    const char* name;
    float massA;
    float massB;
};

class MassShareTest : public PhysicsFixture, public ::testing::WithParamInterface<MassCase> {};

// Each body moves by the other's share of the total mass. With masses 1 and 3 and a depth of 0.5,
// A goes back 0.5 * 3 / 4 = 0.375 and B goes forward 0.125, so the heavier one moves less.
TEST_P(MassShareTest, TwoDynamicBodiesShareThePushByMassAndKeepTheirMomentum) {
    const MassCase& c = GetParam();
    auto& a = Sphere("A", {0, 0, 0}, 1.0f, false, BodyKind::Dynamic);
    auto& b = Sphere("B", {1.5f, 0, 0}, 1.0f, false, BodyKind::Dynamic);  // 0.5 deep
    auto* bodyA = a.GetComponent<Rigidbody>();
    auto* bodyB = b.GetComponent<Rigidbody>();
    bodyA->SetMass(c.massA);
    bodyB->SetMass(c.massB);
    Step();
    float total = c.massA + c.massB;
    EXPECT_NEAR(a.GetTransform().Position().x, -0.5f * c.massB / total, 1e-4f);
    EXPECT_NEAR(b.GetTransform().Position().x, 1.5f + 0.5f * c.massA / total, 1e-4f);
    EXPECT_EQ(TakeLog(), (Calls{"A.CollisionEnter(B)", "B.CollisionEnter(A)"}));

    // head on: they stop against each other and what momentum there was stays
    a.GetTransform().SetPosition({0, 0, 0});
    // The radii add up to 2, which leaves a gap of 0.05. The bodies close at 4 units per second,
    // or 0.08 in one step, so they meet within this step.
    b.GetTransform().SetPosition({2.05f, 0, 0});
    bodyA->SetVelocity({3, 0, 1});
    bodyB->SetVelocity({-1, 0, 1});  // the same sideways speed keeps the contact normal along x
    float momentumBefore = c.massA * 3.0f + c.massB * -1.0f;
    Step();
    float momentumAfter = c.massA * bodyA->Velocity().x + c.massB * bodyB->Velocity().x;
    EXPECT_NEAR(momentumAfter, momentumBefore, 1e-3f);
    // With no bounce both end at the shared speed, momentum divided by total mass. For masses 4
    // and 1 that is (12 - 1) / 5 = 2.2, and for 1 and 3 it is 0.
    EXPECT_NEAR(bodyA->Velocity().x, bodyB->Velocity().x, 1e-4f) << "no speed left into each other";
    EXPECT_NEAR(bodyA->Velocity().z, 1.0f, 1e-5f) << "sideways speed is kept";
    EXPECT_NEAR(bodyB->Velocity().z, 1.0f, 1e-5f);
}

// The last case has a mass ratio of 500: A takes about 0.499 of the 0.5 push and B about 0.001,
// which still has to fit the 1e-4 tolerance.
INSTANTIATE_TEST_SUITE_P(Masses, MassShareTest,
                         ::testing::Values(MassCase{"Equal", 1, 1}, MassCase{"SecondThreeTimesHeavier", 1, 3},
                                           MassCase{"FirstFourTimesHeavier", 4, 1},
                                           MassCase{"SecondFiveHundredTimesHeavier", 0.1f, 50}),
                         testsupport::CaseName());

// The kinematic body takes no share of the push, so the ball moves by the full depth. The pusher's
// face comes to -0.7 + 0.5 = -0.2 while the ball reaches back to -0.5, which sends the ball to x =
// 0.3.
TEST_F(CollisionTest, KinematicBodyPushesADynamicOneAndStaysWhereItIsPut) {
    auto& pusher = Box("Pusher", {-3, 0, 0}, {1, 1, 1}, false, BodyKind::Kinematic);
    auto& ball = Sphere("Ball", {0, 0, 0}, 0.5f, false, BodyKind::Dynamic);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    pusher.GetTransform().SetPosition({-0.7f, 0, 0});  // 0.3 into the ball
    Step();
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(pusher.GetTransform().Position().x, -0.7f, 1e-6f);
    EXPECT_EQ(TakeLog(), (Calls{"Pusher.CollisionEnter(Ball)", "Ball.CollisionEnter(Pusher)"}));
}

TEST_F(CollisionTest, TriggerNeverPushes) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = Sphere("Ball", {0.5f, 0, 0}, 0.5f, false, BodyKind::Dynamic);
    ball.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Step();
    // The ball moves freely through the zone: 0.5 + 1 * 0.02 = 0.52. A solid box would have pushed
    // it out and changed this.
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.52f, 1e-5f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().x, 1.0f, 1e-6f);
    EXPECT_EQ(TakeLog(), (Calls{"Zone.TriggerEnter(Ball)", "Ball.TriggerEnter(Zone)"}));
}

// The inner wall faces are at 5, so a runner of radius 0.5 has to stop at 4.5 on both axes. The
// last false passed to Box and Sphere leaves out the contact spy, as this test reads no calls.
TEST_F(CollisionTest, WalledEnclosureKeepsARunnerInside) {
    Ground("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Box("WallEast", {5.5f, 1, 0}, {1, 2, 10}, false, BodyKind::None, false);
    Box("WallWest", {-5.5f, 1, 0}, {1, 2, 10}, false, BodyKind::None, false);
    Box("WallNorth", {0, 1, 5.5f}, {10, 2, 1}, false, BodyKind::None, false);
    Box("WallSouth", {0, 1, -5.5f}, {10, 2, 1}, false, BodyKind::None, false);
    auto& runner = Sphere("Runner", {0, 0.5f, 0}, 0.5f, false, BodyKind::Dynamic, false);
    auto* body = runner.GetComponent<Rigidbody>();
    body->SetUseGravity(true);
    for (int i = 0; i < 300; ++i) {
        // keep driving into the north-east corner, as a player holding a direction does
        vec3 v = body->Velocity();
        // The x and z speeds are set anew before each step because the walls take them away. The y
        // speed is carried over so that gravity and the ground go on working on it.
        body->SetVelocity({6, v.y, 6});
        Step();
    }
    vec3 p = runner.GetTransform().Position();
    EXPECT_NEAR(p.x, 4.5f, 0.02f);
    EXPECT_NEAR(p.z, 4.5f, 0.02f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

struct ShoveCase {
    const char* name;
    float gap;            // between the ball and the wall's face; below 0 it is that deep in already
    float overlap;        // of the heavy pusher into the ball
    float wallThickness;
};

class ShoveTest : public PhysicsFixture, public ::testing::WithParamInterface<ShoveCase> {};

// A heavy body shoves a light ball towards a wall, as a crowd shoves the firefighter: the wall holds
// the ball at its face whether it touched it before the step or not, and however thin it is.
TEST_P(ShoveTest, AWallHoldsABallShovedAtItByAHeavyBody) {
    const ShoveCase& c = GetParam();
    constexpr float face = 1.0f;
    // Half the thickness is added to the centre so that the near face stays at x = 1 in every
    // case.
    Box("Wall", {face + c.wallThickness * 0.5f, 0, 0}, {c.wallThickness, 4, 4}, false, BodyKind::None, false);
    auto& ball = Sphere("Ball", {face - 0.5f - c.gap, 0, 0}, 0.5f, false, BodyKind::Dynamic, false);
    // The radii add up to 1, so the pusher stands 1 - overlap behind the ball's centre.
    auto& pusher = Sphere("Pusher", {face - 0.5f - c.gap - 1.0f + c.overlap, 0, 0}, 0.5f, false, BodyKind::Dynamic, false);
    pusher.GetComponent<Rigidbody>()->SetMass(20.0f);
    auto* ballBody = ball.GetComponent<Rigidbody>();
    auto* pusherBody = pusher.GetComponent<Rigidbody>();
    for (int step = 0; step < 10; ++step) {
        pusherBody->SetVelocity({1, 0, 0});  // it keeps driving, as a monster does
        Step();
        const float x = ball.GetTransform().Position().x;
        ASSERT_LE(x, face - 0.5f + 1e-3f) << "step " << step << ": the ball is inside the wall";
        EXPECT_LE(ballBody->Velocity().x, 1e-4f) << "step " << step << ": no speed left into the wall";
    }
    EXPECT_NEAR(ball.GetTransform().Position().x, face - 0.5f, 1e-3f) << "held at the face";
}

// In ShortOfAThinWall the ball starts at 0.4, clear of the wall. Taking the whole 0.9 push would
// put its centre at 1.3, beyond the far face at 1.2, so testing for the wall just at the start or
// the end of the move is not enough.
INSTANTIATE_TEST_SUITE_P(Walls, ShoveTest,
                         ::testing::Values(ShoveCase{"AlreadyTouching", -0.01f, 0.3f, 1.0f},
                                           ShoveCase{"ShortOfTheWall", 0.1f, 0.5f, 1.0f},
                                           ShoveCase{"ShortOfAThinWall", 0.1f, 0.9f, 0.2f}),
                         testsupport::CaseName());

TEST_F(CollisionTest, ACrowdPressingIntoACornerLeavesTheBodyOutsideBothWalls) {
    Ground("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Box("WallEast", {5.5f, 1, 0}, {1, 2, 10}, false, BodyKind::None, false);
    Box("WallNorth", {0, 1, 5.5f}, {12, 2, 1}, false, BodyKind::None, false);
    auto& runner = Sphere("Runner", {4.4f, 0.5f, 4.4f}, 0.5f, false, BodyKind::Dynamic, false);
    runner.GetComponent<Rigidbody>()->SetUseGravity(true);
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 6; ++i) {
        // Angles from 200 to 250 degrees lie evenly around 225, so the members stand on the side
        // away from the corner and press the runner into it. At a distance of 0.8 each starts 0.2
        // deep in the runner.
        const float angle = glm::radians(200.0f + 10.0f * static_cast<float>(i));
        auto& member = Sphere("Member" + std::to_string(i), {4.4f + 0.8f * std::cos(angle), 0.5f, 4.4f + 0.8f * std::sin(angle)},
                              0.5f, false, BodyKind::Dynamic, false);
        member.GetComponent<Rigidbody>()->SetMass(3.0f);
        crowd.push_back(member.GetComponent<Rigidbody>());
    }
    for (int step = 0; step < 50; ++step) {
        for (Rigidbody* member : crowd) {
            // The direction is worked out again each step because the runner and the crowd move.
            // The height is dropped so that the shove stays level.
            const vec3 toward = runner.GetTransform().Position() - member->GetTransform().Position();
            member->SetVelocity(glm::normalize(vec3(toward.x, 0, toward.z)) * 3.0f);
        }
        Step();
        const vec3 p = runner.GetTransform().Position();
        ASSERT_LE(p.x, 4.5f + 1e-3f) << "step " << step;
        ASSERT_LE(p.z, 4.5f + 1e-3f) << "step " << step;
    }
}

}  // namespace

TEST_F(CollisionTest, StepCountsTellWhatEachPartOfTheStepDid) {
    Ground();
    auto& a = Sphere("A", {0, 0.5f, 0}, 0.5f, false, BodyKind::Dynamic);
    Sphere("B", {0.8f, 0.5f, 0}, 0.5f, false, BodyKind::Dynamic);  // 0.2 inside A
    Sphere("Far", {8, 0.5f, 8}, 0.5f, false, BodyKind::Dynamic);
    world().ResetCounts();
    Step();
    const PhysicsWorld::StepCounts first = world().Counts();
    EXPECT_EQ(first.steps, 1u);
    EXPECT_EQ(first.queried, 4u) << "every collider is new to the broad phase";
    EXPECT_EQ(first.touching, 4u) << "A and B, and each sphere on the ground";
    // The counts narrow from stage to stage: neighbours found, pairs tested, pairs touching. The
    // tests here rely on that order and not on exact numbers, which may change with the broad
    // phase.
    EXPECT_GE(first.pairTests, first.touching);
    EXPECT_GE(first.neighbours, first.pairTests);
    EXPECT_GE(first.contacts, 1u) << "A and B overlap";
    EXPECT_GE(first.constraints, first.contacts);
    EXPECT_GE(first.iterations, 1u);
    // An event is counted per pair, although each pair calls both sides. The four pairs are A with
    // B, and the ground with A, B and Far.
    EXPECT_EQ(first.events, 4u) << "one enter for each touching pair";

    world().ResetCounts();
    a.GetTransform().SetPosition({-4, 5, 0});  // A leaves both B and the ground
    Step();
    EXPECT_EQ(world().Counts().steps, 1u);
    // B and Far stay on the ground, and a pair that goes on touching adds no event.
    EXPECT_EQ(world().Counts().events, 2u) << "the exits of A's two pairs";
    world().ResetCounts();
    EXPECT_EQ(world().Counts().steps, 0u);
    EXPECT_EQ(world().Counts().events, 0u);
}
