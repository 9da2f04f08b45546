/*
 * Checks the HUD markers that point at enemies outside the screen, and the bar that shows the
 * bosses' remaining life. The placing, angle and distance rules are static functions and are
 * tested with plain numbers first. The scene tests then combine them: the spawner places enemies,
 * a marker is told to track the closest one, and after a frame its position and arrow are read
 * from the UI objects. The boss bar needs no such call and reacts to spawns and damage by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/HudMarkers.h"
#include "content/ui/UiBuilder.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MarkerEnemyBase.h"
#include "game/ui/UIBossLife.h"
#include "tests/game/enemies/EnemyTestSupport.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec2;
using engine::vec3;
using game::MarkerBase;

struct PlaceCase {
    std::string name;
    // Measured from the lower left corner of the 1080 x 1920 screen, while the expected position
    // is measured from its centre.
    vec2 target;  // screen point
    vec2 expected;
};

class MarkerPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MarkerPlaceTest, AMarkerSitsAtItsTargetPushedInsideTheEdgesByHalfItsSize) {
    const PlaceCase& c = GetParam();
    // 50 is half the marker's size on both axes, so its centre stays within 50 to 1030 across and
    // 50 to 1870 up.
    const vec2 placed = MarkerBase::PlaceOnScreen(c.target, vec2(50.0f));
    EXPECT_FLOAT_EQ(placed.x, c.expected.x);
    EXPECT_FLOAT_EQ(placed.y, c.expected.y);
}

TEST(MarkerPlaceInsetTest, AnInsetAtTheTopKeepsTheMarkerBelowIt) {
    // The inset lowers only the upper limit: 1920 - 400 - 50 = 1470 from the bottom, which is 510
    // above the centre. The second target, at 100, is far below that limit and just becomes 100 -
    // 960 = -860.
    EXPECT_FLOAT_EQ(MarkerBase::PlaceOnScreen(vec2(500, 2500), vec2(50.0f), 400.0f).y, 510.0f);
    EXPECT_FLOAT_EQ(MarkerBase::PlaceOnScreen(vec2(500, 100), vec2(50.0f), 400.0f).y, -860.0f) << "below it, no change";
}

// For the first case x is held at 1080 - 50 = 1030, which is 490 from the centre, while y is in
// range and becomes 300 - 960 = -660. Each axis is limited on its own, so a target past a corner
// ends in the corner.
const PlaceCase c_Places[] = {
    {"PastTheRightEdge", {1500, 300}, {490, -660}},
    {"PastTheLeftEdge", {-200, 900}, {-490, -60}},
    {"PastTheTop", {500, 2500}, {-40, 910}},
    {"BelowTheBottom", {600, -100}, {60, -910}},
    {"PastACorner", {-300, -300}, {-490, -910}},
    {"InsideTheScreen", {540, 960}, {0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Markers, MarkerPlaceTest, ::testing::ValuesIn(c_Places), testsupport::CaseName());

// Angles are in degrees, 0 pointing up and growing counterclockwise, so right is negative.
// Straight below comes out as -180 and not 180.
TEST(MarkerArrowTest, TheArrowPointsFromTheFirefighterToTheTarget) {
    const vec2 from(540, 960);
    EXPECT_FLOAT_EQ(MarkerBase::ArrowAngle(from, from + vec2(0, 300)), 0.0f) << "straight above";
    EXPECT_FLOAT_EQ(MarkerBase::ArrowAngle(from, from + vec2(300, 0)), -90.0f) << "to the right";
    EXPECT_FLOAT_EQ(MarkerBase::ArrowAngle(from, from + vec2(-300, 0)), 90.0f) << "to the left";
    EXPECT_FLOAT_EQ(MarkerBase::ArrowAngle(from, from + vec2(0, -300)), -180.0f) << "below";
}

TEST(MarkerArrowTest, AFarTargetIsRepresentedByThePointSeventyPercentTowardTheFirefighter) {
    const vec3 player(5, 0, 5);
    const vec3 point = MarkerBase::RepresentedPoint(player + vec3(40, 0, 0), player);
    // Moving 70 percent of the way leaves 30 percent of the distance: 40 becomes 12. The direction
    // stays the same, so z doesn't change.
    EXPECT_NEAR(glm::length(point - player), 12.0f, 1e-4f);
    EXPECT_FLOAT_EQ(point.z, 5.0f);
    const vec3 near = player + vec3(0, 0, 25);
    EXPECT_EQ(MarkerBase::RepresentedPoint(near, player), near) << "within 30 it is the target itself";
}

// A camera 20 above the firefighter looking straight down, on the 1080 x 1920 screen: it sees
// some 6.5 to each side and 11.5 up and down; the HUD's markers over it.
class MarkerSceneTest : public enemytest::EnemySceneFixture {
protected:
    // The templates are registered before anything can spawn from them, and the markers get their
    // player and spawner after BuildHudMarkers has made them. The closing frame lets the new
    // objects start before a test places enemies.
    MarkerSceneTest() {
        BuildBindings(true);
        resources().RegisterTemplate("Monster", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f);
            WireEnemy(root.AddComponent<enemytest::TestEnemy>(), 10);
        });
        resources().RegisterTemplate("Boss", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f);
            auto& boss = root.AddComponent<enemytest::TestEnemy>();
            WireEnemy(boss, 100);
            // The boss template differs from the monster in its life and in this flag, by which
            // the boss marker and bar tell them apart.
            boss.m_IsBoss = true;
        });
        engine::GameObject& cameraObject = scene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition(vec3(0, 20, 0));
        cameraObject.GetTransform().SetRotation(engine::math::Euler(90, 0, 0));
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetMain(true);
        // The angle is vertical: half the height seen is 20 * tan(30°), about 11.5, and half the
        // width is that times 1080 / 1920, about 6.5. The scene cases pick their targets around
        // these limits.
        camera.SetFieldOfView(60);
        camera.SetScreenSize(vec2(1080, 1920));
        content::UiBuilder ui(scene());
        engine::RectTransform& hud = ui.Screen("HUD", 0, content::UiBuilder::PointerInput::Ignored);
        parts = content::BuildHudMarkers(ui, hud);
        // The casts give both markers their common base type, which the braced list needs to hold
        // them together.
        for (game::MarkerBase* marker : {static_cast<game::MarkerBase*>(parts.boss), static_cast<game::MarkerBase*>(parts.enemy)})
            marker->m_Player = player;
        parts.boss->m_SpawnController = spawner;
        parts.enemy->m_SpawnController = spawner;
        parts.bossLife->m_SpawnController = spawner;
        Frames(1);
    }
    // The name must be one of the templates registered in the constructor.
    game::EnemyBase* Place(const char* name, vec3 at) {
        return spawner->SpawnEnemy(resources().Load<game::EnemyBase>(name), at, true);
    }
    static vec2 Where(game::MarkerBase& marker) {
        return marker.m_Marker->GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // Euler angles read back lie in [0, 360), so an arrow turned by -90 shows here as 270; the
    // expected turns are written that way.
    static float Turn(game::MarkerBase& marker) {
        return marker.m_MarketPivot->GetTransform().LocalEulerAngles().z;
    }

    content::HudMarkerParts parts;
};

struct SceneCase {
    std::string name;
    vec3 target;
    bool shown;
    vec2 expected;  // where the marker sits, from the screen's centre
    float turn;     // the arrow's turn, in [0, 360)
};

class MarkerEdgeTest : public MarkerSceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(MarkerEdgeTest, TheMarkerGoesWhereTheCameraSeesItsTargetAndHidesOnScreen) {
    const SceneCase& c = GetParam();
    Place("Monster", c.target);
    // Tracking is asked for after the enemy exists, and the frame afterwards moves the marker and
    // turns the arrow.
    parts.enemy->TrackClosestEnemy();
    Frames(1);
    // Fatal on a mismatch, because the position and turn of a marker in the wrong state would say
    // nothing.
    ASSERT_EQ(parts.enemy->IsMarkerShown(), c.shown);
    if (!c.shown) {
        EXPECT_FALSE(parts.enemy->IsTrackingObject()) << "a candidate on screen: nothing to point at";
        return;
    }
    const vec2 at = Where(*parts.enemy);
    EXPECT_NEAR(at.x, c.expected.x, 1.0f);
    EXPECT_NEAR(at.y, c.expected.y, 1.0f);
    EXPECT_NEAR(Turn(*parts.enemy), c.turn, 0.5f);
}

const float c_Edge = 55.0f;  // half the marker
// The target 40 to the right is first pulled in to 12, still outside the 6.5 the camera sees, so
// the marker sits at 540 - 55 = 485. Forward in the world is up on the screen, hence the top inset
// applies to the target at z 25. The last target, at (3, 4), lies inside the view and hides the
// marker.
const SceneCase c_SceneCases[] = {
    {"FarToTheRightPulledIn", {40, 0, 0}, true, {540 - c_Edge, 0}, 270},
    {"ToTheLeft", {-9, 0, 0}, true, {-540 + c_Edge, 0}, 90},
    {"AheadPastTheTopUnderTheCounters", {0, 0, 25}, true, {0, 960 - c_Edge - content::c_MarkerTopInset}, 0},
    {"BehindPastTheBottom", {0, 0, -20}, true, {0, -960 + c_Edge}, 180},
    {"OnScreen", {3, 0, 4}, false, {0, 0}, 0},
};
INSTANTIATE_TEST_SUITE_P(Markers, MarkerEdgeTest, ::testing::ValuesIn(c_SceneCases), testsupport::CaseName());

// The first boss stays 40 away throughout, so it is the second one, placed in view, that hides the
// marker; the visible monster beforehand makes no difference.
TEST_F(MarkerSceneTest, OneBossOnScreenHidesTheBossMarkerWhateverTheOthers) {
    Place("Boss", vec3(0, 0, 40));
    Place("Monster", vec3(2, 0, 2));
    parts.boss->TrackClosestEnemy();
    Frames(1);
    EXPECT_TRUE(parts.boss->IsMarkerShown()) << "a monster on screen is no boss";
    Place("Boss", vec3(1, 0, 1));
    parts.boss->TrackClosestEnemy();
    Frames(1);
    EXPECT_FALSE(parts.boss->IsMarkerShown());
}

TEST_F(MarkerSceneTest, TheBossBarShowsTheLifeLeftAgainstEveryBossPlacedAndItsTrailFollows) {
    engine::GameObject& bar = *parts.bossLife->m_Bar;
    EXPECT_FALSE(bar.ActiveSelf());
    Place("Monster", vec3(2, 0, 2));
    EXPECT_FALSE(bar.ActiveSelf()) << "no boss yet";
    game::EnemyBase* first = Place("Boss", vec3(0, 0, 40));
    game::EnemyBase* second = Place("Boss", vec3(0, 0, -40));
    EXPECT_TRUE(bar.ActiveSelf());
    // Both bosses count with their full 100 life, and the total stays the measure for the bar
    // after one of them has died.
    EXPECT_FLOAT_EQ(parts.bossLife->TotalBossLife(), 200.0f);
    first->TakeDamage(100);
    second->TakeDamage(30);
    // Separates the hits in time, so the last one has to restart the trail's wait for the checks
    // below to hold.
    RunFor(0.1f);
    second->TakeDamage(20);
    engine::Image* fill = parts.bossLife->m_Fill.Get();
    engine::Image* trail = parts.bossLife->m_Backfill.Get();
    // 100 + 30 + 20 of the 200 is gone, which leaves 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f) << "jumps at once";
    EXPECT_FLOAT_EQ(trail->FillAmount(), 1.0f);
    // Now 0.25 s after the first hits but only 0.15 s after the last, so the trail would already
    // be moving if its wait were not restarted.
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(trail->FillAmount(), 1.0f) << "waits 0.2 s after the last hit";
    RunFor(0.15f);
    // 0.3 s after the last hit the wait is over and the trail is on its way, so only a value
    // between the two ends can be expected.
    EXPECT_GT(trail->FillAmount(), 0.25f);
    EXPECT_LT(trail->FillAmount(), 1.0f);
    RunFor(0.2f);
    // Half a second after the last hit the trail has met the fill, and the animation has ended.
    EXPECT_FLOAT_EQ(trail->FillAmount(), 0.25f);
    EXPECT_FALSE(parts.bossLife->IsAnimating());
    EXPECT_TRUE(bar.ActiveSelf()) << "shown for the rest of the run";
}

}  // namespace
