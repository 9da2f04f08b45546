#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/presentation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct Sample {
    float time;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f) << "at t = " << s.time;
}

}  // namespace

TEST(AnimationCurveTest, EaseInOutFollowsSmoothStepAndClampsOutside) {
    // flat tangents on [0, 1] give 3s^2 - 2s^3
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{-1.0f, 0.0f},
                                                          {0.0f, 0.0f},
                                                          {0.25f, 0.15625f},
                                                          {0.5f, 0.5f},
                                                          {0.75f, 0.84375f},
                                                          {1.0f, 1.0f},
                                                          {3.0f, 1.0f}});
}

TEST(AnimationCurveTest, EaseInOutScalesToItsRange) {
    // from (2, 10) to (4, 20): halfway in time is halfway in value, a quarter in is 15.625 %
    ExpectSamples(AnimationCurve::EaseInOut(2, 10, 4, 20), {{1.0f, 10.0f}, {2.5f, 11.5625f}, {3.0f, 15.0f}, {5.0f, 20.0f}});
}

TEST(AnimationCurveTest, LinearIsAStraightLine) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{0.5f, 1.0f}, {1.0f, 2.0f}, {1.5f, 3.0f}, {2.5f, 4.0f}});
    ExpectSamples(AnimationCurve::Linear(0, 1, 1, 0), {{0.25f, 0.75f}, {0.9f, 0.1f}});
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // both keys at 0, leaving upwards with slope 2 and arriving with slope -2: a bump of 0.5
    AnimationCurve bump{Keyframe{0, 0, 0, 2}, Keyframe{1, 0, -2, 0}};
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_GT(bump.Evaluate(0.25f), 0.0f);
    // a tangent is a slope per unit of time: stretching the segment keeps the shape's slope
    AnimationCurve wide{Keyframe{0, 0, 0, 2}, Keyframe{2, 0, -2, 0}};
    EXPECT_NEAR(wide.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, ManyKeysAreSortedAndEachSegmentPassesThroughItsKeys) {
    AnimationCurve curve{Keyframe{2, 0}, Keyframe{0, 0}, Keyframe{1, 1}};
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    ExpectSamples(curve, {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}});
}

TEST(AnimationCurveTest, AddKeyInsertsInTimeOrder) {
    AnimationCurve curve;
    curve.AddKey(1, 10);
    EXPECT_EQ(curve.AddKey(0, 0), 0u);
    EXPECT_EQ(curve.AddKey(0.5f, 5), 1u);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 10.0f, 1e-6f);
}

TEST(AnimationCurveTest, EmptySingleAndDegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve single{Keyframe{1, 7}};
    ExpectSamples(single, {{-5.0f, 7.0f}, {1.0f, 7.0f}, {9.0f, 7.0f}});
    // two keys at the same time: the later one wins from that time on
    AnimationCurve jump{Keyframe{0, 0}, Keyframe{1, 1}, Keyframe{1, 5}, Keyframe{2, 5}};
    EXPECT_NEAR(jump.Evaluate(1.5f), 5.0f, 1e-6f);
    EXPECT_NEAR(jump.Evaluate(0.5f), 0.5f, 1e-6f);
    // an instant ease lands on its end value
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 0, 1, 3).Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe{0, 1, 0, inf}, Keyframe{1, 3, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, NotANumberReadsTheFirstValue) {
    EXPECT_EQ(AnimationCurve::Linear(0, 2, 1, 4).Evaluate(std::nanf("")), 2.0f);
}
