/*
 * Checks which colliders a sphere or box overlap query reports. The fixture builds one stage and
 * steps it once, so a query sees the poses that step left behind. A table then runs single queries
 * through a buffer and compares the names found with the expected set. The remaining tests cover
 * what a table row cannot: a buffer that is too small, colliders that move, leave or return
 * between queries, and arguments that are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/math/MathUtils.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

constexpr int c_GroundLayer = 8;
constexpr int c_EnemyLayer = 9;
constexpr float c_RunnerSpeed = 1.0f;

using Names = std::set<std::string>;

// A stage: a ground slab (top at 0, big enough to be kept out of the grids), a standing enemy, a
// runner that moves every step, a trigger zone, a crate turned by 45 degrees, and two colliders
// out of play (one on an inactive object, one disabled).
class OverlapQueryTest : public PhysicsFixture {
protected:
    // The bodies are made without gravity, so the enemy keeps its place through the step and the
    // runner moves along x only. Spies are turned off because these tests read query results, not
    // contact calls. A collider added or moved here can change the expected names of several table
    // rows.
    OverlapQueryTest() {
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, false, BodyKind::None, false).SetLayer(c_GroundLayer);
        Sphere("Enemy", {0, 1, 5}, 1.0f, false, BodyKind::Dynamic, false).SetLayer(c_EnemyLayer);
        auto& runner = Sphere("Runner", {10, 1, -10}, 0.5f, false, BodyKind::Dynamic, false);
        runner.SetLayer(c_EnemyLayer);
        runner.GetComponent<Rigidbody>()->SetVelocity({c_RunnerSpeed, 0, 0});
        Sphere("Zone", {0, 1, 10}, 1.0f, true, BodyKind::None, false);
        Box("Crate", {-5, 1, 0}, {2, 2, 2}, false, BodyKind::None, false)
            .GetTransform()
            .SetRotation(math::Euler(0, 45, 0));
        Sphere("Sleeper", {5, 1, 5}, 1.0f, false, BodyKind::None, false).SetActive(false);
        Sphere("Disabled", {5, 1, -5}, 1.0f, false, BodyKind::None, false)
            .GetComponent<SphereCollider>()
            ->SetEnabled(false);
        Step();  // the crate was turned and the runner has moved since they joined the world
    }

    // Collects into a set, so the order in which a query fills its buffer does not matter to the
    // comparisons.
    static Names NamesOf(std::span<Collider* const> found) {
        Names names;
        for (Collider* collider : found) names.insert(collider->GetGameObject().Name());
        return names;
    }
};

enum class QueryShape { Sphere, Box };

// One query and its answer. A sphere row uses only size.x and ignores yaw; a box row uses both in
// full.
struct OverlapCase {
    const char* name;
    QueryShape shape;
    vec3 center;
    vec3 size;  // x: radius of a sphere; half sizes of a box
    float yaw;  // degrees, of a box
    LayerMask mask;
    bool hitTriggers;
    Names expected;
};

// Takes its parameter through WithParamInterface because the fixture already derives from Test.
// The base stays free of parameters, so the TEST_F tests below can use it too.
class OverlapQueryTableTest : public OverlapQueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapQueryTableTest, FindsWhatOverlapsOnTheMaskedLayers) {
    const OverlapCase& c = GetParam();
    std::array<Collider*, 16> buffer{};
    const size_t count =
        c.shape == QueryShape::Sphere
            ? Physics::OverlapSphere(c.center, c.size.x, c.mask, buffer, c.hitTriggers)
            : Physics::OverlapBox(c.center, c.size, math::Euler(0, c.yaw, 0), c.mask, buffer, c.hitTriggers);
    // Must stop the test here: the spans below trust count, and one larger than the buffer would
    // read past its end.
    ASSERT_LE(count, buffer.size());
    EXPECT_EQ(NamesOf(std::span<Collider* const>(buffer.data(), count)), c.expected);
    // The set merges repeated names, so a collider reported twice would give fewer names than
    // count. This relies on the stage's objects having different names.
    EXPECT_EQ(NamesOf(std::span<Collider* const>(buffer.data(), count)).size(), count) << "each collider once";
}

const LayerMask c_All = Physics::c_AllLayers;
const LayerMask c_Ground = LayerMask{1} << c_GroundLayer;
const LayerMask c_NotGround = ~c_Ground;
// where the runner is after the fixture's step
const vec3 c_RunnerAt{10 + c_RunnerSpeed * c_Step, 1, -10};
// the crate's corner that points along +x, 2 x 2 turned by 45 degrees: sqrt(2) from its centre
const float c_CrateCornerX = -5.0f + std::sqrt(2.0f);

// Touching is not overlapping: a sphere of radius 0.5 at height 0.5 misses the ground, while at
// 0.49 it dips in by 0.01. The sphere at (5, 1, 0) would reach Sleeper and Disabled, 5 away
// against radii of 4.5 + 1, so only their being out of play keeps them out. Beyond the crate's
// corner the box starts 0.25 - 0.2 = 0.05 past it. The long box covers z 7.3 to 7.7, between
// Enemy, ending at 6, and Zone, starting at 9; turned by 90 degrees it covers 4.5 to 10.5 and
// meets both.
INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapQueryTableTest,
    ::testing::Values(
        OverlapCase{"SphereInsideTheEnemy", QueryShape::Sphere, {0, 1, 5}, {0.5f, 0, 0}, 0, c_All, false, {"Enemy"}},
        OverlapCase{"SphereTouchingTheGroundIsNotInIt", QueryShape::Sphere, {3, 0.5f, 3}, {0.5f, 0, 0}, 0, c_All,
                    false, {}},
        OverlapCase{"SphereDippingIntoTheGround", QueryShape::Sphere, {3, 0.49f, 3}, {0.5f, 0, 0}, 0, c_All, false,
                    {"Ground"}},
        OverlapCase{"GroundLayerOnly", QueryShape::Sphere, {0, 0.5f, 5}, {1, 0, 0}, 0, c_Ground, false, {"Ground"}},
        OverlapCase{"EveryLayer", QueryShape::Sphere, {0, 0.5f, 5}, {1, 0, 0}, 0, c_All, false, {"Ground", "Enemy"}},
        OverlapCase{"EmptyMask", QueryShape::Sphere, {0, 0.5f, 5}, {1, 0, 0}, 0, 0, true, {}},
        OverlapCase{"TriggerLeftOutUnlessAsked", QueryShape::Sphere, {0, 1, 10}, {0.5f, 0, 0}, 0, c_All, false, {}},
        OverlapCase{"TriggerWhenAsked", QueryShape::Sphere, {0, 1, 10}, {0.5f, 0, 0}, 0, c_All, true, {"Zone"}},
        OverlapCase{"CollidersOutOfPlayAreNotFound", QueryShape::Sphere, {5, 1, 0}, {4.5f, 0, 0}, 0, c_NotGround,
                    true, {}},
        OverlapCase{"RunnerWhereTheLastStepLeftIt", QueryShape::Sphere, c_RunnerAt, {0.1f, 0, 0}, 0, c_All, false,
                    {"Runner"}},
        OverlapCase{"PointOfAZeroSphereInsideTheCrate", QueryShape::Sphere, {-5, 1, 0}, {0, 0, 0}, 0, c_All, false,
                    {"Crate"}},
        OverlapCase{"BoxAroundTheTurnedCratesCorner", QueryShape::Box, {c_CrateCornerX, 1, 0}, {0.2f, 0.2f, 0.2f}, 0,
                    c_All, false, {"Crate"}},
        OverlapCase{"BoxJustBeyondTheTurnedCratesCorner", QueryShape::Box, {c_CrateCornerX + 0.25f, 1, 0},
                    {0.2f, 0.2f, 0.2f}, 0, c_All, false, {}},
        OverlapCase{"LongBoxAcrossTheGapMissesBoth", QueryShape::Box, {0, 1, 7.5f}, {3, 0.2f, 0.2f}, 0, c_All, true,
                    {}},
        OverlapCase{"LongBoxTurnedAlongTheGapReachesBoth", QueryShape::Box, {0, 1, 7.5f}, {3, 0.2f, 0.2f}, 90, c_All,
                    true, {"Enemy", "Zone"}},
        OverlapCase{"BoxSunkIntoTheGroundFarOut", QueryShape::Box, {25, 0, 25}, {0.5f, 0.5f, 0.5f}, 30, c_All, false,
                    {"Ground"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Five pebbles lie within reach of the query but only three slots are offered, so the count must
// be what was written, not what was there. Which three are kept is left open; the test asks only
// for three different pebbles.
TEST_F(OverlapQueryTest, FullBufferHoldsWhatFitsAndNothingBeyond) {
    for (int i = 0; i < 5; ++i) Sphere(fmt::format("Pebble{}", i), {20.0f + 0.1f * i, 1, 20}, 0.5f, false);
    std::array<Collider*, 4> storage{};
    // A marker address that no collider can have. It is only compared, never dereferenced, so the
    // names below are read from the first three slots alone.
    Collider* const sentinel = reinterpret_cast<Collider*>(&storage);
    storage[3] = sentinel;
    const size_t count = Physics::OverlapSphere({20.2f, 1, 20}, 1.0f, c_All, std::span(storage.data(), 3));
    EXPECT_EQ(count, 3u);
    const Names names = NamesOf(std::span<Collider* const>(storage.data(), 3));
    EXPECT_EQ(names.size(), 3u);
    for (const std::string& name : names) EXPECT_EQ(name.rfind("Pebble", 0), 0u) << name;
    EXPECT_EQ(storage[3], sentinel) << "nothing is written past the buffer";

    std::array<Collider*, 8> roomy{};
    // With room to spare the same query gives exactly the five pebbles. Its lowest point is at
    // height 1 - 1 = 0, which touches the ground without overlapping it.
    EXPECT_EQ(Physics::OverlapSphere({20.2f, 1, 20}, 1.0f, c_All, roomy), 5u);
    EXPECT_EQ(Physics::OverlapSphere({20.2f, 1, 20}, 1.0f, c_All, std::span<Collider*>()), 0u);
}

TEST_F(OverlapQueryTest, SeesANewColliderAtOnceAndAMovedOneFromTheNextStepOrSync) {
    std::array<Collider*, 4> buffer{};
    // The probe is small, radius 0.1, so the post's old and new places, 5 apart, cannot be
    // confused.
    auto found = [&](vec3 at) {
        const size_t count = Physics::OverlapSphere(at, 0.1f, c_All, buffer);
        return NamesOf(std::span<Collider* const>(buffer.data(), count));
    };
    auto& post = Sphere("Post", {-20, 1, 20}, 0.5f, false, BodyKind::None, false);
    EXPECT_EQ(found({-20, 1, 20}), Names{"Post"}) << "placed as it joins the world";

    // Setting the transform does not reach the queries by itself. The old place still answers
    // until SyncTransforms, or a step, carries the new pose over.
    post.GetTransform().SetPosition({-20, 1, 25});
    EXPECT_EQ(found({-20, 1, 20}), Names{"Post"}) << "where the last step saw it";
    Physics::SyncTransforms();
    EXPECT_EQ(found({-20, 1, 20}), Names{});
    EXPECT_EQ(found({-20, 1, 25}), Names{"Post"});

    // a runner found through the grid of moving colliders follows it step by step
    for (int i = 1; i <= 3; ++i) {
        Step();
        // The fixture has already run one step, so i counts from there: x is 10.02 at c_RunnerAt,
        // then 10.04, 10.06 and 10.08.
        const vec3 at = c_RunnerAt + vec3(c_RunnerSpeed * c_Step * i, 0, 0);
        EXPECT_EQ(found(at), Names{"Runner"}) << "after step " << i;
    }
}

// No step is run between the changes, so each one has to show in the very next query. The probe
// sits at the enemy's centre and stays 0.5 above the ground, which makes the enemy the only
// possible hit.
TEST_F(OverlapQueryTest, CollidersBeingDestroyedOrDeactivatedAreNotFound) {
    std::array<Collider*, 4> buffer{};
    auto count = [&] { return Physics::OverlapSphere({0, 1, 5}, 0.5f, c_All, buffer); };
    ASSERT_EQ(count(), 1u);
    GameObject* enemy = scene().Find("Enemy");
    enemy->SetActive(false);
    EXPECT_EQ(count(), 0u);
    enemy->SetActive(true);
    EXPECT_EQ(count(), 1u);
    scene().Destroy(enemy);
    EXPECT_EQ(count(), 0u) << "gone as soon as its destruction is asked for";
}

// The spheres fail on a negative radius, a NaN centre and an infinite radius; the boxes on a
// negative half size, a rotation of zero length and a NaN half size. They are aimed at the enemy's
// centre, apart from the NaN one, so a count of 0 is not just empty space. Each group of three
// must leave three messages.
TEST_F(OverlapQueryTest, BadQueriesAreRefusedWithAMessage) {
    LogCapture capture;
    std::array<Collider*, 4> buffer{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 5}, -1.0f, c_All, buffer), 0u);
    EXPECT_EQ(Physics::OverlapSphere({nan, 1, 5}, 1.0f, c_All, buffer), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 5}, inf, c_All, buffer), 0u);
    EXPECT_EQ(capture.Count("Sphere overlap refused"), 3u);
    EXPECT_EQ(Physics::OverlapBox({0, 1, 5}, {-1, 1, 1}, math::Identity(), c_All, buffer), 0u);
    EXPECT_EQ(Physics::OverlapBox({0, 1, 5}, {1, 1, 1}, quat(0, 0, 0, 0), c_All, buffer), 0u);
    EXPECT_EQ(Physics::OverlapBox({0, 1, 5}, {1, nan, 1}, math::Identity(), c_All, buffer), 0u);
    EXPECT_EQ(capture.Count("Box overlap refused"), 3u);
}

}  // namespace
