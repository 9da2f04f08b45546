/*
 * Checks a hose on the player from its jet count down to the marks its water leaves. Most tests
 * take levels in the shared upgrade data, make the hose, run a few frames and then read the jets,
 * whose end points set where the damage area, splashes and wet marks go. Taking a level before or
 * after the hose is made matters: the first tests what it reads at its start, the second how it
 * reacts to an upgrade. End-point depths are local values, 0.028 for each unit of world distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "HoseTestSupport.h"
#include "engine/core/Time.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec3;
using game::EnemyBase;
using game::WaterJet;
using game::WeaponWaterHose;
using weapontest::HoseFixture;

// Degrees about the vertical in the parent's space: 0 is straight ahead and positive turns towards
// +x. A yaw of 10 sends forward to (sin 10, 0, cos 10), and atan2 of x and z gives the 10 back.
// Being local, it does not change when the player turns.
float Heading(const engine::Transform& transform) {
    const vec3 forward = transform.LocalRotation() * engine::math::Forward;
    return std::atan2(forward.x, forward.z) * engine::math::Rad2Deg;
}

class WaterHoseTest : public HoseFixture {};

struct JetCountCase {
    std::string name;
    int level;
    int boughtLevel;  // of the extra projectiles: values 0, 1 and 1.9
    size_t jets;
};

// gtest finds this through the type's namespace and prints the case's name in a failure instead of
// the raw bytes.
void PrintTo(const JetCountCase& c, std::ostream* os) { *os << c.name; }

// The bought value counts in whole jets, with its fraction dropped: 1.9 adds 1, so level 1 holds 1
// + 1 = 2. Level 4 has three of its own and makes 4 with the bought one.
const std::vector<JetCountCase> c_JetCounts = {
    {"NotHadNoJet", 0, 0, 0},
    {"OneJetAtTheFirstLevel", 1, 0, 1},
    {"ABoughtProjectileOfOneAddsAJet", 1, 1, 2},
    {"ABoughtValueOfOnePointNineAddsOneToo", 1, 2, 2},
    {"TheLevelsCountAndTheBoughtOne", 4, 1, 4},
};

class WaterHoseJets : public HoseFixture, public ::testing::WithParamInterface<JetCountCase> {};

TEST_P(WaterHoseJets, HoldsAsManyJetsAsItsProjectiles) {
    const JetCountCase& c = GetParam();
    // Both upgrades are taken before the hose exists, so it has to read the levels it finds and
    // can't rely on hearing them change.
    for (int i = 0; i < c.level; ++i) hose->Upgrade();
    for (int i = 0; i < c.boughtLevel; ++i) projectiles->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    EXPECT_EQ(made.Projectiles(), static_cast<int>(c.jets));
    EXPECT_EQ(made.WaterJets().size(), c.jets);
}

INSTANTIATE_TEST_SUITE_P(Counts, WaterHoseJets, ::testing::ValuesIn(c_JetCounts), testsupport::CaseName());

TEST_F(WaterHoseTest, ALoneJetSitsAtTheNozzleUnfannedAndPointsWhereTheNozzlePoints) {
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    ASSERT_TRUE(made.WaterJets().empty());
    // the hose is turned when its first level comes
    made.GetTransform().SetRotation(engine::math::Euler(0, 70, 0));
    // No frame runs before the next check, so the jet must be made within the upgrade itself. The
    // hose stands turned by 70 degrees, so a jet made with a neutral world rotation would show up
    // as 70 degrees off in local terms.
    hose->Upgrade();
    ASSERT_EQ(made.WaterJets().size(), 1u);
    const engine::Transform& jet = made.WaterJets()[0]->GetTransform();
    EXPECT_EQ(jet.LocalPosition(), vec3(0.0f));
    EXPECT_LT(engine::math::Angle(jet.LocalRotation(), engine::math::Identity()), 0.01f);
}

TEST_F(WaterHoseTest, MoreJetsFanOutBySpacingAndAngleAndLevelsWithoutMoreMakeNone) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    hose->Upgrade();  // still one jet
    ASSERT_EQ(made.WaterJets().size(), 1u);
    hose->Upgrade();  // two
    std::vector<WaterJet*> jets = Jets(made);
    ASSERT_EQ(jets.size(), 2u);
    // Neighbours stand 0.15 and 20 degrees apart, centred on the nozzle. Two jets therefore sit
    // half a step to each side, at 0.075 and 10 degrees, while three sit at one step left, the
    // middle and one step right.
    EXPECT_NEAR(jets[0]->GetTransform().LocalPosition().x, -0.075f, 1e-5f);
    EXPECT_NEAR(jets[1]->GetTransform().LocalPosition().x, 0.075f, 1e-5f);
    EXPECT_NEAR(Heading(jets[0]->GetTransform()), -10, 1e-3f);
    EXPECT_NEAR(Heading(jets[1]->GetTransform()), 10, 1e-3f);
    hose->Upgrade();  // three: one more, and all fanned again
    // Fetched again because Jets returns a copy of the list, and the earlier one still holds two.
    jets = Jets(made);
    ASSERT_EQ(jets.size(), 3u);
    const float x[] = {-0.15f, 0.0f, 0.15f};
    const float heading[] = {-20, 0, 20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(jets[i]->GetTransform().LocalPosition().x, x[i], 1e-5f) << i;
        EXPECT_NEAR(Heading(jets[i]->GetTransform()), heading[i], 1e-3f) << i;
    }
    // a level that does not change the count leaves the jets where they are
    jets[1]->GetTransform().SetLocalPosition(vec3(0, 0, 0.5f));
    // A copy of the last level gives the hose a fifth one to take with the same three jets. Had
    // the jets been fanned again, the position set by hand above would be overwritten.
    hose->m_Levels.push_back(hose->m_Levels.back());
    hose->Upgrade();
    EXPECT_EQ(made.WaterJets().size(), 3u);
    EXPECT_EQ(jets[1]->GetTransform().LocalPosition(), vec3(0, 0, 0.5f));
}

struct DepthCase {
    std::string name;
    float targetDistance;  // 0: nothing aimed at
    float depth;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

// A target at 50 gives 50 x 0.028 = 1.4. One at 200 would give 5.6, which is cut to the 3 that the
// full range of 300 allows.
const std::vector<DepthCase> c_Depths = {
    {"NothingAimedAtTheFullRange", 0, 3.0f},
    {"ANearTargetItsDistance", 50, 1.4f},
    {"AFarTargetNoFartherThanTheRange", 200, 3.0f},
};

class WaterJetDepth : public HoseFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(WaterJetDepth, TheStreamLandsOnTheAimedEnemyUpToItsRange) {
    const DepthCase& c = GetParam();
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    // level with the jet, so that the distance is the one the case names
    if (c.targetDistance > 0) Place("Target", vec3(0, 1, c.targetDistance));
    // Several frames, so that the target can be picked up and aimed at before the depth is read.
    Frames(3);
    WaterJet* jet = made.WaterJets()[0].Get();
    ASSERT_NE(jet, nullptr);
    EXPECT_FLOAT_EQ(jet->Range(), 300);
    EXPECT_NEAR(jet->m_EndPoint->LocalPosition().z, c.depth, 1e-3f);
    EXPECT_FLOAT_EQ(jet->m_EndPoint->LocalPosition().y, -weapontest::c_NozzleHeight * WaterJet::c_RangeConversion)
        << "only the depth is written";
}

INSTANTIATE_TEST_SUITE_P(Targets, WaterJetDepth, ::testing::ValuesIn(c_Depths), testsupport::CaseName());

TEST_F(WaterHoseTest, TheRangeBonusesReachFartherAtTheNextFrame) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    WaterJet* jet = made.WaterJets()[0].Get();
    range->Upgrade();           // run bonus 1.25: the jet hears it at once
    rangePermanent->Upgrade();  // bought 1.2: read at the next pass
    Frames(1);
    // The bonuses add up and are not multiplied: 1 + 0.25 + 0.2 = 1.45, so the range is 435 and
    // the depth 4.35. Multiplied, they would give 1.5.
    EXPECT_NEAR(jet->Range(), 300 * 1.45f, 1e-3f);
    EXPECT_NEAR(jet->m_EndPoint->LocalPosition().z, 3 * 1.45f, 1e-3f);
}

TEST_F(WaterHoseTest, TheDamageAreaSitsWhereTheWaterLandsBesideTheJetAndKeepsItsRhythm) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    EnemyBase* enemy = Place("Corpse", vec3(0, 0, 3));
    weapontest::HitCounter counter(*enemy);
    Frames(3);
    WaterJet* jet = made.WaterJets()[0].Get();
    game::WeaponAOEWaterHose* area = jet->DamageArea();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->GetTransform().IsChildOf(jet->GetTransform())) << "the jet is switched off and on each frame";
    EXPECT_LT(glm::length(area->GetTransform().Position() - jet->m_EndPoint->Position()), 1e-4f);
    // on the floor, as far ahead as the target is from the nozzle (1 up, 3 ahead)
    EXPECT_NEAR(area->GetTransform().Position().z, std::sqrt(10.0f), 1e-3f);
    EXPECT_NEAR(area->GetTransform().Position().y, 0.0f, 1e-4f);
    // Covers the hit on entering and those after 1, 2 and 3 s. An area restarted with each frame
    // would hit far more often, or only once. Four hits of 2 leave 2 of the enemy's 10 life.
    RunFor(3.5f);
    // on entering, then every second: the area's schedule is not started afresh each frame
    EXPECT_EQ(counter.hits, 4);
    EXPECT_NEAR(enemy->Life(), 10 - 4 * 2.0f, 1e-4f);
}

TEST_F(WaterHoseTest, WhilePausedTheAreaWaitsWhereItWasAndHurtsNothingTheAimTurnsTo) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    EnemyBase* first = Place("Target", vec3(0, 0, 3));
    // The nozzle is about 3.2 from the first target and 4.1 from this one, so the aim takes the
    // first. This one stands about 5 from where the water lands, well outside the area's radius of
    // 1.
    EnemyBase* second = Place("Target", vec3(4, 0, 0));
    weapontest::HitCounter secondHits(*second);
    Frames(3);
    WaterJet* jet = made.WaterJets()[0].Get();
    game::WeaponAOEWaterHose* area = jet->DamageArea();
    ASSERT_NE(area, nullptr);
    const vec3 held = area->GetTransform().Position();
    ASSERT_NEAR(held.z, std::sqrt(10.0f), 1e-3f) << "on the first target";

    paused.SetValue(true);
    // One more than its life, so the first target dies and the aim is free to turn to the second
    // during the pause.
    first->TakeDamage(first->Life() + 1.0f);
    RunFor(1.0f);
    ASSERT_EQ(jet->GetWeaponAutoAim()->EnemyTarget(), second) << "the aim turns on while paused";
    EXPECT_LT(glm::length(area->GetTransform().Position() - held), 1e-4f);
    EXPECT_EQ(secondHits.hits, 0) << "nothing is hit under the choice screen";

    paused.SetValue(false);
    // Once the pause ends the area catches up with the end point, which by now lies on the second
    // target.
    Frames(3);
    EXPECT_LT(glm::length(area->GetTransform().Position() - jet->m_EndPoint->Position()), 1e-4f);
    EXPECT_EQ(secondHits.hits, 1) << "hit on entering once the game goes on";
}

TEST_F(WaterHoseTest, TheArcRaisesTheStraightLineByTheHeightAndTurnsEachPointToTheNext) {
    auto& object = scene().CreateObject("Arc");
    auto& arc = object.AddComponent<game::ParabolaMaker>();
    auto& start = scene().CreateObject("Start", &object.GetTransform());
    auto& end = scene().CreateObject("End", &object.GetTransform());
    end.GetTransform().SetLocalPosition(vec3(0, 0, 2));
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 3; ++i) points.push_back(&scene().CreateObject("Point", &object.GetTransform()).GetTransform());
    arc.m_Positions = points;
    arc.m_MaxHeight = 1;
    arc.DoParabola();  // without ends nothing moves
    for (auto* point : points) EXPECT_EQ(point->LocalPosition(), vec3(0.0f));
    arc.m_StartPosition = &start.GetTransform();
    arc.m_EndPosition = &end.GetTransform();
    // This pass places the points, but their turning is still based on the old positions. Only the
    // second pass below sees the new ones, so the directions are checked after it.
    arc.DoParabola();
    // each point looked at where the next one was before the pass moved it: all stood together
    EXPECT_LT(engine::math::Angle(points[0]->Rotation(), engine::math::Identity()), 0.01f);
    arc.DoParabola();
    EXPECT_EQ(points[0]->LocalPosition(), vec3(0, 0, 0));
    // Half way along the line from (0, 0, 0) to (0, 0, 2) is (0, 0, 1), and the full height of 1
    // is added there; at both ends nothing is added.
    EXPECT_EQ(points[1]->LocalPosition(), vec3(0, 1, 1));
    EXPECT_EQ(points[2]->LocalPosition(), vec3(0, 0, 2));
    auto near = [](vec3 a, vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(points[0]->Forward(), glm::normalize(vec3(0, 1, 1))));
    EXPECT_TRUE(near(points[1]->Forward(), glm::normalize(vec3(0, -1, 1))));
    EXPECT_TRUE(near(points[2]->Forward(), points[1]->Forward())) << "the last turned as the one before";
    // At 1.5 the straight line has run on to (7, 2, 9). The arc adds 2 x (4 x 1.5 - 4 x 1.5 x 1.5)
    // = -6 to the height, which gives -4.
    EXPECT_EQ(game::ParabolaMaker::Parabola(vec3(1, 2, 3), vec3(5, 2, 7), 2, 1.5f), vec3(7, -4, 9)) << "nothing is clamped";
}

// Where a splash or a wet mark goes, and how often, for one jet.
class WaterHoseEffects : public HoseFixture {
protected:
    // Finds only the effects that are out; those that have gone back into the pool are inactive
    // and not counted.
    template <class T>
    std::vector<T*> Active() {
        return scene().FindComponents<T>();
    }
};

TEST_F(WaterHoseEffects, OnTheFloorAWetMarkLiesOnItAndASplashSitsThreeTenthsBelow) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    RunFor(0.3f);
    WaterJet* jet = made.WaterJets()[0].Get();
    const vec3 landing = jet->m_SpawnPosition->Position();
    std::vector<game::EffectFloorBurned*> marks = Active<game::EffectFloorBurned>();
    std::vector<game::WaterJetSplash*> splashes = Active<game::WaterJetSplash>();
    ASSERT_FALSE(marks.empty());
    ASSERT_FALSE(splashes.empty());
    const vec3 mark = marks.back()->GetTransform().Position();
    EXPECT_NEAR(mark.y, 0.0f, 1e-4f) << "on the floor's top";
    EXPECT_NEAR(mark.x, landing.x, 1e-4f);
    EXPECT_NEAR(mark.z, landing.z, 1e-4f);
    const vec3 angles = marks.back()->GetTransform().EulerAngles();
    // An angle just below zero may be reported as 359.99. Adding 0.5 before the remainder brings
    // it to 0.49, next to the 0.5 of an exact zero, so both pass.
    EXPECT_NEAR(std::fmod(angles.x + 0.5f, 360.0f), 0.5f, 1e-2f) << "turned about the vertical only";
    EXPECT_NEAR(std::fmod(angles.z + 0.5f, 360.0f), 0.5f, 1e-2f);
    EXPECT_NEAR(splashes.back()->GetTransform().Position().y, -0.3f, 1e-4f);
}

TEST_F(WaterHoseEffects, WithoutAFloorTheyGoToTheSplashPointTheSplashAFewInchesLower) {
    // With the box gone there is no floor for the jet to find. The frame that follows lets the
    // removal take effect before the hose is made.
    scene().Destroy(scene().Find("Ground"));
    Frames(1);
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    RunFor(0.3f);
    const vec3 landing = made.WaterJets()[0]->m_SpawnPosition->Position();
    ASSERT_FALSE(Active<game::EffectFloorBurned>().empty());
    EXPECT_LT(glm::length(Active<game::EffectFloorBurned>().back()->GetTransform().Position() - landing), 1e-4f);
    EXPECT_NEAR(Active<game::WaterJetSplash>().back()->GetTransform().Position().y, landing.y - 0.15f, 1e-4f);
}

TEST_F(WaterHoseEffects, WithNothingInRangeTheSplashLeadsARunningPlayer) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    player->GetComponent<engine::Rigidbody>()->SetVelocity(vec3(3, 0, 0));
    RunFor(0.15f);
    WaterJet* jet = made.WaterJets()[0].Get();
    const vec3 landing = jet->m_SpawnPosition->Position();
    const vec3 splash = Active<game::WaterJetSplash>().back()->GetTransform().Position();
    // The lead has a fixed length along the direction of the run and does not grow with the speed
    // of 3. At that speed the player covers 0.05 in a sixtieth of a second, which the tolerance of
    // 0.06 takes in.
    EXPECT_NEAR(splash.x - landing.x, game::WaterJet::SplashSpawnOffsetByVelocity, 0.06f)
        << "0.2 along the way the player runs (it ran on since)";
    EXPECT_NEAR(splash.z, landing.z, 1e-3f);
}

TEST_F(WaterHoseEffects, SplashesAndWetMarksKeepTheirPaceOnEngineTimeAlsoWhilePaused) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    WaterJet* jet = made.WaterJets()[0].Get();
    paused.SetValue(true);
    int splashes = 0, marks = 0;
    // Starting values, so that effects which came before the pause are not counted.
    float lastSplash = jet->LastTimeSpawnedSplash(), lastMark = jet->LastTimeSpawnedWetFloor();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // A changed time stamp means that an effect came in this frame; the comparison adds 1 then
        // and 0 otherwise.
        splashes += jet->LastTimeSpawnedSplash() != lastSplash;
        marks += jet->LastTimeSpawnedWetFloor() != lastMark;
        lastSplash = jet->LastTimeSpawnedSplash();
        lastMark = jet->LastTimeSpawnedWetFloor();
    }
    // at most ten splashes and five marks a second (a frame's rounding may cost one or two)
    EXPECT_GE(splashes, 8);
    EXPECT_LE(splashes, 10);
    EXPECT_GE(marks, 4);
    EXPECT_LE(marks, 5);
    // a splash goes back half a second after it came: some five are out at a time
    EXPECT_NEAR(static_cast<int>(Active<game::WaterJetSplash>().size()), 5, 1);
}

TEST_F(WaterHoseTest, WithNothingInRangeTheHoseTurnsBackToThePlayersFacing) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    // With the aim switched off, only the hose's own turning back can change its rotation.
    made.GetGameObject().GetComponent<game::WeaponAutoAim>()->SetEnabled(false);
    Frames(1);
    player->GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    // Turning the player carried the hose along, so it is set back by hand and now stands 90
    // degrees away from the player's facing.
    made.GetTransform().SetRotation(engine::math::Identity());
    const engine::quat facing = engine::math::LookRotation(vec3(1, 0, 0));
    const engine::quat before = made.GetTransform().Rotation();
    Frames(1);
    // One frame covers only a fixed share of the way, so the expected rotation is a blend of the
    // one before and the facing, not the facing itself.
    const engine::quat expected = engine::math::Nlerp(before, facing, WeaponWaterHose::c_TurnBackFactor);
    EXPECT_LT(engine::math::Angle(made.GetTransform().Rotation(), expected), 0.01f);
    // while an enemy is in range it leaves the turning to the aim
    Place("Target", vec3(0, 0, -5));
    // Time for the enemy to be noticed. The rotation is noted only afterwards, since the hose may
    // still turn until then. The aim is still off, so nothing should move it from here on.
    Frames(2);
    const engine::quat held = made.GetTransform().Rotation();
    Frames(3);
    EXPECT_LT(engine::math::Angle(made.GetTransform().Rotation(), held), 0.01f);
}

TEST_F(WaterHoseTest, WhenThePlayerDiesForGoodTheHoseGoesOffAndStaysOff) {
    hose->Upgrade();
    WeaponWaterHose& made = MakeHose();
    Frames(1);
    playerLife->SetLife(0);
    // Checked without a frame in between: the hose goes off within the change of life itself.
    EXPECT_FALSE(made.GetGameObject().ActiveSelf());
    // Taking a level shows or changes the hose in other cases, so this makes sure that a late
    // upgrade does not bring it back after the death.
    hose->Upgrade();
    Frames(2);
    EXPECT_FALSE(made.GetGameObject().ActiveSelf());
}

TEST_F(WaterHoseTest, ASplashGoesBackIntoThePoolHalfASecondAfterItCame) {
    auto* splash = resources().Load<game::WaterJetSplash>("Splash");
    engine::GameObject* object = splash->GetFromPool();
    ASSERT_NE(object, nullptr);
    // 0.45 s and then 0.1 s more put the half second between the two checks.
    RunFor(0.45f);
    EXPECT_TRUE(object->ActiveSelf());
    RunFor(0.1f);
    EXPECT_FALSE(object->ActiveSelf());
    // The splash waits in the queue under its template's name, which shows that it was handed back
    // and not destroyed.
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Splash"), 1u);
}

}  // namespace
