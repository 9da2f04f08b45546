/*
 * Checks the shape of a growing wave and the weapon that sends it out. The shape tests ask a bare
 * wave for its size at a given moment, with no scene. The others build the wave under the player
 * together with its weapon and damage area, which share one pause flag and one upgrade table. They
 * wait for the cooldown or push the weapon's counter past it, then run a frame so that it fires.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AreaTestSupport.h"
#include "game/weapons/Tsunami.h"
#include "game/weapons/WeaponAOETsunami.h"
#include "game/weapons/WeaponTsunami.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec3;
using game::Tsunami;

struct ShapeCase {
    std::string name;
    float t;
    float curveTop;  // the curves rise linearly from 0 to this
    vec3 expected;   // horizontal scale, vertical scale, height
};

class TsunamiShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The time is a share of the whole growth, not seconds: with a duration of 2, the value 1 already
// gives the full size. At 0.5 the curve yields 0.5, so the horizontal scale is 0.5 + 0.5 x 9.5 =
// 5.25, the vertical 0.2 + 0.5 x 1.3 = 0.85 and the height -1 + 0.5 = -0.5.
TEST_P(TsunamiShapeTest, GrowsAlongItsCurvesClampedToTheirRange) {
    const ShapeCase& c = GetParam();
    Tsunami wave;
    wave.m_Duration = 2.0f;
    wave.m_MaxRadius = 10.0f;
    wave.m_XZCurve = wave.m_YCurve = wave.m_YPosCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, c.curveTop);
    const vec3 shape = wave.ShapeAt(c.t);
    EXPECT_NEAR(shape.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(shape.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(shape.z, c.expected.z, 1e-4f);
}

// In the last case the curve reaches 1.2, which without the clamp would give a horizontal scale of
// 0.5 + 1.2 x 9.5 = 11.9 instead of 10.
const ShapeCase c_ShapeCases[] = {
    {"AtTheStart", 0.0f, 1.0f, {0.5f, 0.2f, -1.0f}},
    {"HalfWay", 0.5f, 1.0f, {5.25f, 0.85f, -0.5f}},
    {"AtTheEnd", 1.0f, 1.0f, {10.0f, 1.5f, 0.0f}},
    {"ACurveAboveOneGivesTheMaximum", 1.0f, 1.2f, {10.0f, 1.5f, 0.0f}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, TsunamiShapeTest, ::testing::ValuesIn(c_ShapeCases), testsupport::CaseName());

// The tidal wave under the player: a wave of 1 s growing to radius 4 with the wave's area (damage
// 10 per enemy it sweeps over), fired blind on the table's cooldown of 5 s.
class TidalWaveTest : public weapontest::AreaFixture {
protected:
    TidalWaveTest() {
        scene().BeginBuild();
        auto& object = scene().CreateObject("TidalWave", &player->GetTransform());
        auto& waveObject = scene().CreateObject("Wave", &object.GetTransform());
        wave = &waveObject.AddComponent<Tsunami>();
        wave->m_Duration = 1.0f;
        wave->m_MaxRadius = 4.0f;
        auto& body = waveObject.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        // With a radius of 1 the wave's horizontal scale is also its reach, 4 at full size.
        waveObject.AddComponent<engine::SphereCollider>(1.0f).SetTrigger(true);
        waveObject.AddComponent<game::WeaponTarget>();
        auto& area = waveObject.AddComponent<game::WeaponAOETsunami>();
        area.m_GamePaused = &paused;
        area.m_Upgrade = tsunami;
        weapon = &object.AddComponent<game::WeaponTsunami>();
        weapon->m_GamePaused = &paused;
        // Lets the weapon fire with no enemy about, which the first test below depends on.
        weapon->m_AlwaysFire = true;
        weapon->m_Tsunami = wave;
        weapon->m_Upgrade = tsunami;
        scene().EndBuild();
        // One frame in advance, so that each test begins with the wave already detached from the
        // weapon and hidden.
        Frames(1);
    }

    Tsunami* wave = nullptr;
    game::WeaponTsunami* weapon = nullptr;
};

TEST_F(TidalWaveTest, TheWaveLeavesTheWeaponAndHidesUntilTheFirstShot) {
    EXPECT_EQ(wave->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
    // 4.9 s and then 0.2 s more put the 5 s cooldown between the two checks.
    RunFor(4.9f);
    EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
    RunFor(0.2f);
    EXPECT_TRUE(wave->GetGameObject().ActiveSelf()) << "it fires blind on its cooldown";
}

TEST_F(TidalWaveTest, EachEnemyItSweepsOverIsHitOnceAndTheWaveStaysWhereItRose) {
    std::map<std::string, weapontest::HitCounter> hits;
    // Distances of 1, 2.5 and about 3.2 from the origin, all within the wave's final radius of 4.
    const vec3 places[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.5f}, {-3.0f, 0.0f, -1.0f}};
    std::vector<game::EnemyBase*> enemies;
    for (const vec3& place : places) enemies.push_back(Place("Corpse", place));
    // Held by pointer, so a counter keeps its address when the vector grows.
    std::vector<std::unique_ptr<weapontest::HitCounter>> counters;
    for (game::EnemyBase* enemy : enemies) counters.push_back(std::make_unique<weapontest::HitCounter>(*enemy));
    // far out: the wave never reaches it
    game::EnemyBase* far = Place("Corpse", vec3(9.0f, 0.0f, 0.0f));
    weapontest::HitCounter farHits(*far);

    player->GetTransform().SetPosition(vec3(0.0f));
    // Far past the 5 s cooldown, so the next frame fires and the test need not wait.
    weapon->CounterAttackTime = 100.0f;
    Frames(1);
    ASSERT_TRUE(wave->GetGameObject().ActiveSelf());
    player->GetTransform().SetPosition(vec3(5.0f, 0.0f, 5.0f));  // the firefighter runs on
    // Longer than the wave's 1 s and well short of the next cooldown, so exactly one wave is seen
    // from start to end.
    RunFor(1.5f);
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->hits, 1) << "enemy " << i;
    EXPECT_EQ(farHits.hits, 0);
    EXPECT_FLOAT_EQ(enemies[0]->Life(), 0.0f) << "10 damage on an enemy of 10 life";
    EXPECT_NEAR(wave->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(wave->GetGameObject().ActiveSelf()) << "hidden at its end, ready to rise again";
}

TEST_F(TidalWaveTest, APlayWhileTheWaveRunsOnlyMovesIt) {
    weapon->CounterAttackTime = 100.0f;
    Frames(1);
    RunFor(0.5f);
    const vec3 scaleHalfWay = wave->GetTransform().LocalScale();
    player->GetTransform().SetPosition(vec3(2.0f, 0.0f, 0.0f));
    weapon->CounterAttackTime = 100.0f;
    Frames(1);
    EXPECT_NEAR(wave->GetTransform().Position().x, 2.0f, 1e-4f);
    // A restart would take the scale back to the start of its growth, below the value noted half
    // way.
    EXPECT_GE(wave->GetTransform().LocalScale().x, scaleHalfWay.x) << "the animation was not restarted";
}

}  // namespace
