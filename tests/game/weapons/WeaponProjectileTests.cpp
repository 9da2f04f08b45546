/*
 * Checks the bomb that flies along a height curve and the thrower that launches volleys of it. A
 * bomb comes from the pool, is placed, and is given its damage, its spot and its area by Set; it
 * then flies for a fixed time and leaves the area on the floor where it lands or strikes
 * something. The thrower tests reuse the same scene and templates and let the weapon pick the
 * spots itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AreaTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "game/weapons/WeaponAOENitrogenBomb.h"
#include "game/weapons/WeaponDamageTally.h"
#include "game/weapons/WeaponNitrogenBomb.h"
#include "game/weapons/WeaponProjectileParabola.h"

namespace {

using engine::vec3;
using game::WeaponProjectileParabola;

// The area scene with a frost pool template, a bomb template (a kinematic trigger flying in 1 s
// along a curve that rises from 0 to 1 and back, 2 high, 0.5 over the floor at its ends) and the
// run's tally of damage per weapon.
class BombFlightTest : public weapontest::AreaFixture {
protected:
    BombFlightTest() {
        scene().BeginBuild();
        tally = &scene().CreateObject("Tally").AddComponent<game::WeaponDamageTally>();
        // Nothing here hands the tally to a bomb; it is bound in the container, and the contact
        // test reads the bomb's hit from it.
        scene().GetContainer().Bind<game::WeaponDamageTally>(tally);
        scene().EndBuild();
        RegisterArea<game::WeaponAOENitrogenBomb>("Pool", [this](game::WeaponAOENitrogenBomb& pool) {
            pool.m_WeaponUpgrade = frost;
            pool.m_Source = frost;
        });
        resources().RegisterTemplate("Bomb", [this](engine::GameObject& root) {
            auto& body = root.AddComponent<engine::Rigidbody>();
            // A kinematic body is not moved by forces or gravity, so the flight alone decides
            // where the bomb is.
            body.SetKinematic(true);
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(0.2f).SetTrigger(true);
            auto& bomb = root.AddComponent<WeaponProjectileParabola>();
            bomb.m_TravelDuration = 1.0f;
            bomb.m_MaxHeight = 2.0f;
            bomb.m_CurveYOffest = 0.5f;
            // With these values the height is curve x 2 + 0.5, so the bomb is at 0.5 at both ends
            // and at 2.5 halfway.
            bomb.m_YCurve = engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f}, engine::Keyframe{0.5f, 1.0f},
                                                    engine::Keyframe{1.0f, 0.0f}});
            bomb.m_Source = frost;
        });
        spawned = 0;
    }

    // Puts a pooled bomb in the air. The position and the listener must come before Set, because
    // Set starts the flight from where the bomb stands and takes its first step at once. There is
    // one subscription member, so a test launches its next bomb only after the last one has
    // landed.
    WeaponProjectileParabola* Launch(vec3 from, vec3 to, float damage = 0.0f) {
        auto* templ = resources().Load<WeaponProjectileParabola>("Bomb");
        auto* bomb = templ->GetFromPoolAs<WeaponProjectileParabola>();
        bomb->GetTransform().SetPosition(from);
        spawnedSubscription = bomb->OnSpawnedAOE.Connect([this](engine::GameObject* area) {
            ++spawned;
            landedAreaAt = area->GetTransform().Position();
        });
        bomb->Set(damage, to, resources().Load<game::WeaponAOENitrogenBomb>("Pool"));
        return bomb;
    }

    game::WeaponDamageTally* tally = nullptr;
    engine::Subscription spawnedSubscription;
    int spawned = 0;
    // Starts far from every spot used here, so an area that never spawned cannot pass for one in
    // the right place.
    vec3 landedAreaAt{-100.0f};
};

TEST_F(BombFlightTest, TheHeightComesFromTheCurveAloneWhateverTheEnds) {
    // Neither the start height (0 or 3) nor the target's 5 may show in the result: both flights
    // are at 2.5 halfway. Only x and z run between the ends, giving -8 and 2 at the middle.
    for (float startHeight : {0.0f, 3.0f}) {
        WeaponProjectileParabola* bomb = Launch(vec3(-10.0f, startHeight, 0.0f), vec3(-6.0f, 5.0f, 4.0f));
        Frames(29);  // Set takes the flight's first step at once: half a second in
        const vec3 mid = bomb->GetTransform().Position();
        EXPECT_NEAR(mid.y, 1.0f * 2.0f + 0.5f, 0.05f) << "start height " << startHeight;
        EXPECT_NEAR(mid.x, -8.0f, 0.05f);
        EXPECT_NEAR(mid.z, 2.0f, 0.05f);
        RunFor(0.5f);
        // Landing comes a frame after the bomb reaches its spot, so a little more than the flight
        // time is needed.
        Frames(2);
        EXPECT_FALSE(bomb->GetGameObject().ActiveSelf()) << "landed and back in the pool";
    }
    EXPECT_EQ(spawned, 2) << "one area per landing";
}

TEST_F(BombFlightTest, ItReachesTheSpotAtTheEndAndLandsTheFrameAfter) {
    WeaponProjectileParabola* bomb = Launch(vec3(-10.0f, 1.0f, 0.0f), vec3(-7.0f, 0.0f, 0.0f));
    Frames(60);
    // After the full second the bomb already stands on its spot but still counts as flying; the
    // area appears only with the next frame.
    EXPECT_TRUE(bomb->IsFlying());
    EXPECT_NEAR(bomb->GetTransform().Position().x, -7.0f, 1e-3f);
    EXPECT_NEAR(bomb->GetTransform().Position().y, 0.5f, 1e-3f) << "the curve's end plus its offset";
    Frames(1);
    EXPECT_FALSE(bomb->IsFlying());
    EXPECT_EQ(spawned, 1);
    EXPECT_NEAR(landedAreaAt.x, -7.0f, 1e-3f);
    EXPECT_FLOAT_EQ(landedAreaAt.y, 0.0f) << "areas lie on the floor";
}

TEST_F(BombFlightTest, AWallStopsItWhereItStrikesAndItsAreaLiesOnTheFloorThere) {
    scene().BeginBuild();
    auto& wall = scene().CreateObject("Wall");
    wall.GetTransform().SetPosition(vec3(-8.0f, 1.0f, 0.0f));
    wall.AddComponent<engine::BoxCollider>(vec3(0.4f, 6.0f, 6.0f));
    scene().EndBuild();
    WeaponProjectileParabola* bomb = Launch(vec3(-10.0f, 1.0f, 0.0f), vec3(-5.0f, 0.0f, 0.0f));
    RunFor(1.2f);
    EXPECT_FALSE(bomb->IsFlying());
    ASSERT_EQ(spawned, 1);
    // The flight covers 5 in one second, about 0.08 a frame, and a contact is noticed only at a
    // step. The bounds round the wall at -8 are therefore loose, yet far from the aimed spot at
    // -5.
    EXPECT_LT(landedAreaAt.x, -7.5f) << "it did not fly through the wall";
    EXPECT_GT(landedAreaAt.x, -8.6f);
    EXPECT_FLOAT_EQ(landedAreaAt.y, 0.0f);
}

TEST_F(BombFlightTest, OtherTriggersAreFlownThrough) {
    // The bomb really does cross this trigger: halfway it is at (-8, 2.5), 1 above the sphere's
    // centre, and the sphere's radius of 1 plus the bomb's 0.2 makes them overlap.
    MakeTracker(game::WeaponTarget::TargetPriority::NONE, 1.0f, vec3(-8.0f, 1.5f, 0.0f));
    WeaponProjectileParabola* bomb = Launch(vec3(-10.0f, 1.0f, 0.0f), vec3(-6.0f, 0.0f, 0.0f));
    RunFor(0.9f);
    EXPECT_TRUE(bomb->IsFlying());
    RunFor(0.3f);
    ASSERT_EQ(spawned, 1);
    EXPECT_NEAR(landedAreaAt.x, -6.0f, 1e-3f);
}

TEST_F(BombFlightTest, AnEnemyTouchedInFlightTakesTheContactDamageForTheWeaponAndTheBombLandsAtIt) {
    game::EnemyBase* enemy = Place("Walker", vec3(-8.0f, 0.0f, 0.0f));
    // flat along the floor, so it meets the enemy's body
    auto* templ = resources().Load<WeaponProjectileParabola>("Bomb");
    // The template is changed before Launch takes a bomb from it. With no height the bomb stays at
    // 0.5 all the way, low enough for its radius of 0.2 to meet the enemy's sphere of 0.5 at the
    // floor.
    templ->m_MaxHeight = 0.0f;
    WeaponProjectileParabola* bomb = Launch(vec3(-10.0f, 0.5f, 0.0f), vec3(-6.0f, 0.0f, 0.0f), 3.0f);
    // The frame limit makes a bomb that never lands fail the test instead of hanging it.
    for (int frame = 0; frame < 90 && bomb->IsFlying(); ++frame) Frames(1);
    EXPECT_FALSE(bomb->IsFlying());
    EXPECT_FLOAT_EQ(enemy->Life(), 7.0f);
    EXPECT_DOUBLE_EQ(tally->DamageOf(frost), 3.0) << "the hit is counted for the bomb's weapon";
    ASSERT_EQ(spawned, 1);
    // A walker may have moved since it was placed, so the area is compared with where the enemy is
    // now.
    EXPECT_NEAR(landedAreaAt.x, enemy->GetTransform().Position().x, 0.1f) << "at the enemy's position";
}

// The frost-bomb thrower on the player, with a frost table of three levels (2 bombs at the second,
// 3 at the third), its reach 3 and bombs that land within 3.
class ThrowerTest : public BombFlightTest {
protected:
    // Builds the thrower as a child of the player and takes one level, so the tests start with the
    // item of 2 bombs. The extra bombs add nothing until bought, then 1.
    ThrowerTest() {
        table = &engine.Assets().Create<game::UpgradeDataWeaponNitrogenBomb>("Thrower");
        game::UpgradeDataWeaponNitrogenBomb::UpgradeItem none, two, three;
        two.m_Bombs = 2;
        two.m_Cooldown = 4.0f;
        two.m_Damage = 1.0f;
        two.m_PoolDuration = 3.0f;
        // Copied from the second item, so the two levels differ in nothing but the number of
        // bombs.
        three = two;
        three.m_Bombs = 3;
        table->m_Levels = {none, two, three};
        table->m_Range = 3.0f;
        extraBombs = &upgradetest::MakePermanentUpgrade(engine, "ExtraBombs", {0.0f, 1.0f});

        scene().BeginBuild();
        auto& object = scene().CreateObject("Thrower", &player->GetTransform());
        // This radius does not last: UpdateRange writes the thrower's reach over it.
        object.AddComponent<engine::SphereCollider>(0.1f).SetTrigger(true);
        object.AddComponent<game::WeaponTarget>();
        thrower = &object.AddComponent<game::WeaponNitrogenBomb>();
        thrower->m_GamePaused = &paused;
        thrower->m_WeaponUpgrade = table;
        thrower->m_RangeBonus = range;
        thrower->m_RangeBonusPermanent = rangePermanent;
        thrower->m_ProjectilesUpgradePermanent = extraBombs;
        thrower->m_ShootTemplate = resources().Load<WeaponProjectileParabola>("Bomb");
        thrower->m_AoE = resources().Load<game::WeaponAOENitrogenBomb>("Pool");
        scene().EndBuild();
        // This level is taken before the thrower's first frame and leaves no bomb in the air; the
        // tests below rely on that when they count a volley exactly.
        table->Upgrade();
        Frames(1);
    }

    // Gives the bombs in the air only, so one that has landed does not count towards a volley.
    std::vector<WeaponProjectileParabola*> Flying() {
        std::vector<WeaponProjectileParabola*> flying;
        for (auto* bomb : scene().FindComponents<WeaponProjectileParabola>())
            if (bomb->IsFlying()) flying.push_back(bomb);
        return flying;
    }

    game::UpgradeDataWeaponNitrogenBomb* table = nullptr;
    game::UpgradeDataPermanentPassive* extraBombs = nullptr;
    game::WeaponNitrogenBomb* thrower = nullptr;
};

TEST_F(ThrowerTest, AVolleyThrowsTheLevelsBombsAndTheBoughtOnesEachToItsOwnSpotWithinReach) {
    extraBombs->Upgrade();
    // 2 bombs from the level and 1 bought.
    ASSERT_EQ(thrower->Projectiles(), 3);
    // Set to something other than zero, so that the reset by Shoot can be seen.
    thrower->CounterAttackTime = 0.5f;
    thrower->Shoot();
    EXPECT_FLOAT_EQ(thrower->CounterAttackTime, 0.0f);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 3u);
    for (size_t i = 0; i < flying.size(); ++i) {
        const vec3 spot = flying[i]->TargetLandingSpot();
        EXPECT_FLOAT_EQ(spot.y, 0.0f);
        // The player stands at the origin, so the length of x and z is the distance thrown; the
        // small margin is for rounding.
        EXPECT_LE(std::hypot(spot.x, spot.z), 3.0f + 1e-4f);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(spot, flying[j]->TargetLandingSpot());
    }
    // Long enough for the 1 s flight and the landing, and shorter than the level's pool duration
    // of 3.
    RunFor(1.2f);
    EXPECT_EQ(scene().FindComponents<game::WeaponAOENitrogenBomb>().size(), 3u) << "a frost pool per bomb";
}

TEST_F(ThrowerTest, AWiderReachReleasesVolleysFartherOutButBombsStillLandWithinTheThrowingRange) {
    range->Upgrade();           // 1.25
    rangePermanent->Upgrade();  // + 0.2 ...
    thrower->m_MaxThrowingRange = 3.0f;
    table->m_Range = 4.0f;      // 4 x 1.45 = 5.8
    // The range was written straight into the table, so the thrower is told to work out its reach
    // again. The bonuses add up: 1.25 + 0.2 = 1.45 gives 5.8, where multiplying 1.25 by 1.2 would
    // give 6.
    thrower->UpdateRange();
    EXPECT_NEAR(thrower->Collider()->Radius(), 5.8f, 1e-4f);
    // Ten volleys of 2 bombs give twenty spots to check, so a spot beyond the limit is less likely
    // to be missed.
    for (int volley = 0; volley < 10; ++volley) thrower->Shoot();
    for (auto* bomb : Flying()) {
        const vec3 spot = bomb->TargetLandingSpot();
        EXPECT_LE(std::hypot(spot.x, spot.z), 3.0f + 1e-4f);
    }
}

TEST_F(ThrowerTest, ALevelTakenThrowsAVolleyAtOnceWithNoEnemyNear) {
    Frames(10);
    ASSERT_TRUE(Flying().empty());
    table->Upgrade();
    // The upgrade brings the third level, and the volley already has its 3 bombs: the new level
    // counts before the throw, and no frame is needed.
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_FLOAT_EQ(thrower->CounterAttackTime, 0.0f);
}

}  // namespace
