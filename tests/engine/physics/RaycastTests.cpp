/*
 * Checks what a ray reports: the nearest collider on the masked layers, with its distance, point
 * and normal. The fixture builds a stage and steps it once, and a table shoots single rays at it.
 * The other tests change the stage and shoot again, to pin down when a move, a new collider or a
 * removal becomes visible to rays. Rays that make no sense must miss and leave a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathUtils.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

constexpr int c_GroundLayer = 8;
constexpr int c_EnemyLayer = 9;
const float c_Inf = Physics::c_Infinity;

// A stage: a big ground slab (top at 0) on the ground layer, a solid enemy sphere, a trigger
// sphere, a yawed crate and a far pillar.
class RaycastTest : public PhysicsFixture {
protected:
    // The enemy has a dynamic body but no gravity, so the step leaves it at height 1, which the
    // distances in the table count on.
    RaycastTest() {
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, false, BodyKind::None, false).SetLayer(c_GroundLayer);
        Sphere("Enemy", {0, 1, 5}, 1.0f, false, BodyKind::Dynamic, false).SetLayer(c_EnemyLayer);
        Sphere("Zone", {0, 1, 10}, 1.0f, true, BodyKind::None, false);
        auto& crate = Box("Crate", {-5, 1, 0}, {2, 2, 2}, false, BodyKind::None, false);
        crate.GetTransform().SetRotation(math::Euler(0, 45, 0));
        Box("Pillar", {25, 1, 25}, {1, 2, 1}, false, BodyKind::None, false);
        Step();  // the crate was turned after it joined the world
    }
};

// The direction need not have unit length. For a miss, distance and normal are not looked at, and
// the rows fill them with zeros.
struct RayCase {
    const char* name;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    const char* expected;  // name of the object hit, or null for a miss
    float distance;
    vec3 normal;
};

class RaycastTableTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTableTest, ClosestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.hitTriggers);
    // A miss ends the test here, as there is no hit data to compare. Should something be hit after
    // all, the message names it.
    if (!c.expected) {
        EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->GetGameObject().Name() : "?");
        return;
    }
    // Has to stop the test on a miss, because the next line dereferences hit.collider.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Distances are in world units, not in multiples of the direction: for (0, -7, 0) the expected
    // point is still 2 below the origin.
    vec3 dir = glm::normalize(c.direction);
    vec3 point = c.origin + dir * c.distance;
    EXPECT_NEAR(glm::length(hit.point - point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
}

const LayerMask c_All = Physics::c_AllLayers;
const LayerMask c_Ground = LayerMask{1} << c_GroundLayer;
const LayerMask c_Enemy = LayerMask{1} << c_EnemyLayer;
// sqrt(0.5), about 0.707: the x and z parts of a unit vector at 45 degrees, and so of the turned
// crate's face normals.
const float c_Half = std::sqrt(0.5f);

// Distances run to the surface. From height 5 the enemy's top at 1 + 1 = 2 is 3 away; from z = 20
// the zone's near side at 11 is 9 away and the enemy's at 6 is 14. The crate's ray starts 5 from
// its centre along a face normal, and the face lies 1 out, which leaves 4. The pillar's ray covers
// 24.5 + 28 = 52.5 on both x and z, so it meets two faces at once on the edge, and the x face is
// the expected one. A ray that starts inside the enemy does not hit it.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTableTest,
    ::testing::Values(
        RayCase{"DownOntoTheGround", {3, 2, 3}, {0, -1, 0}, c_Inf, c_Ground, false, "Ground", 2, {0, 1, 0}},
        RayCase{"DownWithALongDirection", {3, 2, 3}, {0, -7, 0}, c_Inf, c_Ground, false, "Ground", 2, {0, 1, 0}},
        RayCase{"DownButTooShort", {3, 2, 3}, {0, -1, 0}, 1.5f, c_Ground, false, nullptr, 0, {}},
        RayCase{"UpMisses", {3, 2, 3}, {0, 1, 0}, c_Inf, c_All, false, nullptr, 0, {}},
        RayCase{"ThroughTheEnemyToTheGround", {0, 5, 5}, {0, -1, 0}, c_Inf, c_Ground, false, "Ground", 5, {0, 1, 0}},
        RayCase{"EnemyFirstWithEveryLayer", {0, 5, 5}, {0, -1, 0}, c_Inf, c_All, false, "Enemy", 3, {0, 1, 0}},
        RayCase{"EnemyOnlyMask", {0, 1, -3}, {0, 0, 1}, c_Inf, c_Enemy, false, "Enemy", 7, {0, 0, -1}},
        RayCase{"EmptyMask", {0, 5, 5}, {0, -1, 0}, c_Inf, 0, false, nullptr, 0, {}},
        RayCase{"TriggerSkipped", {0, 1, 20}, {0, 0, -1}, c_Inf, c_All, false, "Enemy", 14, {0, 0, 1}},
        RayCase{"TriggerWhenAsked", {0, 1, 20}, {0, 0, -1}, c_Inf, c_All, true, "Zone", 9, {0, 0, 1}},
        RayCase{"YawedCrateFace", {-5 + 5 * c_Half, 1, 5 * c_Half}, {-1, 0, -1}, c_Inf, c_All, false, "Crate", 4,
                {c_Half, 0, c_Half}},
        RayCase{"FarPillarAcrossTheStage", {-28, 1, -28}, {1, 0, 1}, c_Inf, c_All, false, "Pillar",
                (52.5f) * std::sqrt(2.0f), {-1, 0, 0}},
        RayCase{"FromOutsideTheStage", {3, 50, 3}, {0, -1, 0}, c_Inf, c_All, false, "Ground", 50, {0, 1, 0}},
        RayCase{"StartsInsideTheEnemy", {0, 1, 5}, {0, 0, 1}, c_Inf, c_Enemy, false, nullptr, 0, {}},
        RayCase{"ParallelAboveEverything", {-40, 5, 0}, {1, 0, 0}, c_Inf, c_All, false, nullptr, 0, {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// The enemy mask keeps the ground under both places from answering, so a hit can only be the
// enemy. The move is unseen at first: the old place still hits and the new one misses until
// SyncTransforms swaps the two. The second move is left to a step, which has the same effect.
TEST_F(RaycastTest, SeesCollidersWhereTheLastStepLeftThemUntilSynced) {
    auto* enemy = scene().Find("Enemy");
    enemy->GetTransform().SetPosition({10, 1, -10});
    RaycastHit hit;
    const vec3 oldPlace{0, 5, 5};
    const vec3 newPlace{10, 5, -10};
    EXPECT_TRUE(Physics::Raycast(oldPlace, {0, -1, 0}, c_Inf, c_Enemy, hit));
    EXPECT_FALSE(Physics::Raycast(newPlace, {0, -1, 0}, c_Inf, c_Enemy, hit));

    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(oldPlace, {0, -1, 0}, c_Inf, c_Enemy, hit));
    ASSERT_TRUE(Physics::Raycast(newPlace, {0, -1, 0}, c_Inf, c_Enemy, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), enemy);

    enemy->GetTransform().SetPosition({-10, 1, 10});
    Step();
    EXPECT_TRUE(Physics::Raycast({-10, 5, 10}, {0, -1, 0}, c_Inf, c_Enemy, hit)) << "a step brings them up to date";
}

// There is no step or sync between creating the sphere and shooting. Its top at height 2 lies
// above the ground, so it must be the nearest hit.
TEST_F(RaycastTest, ColliderIsHitAsSoonAsItJoinsTheWorld) {
    Sphere("Late", {-20, 1, -20}, 1.0f, false, BodyKind::None, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-20, 5, -20}, {0, -1, 0}, c_Inf, c_All, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Late");
}

// Each change must count for the very next ray, without a step. Switching the enemy back on also
// shows that the first miss came from its being inactive, not from a badly aimed ray.
TEST_F(RaycastTest, InactiveAndDestroyedCollidersAreNotHit) {
    auto* enemy = scene().Find("Enemy");
    RaycastHit hit;
    enemy->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, c_Inf, c_Enemy, hit));
    enemy->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, c_Inf, c_Enemy, hit));
    scene().Destroy(enemy);
    EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, c_Inf, c_Enemy, hit));
}

// A direction of zero length, a NaN origin and a NaN distance are each refused with a message.
TEST_F(RaycastTest, BadRaysAreRefusedWithAMessage) {
    LogCapture capture;
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, c_Inf, c_All, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 5, 0}, {0, -1, 0}, c_Inf, c_All, hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, nan, c_All, hit));
    EXPECT_EQ(capture.Count("Raycast refused"), 3u);
    // A negative distance has to miss as well. It comes after the count, so whether it logs
    // anything is left open.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, -1.0f, c_All, hit));
}

// The posts stand at x = -20 to 19, one apart and 0.3 in radius, so the ray passes through all 40.
// From the east the nearest is the last one made, from the west the first, so neither order of
// creation could give both answers by chance.
TEST_F(RaycastTest, ManyCollidersAlongTheRayGiveTheNearest) {
    for (int i = 0; i < 40; ++i)
        Sphere("Post" + std::to_string(i), {-20.0f + i, 1, -20}, 0.3f, false, BodyKind::None, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 1, -20}, {-1, 0, 0}, c_Inf, c_All, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Post39");
    // From x = 30 to the centre of Post39 at 19, less its radius: 10.7.
    EXPECT_NEAR(hit.distance, 30 - 19 - 0.3f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({-30, 1, -20}, {1, 0, 0}, c_Inf, c_All, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Post0");
}

}  // namespace
