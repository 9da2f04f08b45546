/*
 * Checks which layers may meet: the symmetric table of layer pairs, the bit masks built from layer
 * numbers, and the effect of both the table and an object's layer on contacts. The first tests ask
 * Physics directly, while the later ones place two overlapping spheres, call Step and read the
 * enter and exit calls. The table is reached through Physics itself and not through an object, so
 * a test sets it before the Step that should obey it.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class LayerTest : public PhysicsFixture {};

TEST_F(LayerTest, AllLayersCollideByDefaultAndTheMatrixIsSymmetric) {
    for (int a = 0; a < Physics::c_LayerCount; ++a)
        for (int b = 0; b < Physics::c_LayerCount; ++b) ASSERT_TRUE(Physics::LayersCollide(a, b)) << a << "/" << b;
    // One call has to switch off both orders of the pair, and line by line the checks show that 3
    // with 3, 7 with 7 and 3 with 8 are left alone. Switching on in the reverse order, 7 and 3,
    // undoes it.
    Physics::SetLayerCollision(3, 7, false);
    EXPECT_FALSE(Physics::LayersCollide(3, 7));
    EXPECT_FALSE(Physics::LayersCollide(7, 3));
    EXPECT_TRUE(Physics::LayersCollide(3, 3));
    EXPECT_TRUE(Physics::LayersCollide(7, 7));
    EXPECT_TRUE(Physics::LayersCollide(3, 8));
    Physics::SetLayerCollision(7, 3, true);
    EXPECT_TRUE(Physics::LayersCollide(3, 7));
}

// A refused call logs one message and changes nothing, and asking about a layer outside 0 to 31
// answers false.
TEST_F(LayerTest, LayersOutsideTheRangeAreRefused) {
    LogCapture capture;
    Physics::SetLayerCollision(-1, 2, false);
    Physics::SetLayerCollision(2, 32, false);
    EXPECT_EQ(capture.Count("layers go from 0 to 31"), 2u);
    EXPECT_TRUE(Physics::LayersCollide(2, 2));
    EXPECT_FALSE(Physics::LayersCollide(2, 32));
    EXPECT_FALSE(Physics::LayersCollide(-1, 0));
}

TEST_F(LayerTest, MasksOfLayers) {
    EXPECT_EQ(Physics::LayerMaskOf(0), 1u);
    EXPECT_EQ(Physics::LayerMaskOf(3), 8u);
    // Layer 31 takes the top bit of the 32-bit mask. Layers 32 and -1 have no bit, and give an
    // empty mask and a message each.
    EXPECT_EQ(Physics::LayerMaskOf(31), 0x80000000u);
    LogCapture capture;
    EXPECT_EQ(Physics::LayerMaskOf(32), 0u);
    EXPECT_EQ(Physics::LayerMaskOf(-1), 0u);
    EXPECT_EQ(capture.Count("has no mask"), 2u);
    EXPECT_TRUE(Physics::MaskContains(Physics::LayerMaskOf(4) | Physics::LayerMaskOf(9), 9));
    EXPECT_FALSE(Physics::MaskContains(Physics::LayerMaskOf(4), 9));
    EXPECT_FALSE(Physics::MaskContains(Physics::c_AllLayers, 40));
}

struct MatrixCase {
    const char* name;
    int layerA;
    int layerB;
    int ignoredA;  // this pair of layers is switched off (-1: none)
    int ignoredB;
    bool meet;
};

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<MatrixCase> {};

// The spheres always overlap, with centres 0.5 apart and radii of 1, so the layers alone decide
// whether calls come. OtherPairSwitchedOff turns off 1 with 3 and leaves 1 with 2 meeting.
TEST_P(LayerMatrixTest, PairsCountOnlyBetweenLayersThatCollide) {
    const MatrixCase& c = GetParam();
    if (c.ignoredA >= 0) Physics::SetLayerCollision(c.ignoredA, c.ignoredB, false);
    Sphere("A", {0, 0, 0}, 1.0f, true).SetLayer(c.layerA);
    Sphere("B", {0.5f, 0, 0}, 1.0f, false, BodyKind::Dynamic).SetLayer(c.layerB);
    Step();
    Calls expected;
    if (c.meet) expected = {"A.TriggerEnter(B)", "B.TriggerEnter(A)"};
    EXPECT_EQ(TakeLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"Default", 0, 0, -1, -1, true},
                                           MatrixCase{"OtherPairSwitchedOff", 1, 2, 1, 3, true},
                                           MatrixCase{"PairSwitchedOff", 1, 2, 1, 2, false},
                                           MatrixCase{"PairSwitchedOffTheOtherWay", 1, 2, 2, 1, false},
                                           MatrixCase{"SameLayerSwitchedOff", 5, 5, 5, 5, false},
                                           MatrixCase{"HighestLayer", 31, 0, -1, -1, true}),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST_F(LayerTest, SwitchingLayersOffWhileOverlappingEndsThePairAndBackOnStartsIt) {
    Sphere("A", {0, 0, 0}, 1.0f, true).SetLayer(1);
    Sphere("B", {0.5f, 0, 0}, 1.0f, false, BodyKind::Kinematic).SetLayer(2);
    Step();
    // Drops the enter calls so that the next log holds the exits alone. Neither sphere moves from
    // here on, so the step has to notice a changed table even for colliders at rest.
    TakeLog();
    Physics::SetLayerCollision(1, 2, false);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerExit(B)", "B.TriggerExit(A)"}));
    Physics::SetLayerCollision(1, 2, true);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

TEST_F(LayerTest, MovingAnObjectToAnotherLayerCountsAtTheNextStep) {
    Physics::SetLayerCollision(1, 2, false);
    Sphere("A", {0, 0, 0}, 1.0f, true).SetLayer(1);
    auto& b = Sphere("B", {0.5f, 0, 0}, 1.0f, false, BodyKind::Kinematic);
    b.SetLayer(2);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    // Only the pair 1 and 2 is off, so layer 3 lets B meet A without either of them moving.
    b.SetLayer(3);
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

TEST_F(LayerTest, ColliderOnALayerOutsideTheRangeMeetsNothingAndSaysSo) {
    // Set up before the spheres so that the warning is caught whether it comes from SetLayer or
    // from the step.
    LogCapture capture;
    Sphere("A", {0, 0, 0}, 1.0f, true);
    Sphere("B", {0.5f, 0, 0}, 1.0f, false, BodyKind::Kinematic).SetLayer(40);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Collider on 'B' is on layer 40"));
}

}  // namespace
