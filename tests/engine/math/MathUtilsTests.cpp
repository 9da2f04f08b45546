/*
 * Pins down the engine's rotation, smoothing and angle helpers by their numeric results. Rotations
 * are compared through the angle between them or through where they send an axis, not by
 * components, because q and -q are the same rotation. The cases also fix the conventions the
 * helpers share: forward is +z, right is +x, and a positive yaw turns from +z towards +x. Helpers
 * that are called once per frame are run in loops that feed each result into the next call, so
 * drift and overshoot would show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtils.h"

using namespace engine;

namespace {

void ExpectNear(vec3 actual, vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

bool IsFinite(quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

TEST(LookRotation, ForwardGoesWhereAskedAndUpStaysAsCloseAsItCan) {
    // The inputs need not have unit length: {-3, 0, 4} has length 5 and must give the forward
    // {-0.6, 0, 0.8}. None of them is vertical, since the up and roll checks below need a
    // horizontal heading.
    const vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {1, 1, 0}, {0.2f, -0.9f, 0.1f}};
    for (vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        quat q = math::LookRotation(d);
        ExpectNear(q * math::Forward, glm::normalize(d));
        vec3 up = q * math::Up;
        EXPECT_GT(up.y, 0.0f);                         // never upside down
        EXPECT_NEAR(glm::dot(up, q * math::Forward), 0.0f, 1e-5f);
        EXPECT_NEAR((q * math::Right).y, 0.0f, 1e-5f);  // no roll
    }
}

TEST(LookRotation, DegenerateDirectionsGiveAUsableRotation) {
    EXPECT_LT(math::Angle(math::LookRotation(vec3(0)), math::Identity()), 1e-3f);
    // Straight up or down leaves the heading open, so only a finite result and the right forward
    // are required here, not a certain up or right.
    for (vec3 d : {vec3(0, 1, 0), vec3(0, -2, 0)}) {
        quat q = math::LookRotation(d);
        ASSERT_TRUE(IsFinite(q));
        ExpectNear(q * math::Forward, glm::normalize(d));
    }
}

TEST(Euler, FollowsTheGameConventions) {
    ExpectNear(math::Euler(0, 90, 0) * math::Forward, {1, 0, 0});   // yaw right, clockwise from above
    // With a pitch of 30 the forward's y is -sin 30 = -0.5 and its z is cos 30 = 0.866.
    ExpectNear(math::Euler(30, 0, 0) * math::Forward, {0, -0.5f, std::sqrt(3.0f) / 2});  // pitch down
    ExpectNear(math::Euler(0, 0, 90) * math::Right, {0, 1, 0});
    // roll first, then pitch, then yaw
    quat q = math::Euler(20, 30, 40);
    // The rightmost factor of a quaternion product acts on a vector first, which is why the roll
    // stands last.
    quat composed = math::AngleAxis(30, math::Up) * math::AngleAxis(20, math::Right) * math::AngleAxis(40, math::Forward);
    EXPECT_LT(math::Angle(q, composed), 1e-3f);
    EXPECT_NEAR(math::Yaw(math::Euler(0, 135, 0) * math::Forward), 135.0f, 1e-3f);
}

TEST(Euler, AnglesRoundTrip) {
    // The pitches stay strictly within 90 degrees of level. Beyond that a second set of angles
    // describes the same rotation, and the numbers would not come back as they went in.
    const vec3 angles[] = {{0, 0, 0},      {0, 90, 0},    {0, 270, 0},   {30, 0, 0},     {330, 45, 0},
                           {10, 200, 350}, {80, 10, 20},  {280, 300, 5}, {45, 135, 225}, {0, 359, 0}};
    for (vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        vec3 back = math::EulerAngles(math::Euler(a));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Comparing through DeltaAngle keeps the wrap harmless: 359.999 against 0 is off by
            // 0.001, not by 359.999.
            EXPECT_NEAR(math::DeltaAngle(back[i], a[i]), 0.0f, 1e-2f) << "axis " << i;
        }
    }
}

TEST(Euler, StraightUpOrDownStillGivesTheSameRotation) {
    // At a pitch of 90 or 270, yaw and roll turn about the same line, so many triples give one
    // rotation. Only the rebuilt rotation can be compared, not its angles.
    for (vec3 a : {vec3(90, 30, 0), vec3(270, 100, 0), vec3(90, 0, 40)}) {
        quat q = math::Euler(a);
        EXPECT_LT(math::Angle(math::Euler(math::EulerAngles(q)), q), 0.05f);
    }
}

TEST(Blend, NlerpAndSlerpMeetBothEndsAndTakeTheShortWay) {
    quat from = math::Euler(0, 0, 0);
    quat to = math::Euler(0, 90, 0);
    for (auto blend : {&math::Nlerp, &math::Slerp}) {
        EXPECT_LT(math::Angle(blend(from, to, 0), from), 1e-2f);
        EXPECT_LT(math::Angle(blend(from, to, 1), to), 1e-2f);
        EXPECT_LT(math::Angle(blend(from, to, 2), to), 1e-2f);  // factor clamped
        EXPECT_LT(math::Angle(blend(from, to, -1), from), 1e-2f);
        EXPECT_NEAR(math::Angle(blend(from, to, 0.5f), from), 45.0f, 0.1f);
        // the same rotation written with the other sign must not send it the long way round
        EXPECT_NEAR(math::Angle(blend(from, -to, 0.5f), from), 45.0f, 0.1f);
        EXPECT_NEAR(glm::length(blend(from, to, 0.3f)), 1.0f, 1e-5f);
    }
    // Only Slerp turns at an even rate: a quarter of 90 degrees is 22.5. Nlerp gives about 21.6
    // here, so it is compared at the midpoint alone, where both agree.
    EXPECT_NEAR(math::Angle(math::Slerp(from, to, 0.25f), from), 22.5f, 0.1f);
}

TEST(RotateTowards, TurnsByAtMostTheStepAndArrivesExactly) {
    vec3 v = math::RotateTowards({0, 0, 1}, {1, 0, 0}, 30 * math::Deg2Rad, 0);
    EXPECT_NEAR(math::Yaw(v), 30.0f, 1e-3f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    // Both limits exceed what is left, 45 degrees and a length change of 0.41, so the result must
    // be the target itself.
    ExpectNear(math::RotateTowards({0, 0, 1}, {1, 0, 1}, math::Pi, 10), {1, 0, 1});

    vec3 current{0, 0, 2};
    // The turn of 180 degrees takes nine calls at 20 degrees, and the length goes from 2 to 4 in
    // four calls of 0.5. The tenth call takes up rounding.
    for (int i = 0; i < 10; ++i) current = math::RotateTowards(current, {0, 0, -4}, 20 * math::Deg2Rad, 0.5f);
    ExpectNear(current, {0, 0, -4});
}

TEST(RotateTowards, ExactlyOppositeVectorsOnTheGroundTurnOnTheGround) {
    const vec3 cases[] = {{0, 0, 1}, {1, 0, 0}, {-0.6f, 0, 0.8f}};
    for (vec3 a : cases) {
        // Opposite vectors have a zero cross product and so give no turning axis. A quarter turn
        // must still end level, at right angles to the start and with its length kept.
        vec3 v = math::RotateTowards(a, -a, 90 * math::Deg2Rad, 0);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_NEAR(v.y, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(v, a), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
    }
    vec3 vertical = math::RotateTowards({0, 1, 0}, {0, -1, 0}, 90 * math::Deg2Rad, 0);
    EXPECT_NEAR(glm::dot(vertical, vec3(0, 1, 0)), 0.0f, 1e-4f);
}

TEST(RotateTowards, AZeroVectorStepsTowardsTheTarget) {
    // A zero vector has no direction to turn from, so the angle limit plays no part: it takes the
    // target's direction and grows by at most the length step.
    ExpectNear(math::RotateTowards(vec3(0), {0, 0, 3}, 0.1f, 1), {0, 0, 1});
    ExpectNear(math::RotateTowards(vec3(0), {0, 0, 3}, 0.1f, 5), {0, 0, 3});
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    const Case cases[] = {{0, 10, 0.3f, 1e30f}, {5, -5, 0.1f, 1e30f}, {0, 10, 0.5f, 4}, {3, 3, 0.2f, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime);
        float value = c.from, velocity = 0;
        vec3 v3{c.from, 0, 0}, velocity3{0};
        // Multiplying by the sign lets one set of checks serve both directions: on the way from 5
        // to -5, a value of -5.1 gives (-0.1) * (-1) = 0.1, which counts as overshoot.
        const float sign = c.to >= c.from ? 1.0f : -1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            float previous = value;
            // The velocity is carried from call to call by reference, so each smoothed value needs
            // a variable of its own that is left alone between frames.
            value = math::SmoothDamp(value, c.to, velocity, c.smoothTime, 1.0f / 60, c.maxSpeed);
            v3 = math::SmoothDamp(v3, vec3(c.to, 0, 0), velocity3, c.smoothTime, 1.0f / 60, c.maxSpeed);
            ASSERT_LE((value - c.to) * sign, 1e-5f) << "overshot in frame " << frame;
            ASSERT_LE((v3.x - c.to) * sign, 1e-5f) << "overshot in frame " << frame;
            ASSERT_GE((value - previous) * sign, -1e-6f) << "turned back in frame " << frame;
            if (c.maxSpeed < 1e29f) {
                ASSERT_LE(std::abs(value - previous), c.maxSpeed / 60 + 1e-4f);
            }
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
        EXPECT_NEAR(v3.x, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(SmoothDamp, ALongStepStopsAtTheTarget) {
    for (float dt : {0.5f, 1.0f, 10.0f}) {
        float velocity = 5;
        float value = math::SmoothDamp(0.0f, 1.0f, velocity, 0.01f, dt);
        EXPECT_LE(value, 1.0f);
        EXPECT_NEAR(value, 1.0f, 1e-3f);
        vec3 v{5, 0, 0};
        vec3 moved = math::SmoothDamp(vec3(0), vec3(1, 2, 3), v, 0.01f, dt);
        // A positive dot product would mean the point went past the target along the line of
        // travel.
        EXPECT_LE(glm::dot(moved - vec3(1, 2, 3), vec3(1, 2, 3)), 1e-6f);
        ExpectNear(moved, {1, 2, 3}, 5e-3f);
    }
}

TEST(Angles, DeltaAngleIsTheShortSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // Results lie above -180 and up to 180, so a half turn comes out as +180 whichever way it is
    // written.
    const Case cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
                          {720, 30, 30}, {-90, 90, 180}, {45, 45, 0}};
    for (const Case& c : cases) EXPECT_NEAR(math::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " to " << c.b;
    EXPECT_NEAR(math::Yaw({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(math::Yaw({0, 0, -1}), 180.0f, 1e-4f);
    EXPECT_NEAR(math::Yaw({-1, 0, 0}), -90.0f, 1e-4f);
}

}  // namespace
