/*
 * Checks that a transform's local and world poses agree through a chain of parents, and that
 * relinking, moving, aiming and turning keep them so. Most tests share a fixture with a moved,
 * turned and scaled parent and a separate child, which each test attaches as it needs, so expected
 * values can be worked out by hand from the parent's pose. Version numbers are compared only as
 * growing, never by exact value. The axis test builds its own engine and fixes the sign of each
 * Euler angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;

namespace {

constexpr float c_Eps = 1e-4f;

void ExpectNear(vec3 actual, vec3 expected, float eps = c_Eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Compared by angle, because a quaternion and its negation stand for the same rotation though
// their components differ.
void ExpectSameRotation(quat a, quat b) { EXPECT_LT(math::Angle(a, b), 0.01f); }

class TransformTest : public enginetest::SceneFixture {
protected:
    // A parent at (1, 2, 3), turned 90 degrees to the right, twice as big.
    TransformTest() : parent(scene().CreateObject("Parent").GetTransform()), child(scene().CreateObject("Child").GetTransform()) {
        parent.SetPosition({1, 2, 3});
        parent.SetRotation(math::Euler(0, 90, 0));
        parent.SetLocalScale(vec3(2));
    }
    // References to objects in the fixture's scene; the base class is constructed first, so the
    // scene exists when they are bound.
    Transform& parent;
    Transform& child;
};

TEST_F(TransformTest, ChildWorldPoseComesFromTheParentChain) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(math::Euler(0, 90, 0));
    // the parent's right is world -z (turned clockwise from above), and it scales by 2
    ExpectNear(child.Position(), {1, 2, 1});
    ExpectSameRotation(child.Rotation(), math::Euler(0, 180, 0));
    ExpectNear(child.LossyScale(), vec3(2));
    // The child faces world -z after two turns of 90 degrees, and the inherited scale makes one
    // unit forward into two.
    ExpectNear(child.TransformPoint({0, 0, 1}), child.Position() + vec3(0, 0, -2));

    auto& grandChild = scene().CreateObject("GrandChild", &child).GetTransform();
    grandChild.SetLocalPosition({0, 0, 1});
    // One unit along the child's forward is again (0, 0, -2) in the world, so z goes from 1 to -1.
    ExpectNear(grandChild.Position(), {1, 2, -1});
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalValues) {
    child.SetParent(&parent, false);
    child.SetPosition({5, 2, 3});
    ExpectNear(child.LocalPosition(), {0, 0, 2});  // 4 along world +x is 2 along the parent's forward
    ExpectNear(child.Position(), {5, 2, 3});
    child.SetRotation(math::Identity());
    // The world rotation is the parent's followed by the local one, so a world identity needs the
    // inverse of the parent's 90 degree turn.
    ExpectSameRotation(child.LocalRotation(), math::Euler(0, -90, 0));
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({0.3f, -1, 2})), {0.3f, -1, 2});
}

TEST_F(TransformTest, SetParentKeepingTheWorldPoseChangesOnlyTheLocalValues) {
    child.SetPosition({4, 0, -1});
    child.SetRotation(math::Euler(10, 20, 30));
    child.SetLocalScale({1, 3, 1});
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {4, 0, -1});
    ExpectSameRotation(child.Rotation(), math::Euler(10, 20, 30));
    ExpectNear(child.LossyScale(), {1, 3, 1});
    // The world scale is kept by dividing by the parent's 2: (1, 3, 1) becomes (0.5, 1.5, 0.5).
    ExpectNear(child.LocalScale(), {0.5f, 1.5f, 0.5f});

    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {4, 0, -1});
    // With no parent, local and world values are the same.
    ExpectNear(child.LocalPosition(), {4, 0, -1});
    ExpectSameRotation(child.Rotation(), math::Euler(10, 20, 30));
    ExpectNear(child.LocalScale(), {1, 3, 1});
}

TEST_F(TransformTest, SetParentKeepingTheLocalValuesMovesTheObject) {
    child.SetPosition({0, 0, 1});
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {0, 0, 1});
    // The kept local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and added to the
    // parent's (1, 2, 3).
    ExpectNear(child.Position(), {3, 2, 3});
}

TEST_F(TransformTest, ParentLinksStayConsistentAndCyclesAreRefused) {
    child.SetParent(&parent);
    ASSERT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.Find("Child"), &child);
    EXPECT_TRUE(child.IsChildOf(parent));
    EXPECT_EQ(child.Root(), &parent);

    parent.SetParent(&child);  // would make a loop: ignored
    EXPECT_EQ(parent.Parent(), nullptr);
    // Refused like the loop above, and the existing parent is kept rather than cleared.
    child.SetParent(&child);
    EXPECT_EQ(child.Parent(), &parent);

    auto& other = scene().CreateObject("Other").GetTransform();
    // Must remove the child from the old parent's list as well as add it to the new one.
    child.SetParent(&other);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(other.ChildCount(), 1u);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParentsList) {
    child.SetParent(&parent);
    scene().Destroy(&child.GetGameObject());
    // The destroy is deferred to the frame, so the list is checked only after one has run.
    engine.RunFrame(enginetest::c_Frame);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(TransformTest, MovingAParentMovesTheChildAndBumpsItsVersion) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // The pose is read before the version is taken, because a move is only bound to raise the
    // version of a transform read since its last change.
    vec3 before = child.Position();
    uint64_t version = child.Version();
    parent.Translate({0, 5, 0});
    EXPECT_GT(child.Version(), version);
    ExpectNear(child.Position(), before + vec3(0, 5, 0));
}

TEST_F(TransformTest, EveryMoveAfterAReadChangesTheVersionsBelowAndPosesFollowEachMove) {
    child.SetParent(&parent, false);
    Transform& grandchild = scene().CreateObject("Grandchild", &child).GetTransform();
    grandchild.SetLocalPosition({0, 1, 0});
    Transform& sibling = scene().CreateObject("Sibling", &parent).GetTransform();
    for (int move = 0; move < 3; ++move) {
        // moves in a row with nobody looking, as a frame's several pushes do
        const vec3 before = grandchild.Position();
        const vec3 siblingBefore = sibling.Position();
        const uint64_t version = grandchild.Version();
        const uint64_t siblingVersion = sibling.Version();
        // Translate works along the world axes: the parent is turned and scaled, yet this adds
        // exactly 1 to world x.
        parent.Translate({1, 0, 0});
        parent.Translate({0, 0, 2});
        child.SetLocalPosition(child.LocalPosition() + vec3(0, 0.5f, 0));
        EXPECT_GT(grandchild.Version(), version) << "move " << move;
        EXPECT_GT(sibling.Version(), siblingVersion) << "move " << move;
        // the parent is turned 90 degrees and scaled 2: the child's local lift of 0.5 is 1 upwards
        ExpectNear(grandchild.Position(), before + vec3(1, 1, 2));
        // The sibling gets the parent's two moves but not the child's lift, so its y stays the
        // same.
        ExpectNear(sibling.Position(), siblingBefore + vec3(1, 0, 2));
    }
    // once its pose has been read, the next move above it changes its version again
    (void)grandchild.Position();
    const uint64_t version = grandchild.Version();
    parent.Translate({0, 3, 0});
    EXPECT_GT(grandchild.Version(), version);
}

struct AxesCase {
    vec3 euler;
    vec3 forward, right, up;
};

// One transform serves all the cases, since SetEulerAngles replaces the rotation instead of adding
// to it. In the last case a roll of 90 takes right to world up and up to world -x.
TEST(TransformAxes, ForwardRightAndUpFollowTheGameConventions) {
    const AxesCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // positive yaw turns clockwise from above
        {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    };
    Engine engine;
    engine.RegisterScene(0, "Test", [](Scene&) {});
    engine.LoadScene(0);
    Transform& t = engine.ActiveScene()->CreateObject("T").GetTransform();
    for (const AxesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward);
        ExpectNear(t.Right(), c.right);
        ExpectNear(t.Up(), c.up);
    }
}

TEST_F(TransformTest, LookAtTurnsTheForwardTowardsThePointAndKeepsTheUpUp) {
    child.SetPosition({1, 0, 1});
    child.LookAt({4, 0, 4});
    // The direction is (4, 0, 4) - (1, 0, 1) = (3, 0, 3), compared at unit length.
    ExpectNear(child.Forward(), glm::normalize(vec3(1, 0, 1)));
    ExpectNear(child.Up(), {0, 1, 0});

    child.LookAt({1, 5, 1});  // straight up: the forward still points there, nothing breaks
    ExpectNear(child.Forward(), {0, 1, 0});
    // Looking along the up axis gives a zero cross product, and normalising that would yield NaN.
    EXPECT_FALSE(std::isnan(child.Rotation().w));

    quat before = child.Rotation();
    child.LookAt(child.Position());  // no direction: no turn
    ExpectSameRotation(child.Rotation(), before);
}

TEST_F(TransformTest, LookAtFromAChildWorksInWorldSpace) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 0});
    // The child sits at the parent's (1, 2, 3), so the target lies straight along world +z.
    // Setting that rotation as a local one would leave the child facing +x, with the parent's turn
    // added.
    child.LookAt({1, 2, 10});
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    child.SetRotation(math::Euler(0, 90, 0));
    child.Rotate({90, 0, 0});  // pitch about its own right, which is world -z
    ExpectNear(child.Forward(), {0, -1, 0});
    // Clears the pitch first, so that the quarter turn about up starts from a forward of +z and
    // ends at +x.
    child.SetRotation(math::Identity());
    child.RotateAround(math::Up, 90);
    ExpectNear(child.Forward(), {1, 0, 0});
}

}  // namespace
