/*
 * Tests the shape against shape and ray against shape calculations on their own, without a world,
 * bodies or steps. Two helpers build world-space spheres and boxes, and two tables pair them with
 * results worked out by hand. Overlap cases are asked in both orders, and ray cases are given a
 * unit direction, so distances come out in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtils.h"
#include "engine/physics/Narrowphase.h"

using namespace engine;

namespace {

WorldShape SphereAt(vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// Takes the full size and stores half of it, since the shape keeps half extents. The columns of
// the matrix are the box's own axes after the turn about y.
WorldShape BoxAt(vec3 center, vec3 size, float yawDegrees = 0) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = size * 0.5f;
    s.axes = glm::mat3_cast(math::Euler(0, yawDegrees, 0));
    return s;
}

// When overlaps is false the normal and the penetration are not compared, so those cases leave
// them empty. A pair apart but within the margin counts as meeting and has a negative penetration.
struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    float margin;
    bool overlaps;
    vec3 normal;  // from b towards a
    float penetration;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, ShapesMeetWithTheRightNormalAndDepth) {
    const OverlapCase& c = GetParam();
    Contact contact;
    bool overlaps = Narrowphase::Overlap(c.a, c.b, c.margin, contact);
    // Stops the test here on a mismatch, because the contact means nothing when the two answers
    // differ.
    ASSERT_EQ(overlaps, c.overlaps);
    if (!overlaps) return;
    EXPECT_NEAR(glm::length(contact.normal - c.normal), 0.0f, 1e-4f)
        << contact.normal.x << " " << contact.normal.y << " " << contact.normal.z;
    EXPECT_NEAR(contact.penetration, c.penetration, 1e-4f);

    // the same pair the other way round answers the opposite normal and the same depth
    Contact swapped;
    ASSERT_TRUE(Narrowphase::Overlap(c.b, c.a, c.margin, swapped));
    EXPECT_NEAR(glm::length(swapped.normal + c.normal), 0.0f, 1e-4f);
    EXPECT_NEAR(swapped.penetration, c.penetration, 1e-4f);
}

const float c_H = std::sqrt(0.5f);

// SpheresWithinTheMargin has a gap of 2.005 - 2, hence -0.005. SphereNearBoxCorner measures from
// the corner {1, 1, 0}: 0.3 * sqrt(2) is about 0.424, which leaves 0.076 of the radius.
// SphereCentreInsideBox adds the 0.3 to the nearest face to the radius, giving 0.8. A box of size
// 1 yawed by 45 reaches 0.707 along x, so it meets the wall at 1.6 and clears it at 1.8. In
// YawedBoxApartAlongItsOwnAxis the centres are 1.98 apart on the diagonal, and the boxes cover
// 1.414 + 0.5 = 1.914 of it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresApart", SphereAt({3, 0, 0}, 1), SphereAt({0, 0, 0}, 1), 0, false, {}, 0},
        OverlapCase{"SpheresTouchingAreApartWithoutMargin", SphereAt({2, 0, 0}, 1), SphereAt({0, 0, 0}, 1), 0, false,
                    {}, 0},
        OverlapCase{"SpheresWithinTheMargin", SphereAt({2.005f, 0, 0}, 1), SphereAt({0, 0, 0}, 1), 0.01f, true,
                    {1, 0, 0}, -0.005f},
        OverlapCase{"SpheresOverlapping", SphereAt({0, 1.5f, 0}, 1), SphereAt({0, 0, 0}, 1), 0, true, {0, 1, 0}, 0.5f},
        OverlapCase{"ZeroRadiusPointInside", SphereAt({0.2f, 0, 0}, 0), SphereAt({0, 0, 0}, 1), 0, true, {1, 0, 0},
                    0.8f},
        OverlapCase{"SphereAboveBox", SphereAt({0.5f, 1.3f, 0}, 0.5f), BoxAt({0, 0, 0}, {2, 2, 2}), 0, true, {0, 1, 0},
                    0.2f},
        OverlapCase{"SphereNearBoxCorner", SphereAt({1.3f, 1.3f, 0}, 0.5f), BoxAt({0, 0, 0}, {2, 2, 2}), 0, true,
                    {c_H, c_H, 0}, 0.5f - 0.3f * std::sqrt(2.0f)},
        OverlapCase{"SphereBesideBoxCornerApart", SphereAt({1.4f, 1.4f, 0}, 0.5f), BoxAt({0, 0, 0}, {2, 2, 2}), 0, false,
                    {}, 0},
        OverlapCase{"SphereCentreInsideBox", SphereAt({0, 0, -0.7f}, 0.5f), BoxAt({0, 0, 0}, {2, 2, 2}), 0, true,
                    {0, 0, -1}, 0.8f},
        OverlapCase{"SphereAgainstYawedBox", SphereAt({1.2f * c_H, 0, 1.2f * c_H}, 0.5f),
                    BoxAt({0, 0, 0}, {2, 2, 2}, 45), 0, true, {c_H, 0, c_H}, 0.3f},
        OverlapCase{"SphereCentreInsideAYawedBoxCorner", SphereAt({1.3f, 0, 0.05f}, 0.1f),
                    BoxAt({0, 0, 0}, {2, 2, 2}, 45), 0, true, {c_H, 0, c_H}, 1.1f - 1.35f * c_H},
        OverlapCase{"BoxesStacked", BoxAt({0.2f, 0.4f, 0}, {1, 1, 1}), BoxAt({0, -0.5f, 0}, {10, 1, 10}), 0, true,
                    {0, 1, 0}, 0.1f},
        OverlapCase{"BoxesApart", BoxAt({3, 0, 0}, {1, 1, 1}), BoxAt({0, 0, 0}, {2, 2, 2}), 0, false, {}, 0},
        OverlapCase{"YawedBoxOnGround", BoxAt({0, 0.45f, 0}, {1, 1, 1}, 30), BoxAt({0, -0.5f, 0}, {10, 1, 10}), 0, true,
                    {0, 1, 0}, 0.05f},
        OverlapCase{"YawedBoxCornerClearOfAWall", BoxAt({1.6f, 0, 0}, {1, 1, 1}, 45), BoxAt({0, 0, 0}, {2, 2, 2}), 0,
                    true, {1, 0, 0}, 1.0f + c_H - 1.6f},
        OverlapCase{"YawedBoxCornerApart", BoxAt({1.8f, 0, 0}, {1, 1, 1}, 45), BoxAt({0, 0, 0}, {2, 2, 2}), 0, false,
                    {}, 0},
        // their world bounds overlap; only the yawed box's own axis tells them apart
        OverlapCase{"YawedBoxApartAlongItsOwnAxis", BoxAt({1.4f, 0, 1.4f}, {1, 1, 1}, 45),
                    BoxAt({0, 0, 0}, {2, 2, 2}), 0, false, {}, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

struct RayShapeCase {
    const char* name;
    WorldShape shape;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    bool hits;
    float distance;
    vec3 normal;
};

class RayShapeTest : public ::testing::TestWithParam<RayShapeCase> {};

TEST_P(RayShapeTest, RayEntersTheShape) {
    const RayShapeCase& c = GetParam();
    // Starts at a value no case expects, so a hit reported without a distance fails the check.
    float distance = -1;
    vec3 normal{0.0f};
    // The table gives directions of any length. Without normalize the distance for BoxSlanted
    // would be 2, counted in lengths of {1, 0, 0.25}, and not about 2.06 units.
    bool hits = Narrowphase::Raycast(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance, distance, normal);
    ASSERT_EQ(hits, c.hits);
    if (!hits) return;
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(normal - c.normal), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RayShapeTest,
    ::testing::Values(
        RayShapeCase{"SphereFront", SphereAt({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayShapeCase{"SphereBehind", SphereAt({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayShapeCase{"SphereBeyondReach", SphereAt({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        RayShapeCase{"SphereGrazed", SphereAt({1, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 5, {-1, 0, 0}},
        RayShapeCase{"SphereMissed", SphereAt({1.01f, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayShapeCase{"FromInsideSphere", SphereAt({0, 0, 0}, 1), {0, 0, 0.5f}, {0, 0, 1}, 100, false, 0, {}},
        RayShapeCase{"BoxTop", BoxAt({0, -0.5f, 0}, {4, 1, 4}), {1, 3, 1}, {0, -1, 0}, 100, true, 3, {0, 1, 0}},
        RayShapeCase{"BoxSlanted", BoxAt({0, 0, 0}, {2, 2, 2}), {-3, 0, -1}, {1, 0, 0.25f}, 100, true,
                     2 * std::sqrt(1 + 0.0625f), {-1, 0, 0}},
        RayShapeCase{"BoxParallelOutside", BoxAt({0, 0, 0}, {2, 2, 2}), {-3, 1.5f, 0}, {1, 0, 0}, 100, false, 0, {}},
        RayShapeCase{"FromInsideBox", BoxAt({0, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        RayShapeCase{"YawedBox", BoxAt({0, 0, 0}, {2, 2, 2}, 45), {-5 * c_H, 0, -5 * c_H}, {1, 0, 1}, 100, true, 4,
                     {-c_H, 0, -c_H}}),
    [](const ::testing::TestParamInfo<RayShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
