/*
 * Tests the fairy weapon: how it places its fairies, hands out enemies and lets a fairy strike and
 * let go. The fixture registers a strike area and a fairy template, builds the weapon at the
 * origin and leaves its table at level 0, so each test upgrades to the number of fairies it needs.
 * Enemies are then placed, and targets are taken by the fairies in running time or set by hand to
 * hold one situation still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AreaTestSupport.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponAOEOceanFairyFixed.h"
#include "game/weapons/WeaponOceanFairyFixed.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec3;
using game::OceanFairyFixed;
using game::WeaponOceanFairyFixed;

// The fairy weapon at the origin with a reach of 5 and a fairy table of four levels (1, 2, 3 and
// 3 fairies; strikes every 0.15 s for 0.01, rest 1 s, 2 s on a target).
class FairyTest : public weapontest::AreaFixture {
protected:
    FairyTest() {
        table = &engine.Assets().Create<game::UpgradeDataWeaponOceanFairyFixed>("Fairies");
        game::UpgradeDataWeaponOceanFairyFixed::UpgradeItem none;
        // The first entry is level 0, without fairies, so the level number is also the index into
        // the table.
        table->m_Levels = {none};
        for (int fairies : {1, 2, 3, 3}) {
            game::UpgradeDataWeaponOceanFairyFixed::UpgradeItem level;
            level.m_Fairies = fairies;
            level.m_DamageInterval = 0.15f;
            level.m_Damage = 0.01f;  // the enemies outlive many strikes
            level.m_Cooldown = 1.0f;
            level.m_TimeAttacking = 2.0f;
            table->m_Levels.push_back(level);
        }
        // The area's sphere has radius 1, and the scale of 0.5 halves its reach. Both templates
        // must be registered before the weapon loads "Fairy" below, because the fairy's builder
        // loads "Strike" by name.
        RegisterArea<game::WeaponAOEOceanFairyFixed>("Strike", [this](game::WeaponAOEOceanFairyFixed& strike) {
            strike.m_WeaponUpgrade = table;
        }, vec3(0.5f));
        resources().RegisterTemplate("Fairy", [this](engine::GameObject& root) {
            auto& fairy = root.AddComponent<OceanFairyFixed>();
            fairy.m_GamePaused = &paused;
            fairy.m_FairyAttack = resources().Load<game::WeaponAOEOceanFairyFixed>("Strike");
            fairy.m_WeaponUpgrade = table;
            fairy.m_AttackSpeedBonus = attackSpeed;
            fairy.m_AttackSpeedBonusPermanent = attackSpeedPermanent;
        });
        scene().BeginBuild();
        auto& object = scene().CreateObject("FairyWeapon");
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddComponent<engine::SphereCollider>(1.0f).SetTrigger(true);
        object.AddComponent<game::WeaponTarget>().m_TargetPriority = game::WeaponTarget::TargetPriority::PRIORITY;
        weapon = &object.AddComponent<WeaponOceanFairyFixed>();
        weapon->m_FairyTemplate = resources().Load<OceanFairyFixed>("Fairy");
        weapon->m_Range = 5.0f;
        weapon->m_WeaponUpgrade = table;
        scene().EndBuild();
        Frames(1);
    }

    // Uses at(), so an index past the current number of fairies throws instead of reading beyond
    // the list.
    OceanFairyFixed& Fairy(size_t i) { return *weapon->Fairies().at(i).Get(); }

    game::UpgradeDataWeaponOceanFairyFixed* table = nullptr;
    WeaponOceanFairyFixed* weapon = nullptr;
};

TEST_F(FairyTest, NoFairyBeforeTheFirstLevelThenOneRestsAUnitAlongForward) {
    EXPECT_TRUE(weapon->Fairies().empty());
    table->Upgrade();
    // No frame runs after the upgrade: the fairy has to be there as soon as Upgrade returns.
    ASSERT_EQ(weapon->Fairies().size(), 1u);
    const vec3 offset = Fairy(0).PlayerOffset();
    EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.z, 1.0f, 1e-5f);
}

TEST_F(FairyTest, ThreeFairiesRestEvenlyRoundTheRingAndTheFirstTwoKeepTheirObjects) {
    table->Upgrade();
    table->Upgrade();
    OceanFairyFixed* first = &Fairy(0);
    OceanFairyFixed* second = &Fairy(1);
    table->Upgrade();
    ASSERT_EQ(weapon->Fairies().size(), 3u);
    // The addresses were noted at two fairies. Reaching three must add one and move the others
    // round the ring, not build the set anew.
    EXPECT_EQ(&Fairy(0), first);
    EXPECT_EQ(&Fairy(1), second);
    for (size_t i = 0; i < 3; ++i) {
        const vec3 offset = Fairy(i).PlayerOffset();
        // The angle starts at forward (z) and turns towards x, hence sine for x and cosine for z.
        // Fairy 1 at 120 degrees rests at about (0.87, -0.5), fairy 2 at 240 degrees at about
        // (-0.87, -0.5).
        const float expected = 120.0f * static_cast<float>(i) * engine::math::Deg2Rad;
        EXPECT_NEAR(offset.x, std::sin(expected), 1e-4f) << "fairy " << i;
        EXPECT_NEAR(offset.z, std::cos(expected), 1e-4f) << "fairy " << i;
        EXPECT_EQ(Fairy(i).Weapon(), weapon);
    }
}

TEST_F(FairyTest, TheMostImportantEnemyGoesFirstAndNoTwoFairiesChaseOne) {
    table->Upgrade();
    table->Upgrade();
    // Both enemies stand two units from the weapon, so distance cannot decide between them and
    // only the last argument differs in weight.
    game::EnemyBase* minor = Place("Corpse", vec3(2.0f, 0.0f, 0.0f), 1);
    game::EnemyBase* major = Place("Corpse", vec3(-2.0f, 0.0f, 0.0f), 3);
    weapon->UpdateRange();
    Step();
    ASSERT_EQ(weapon->GetWeaponTarget()->EnemiesInRange().size(), 2u);
    // Repeated so that a lucky pick cannot pass. It also shows that asking does not reserve an
    // enemy; only SetTarget makes it unavailable.
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(weapon->GetAvailableTarget(), major);
    Fairy(0).SetTarget(major);
    EXPECT_EQ(weapon->GetAvailableTarget(), minor);
    Fairy(1).SetTarget(minor);
    EXPECT_EQ(weapon->GetAvailableTarget(), nullptr) << "every enemy in reach is chased";
}

TEST_F(FairyTest, ARestedFairyTakesAFreeEnemyAndAnotherKeepsRestingWhenNoneIsLeft) {
    table->Upgrade();
    table->Upgrade();
    game::EnemyBase* only = Place("Corpse", vec3(2.0f, 0.0f, 0.0f));
    // Past the rest of 1 s but well short of the 2 s a fairy spends on a target, so the chase is
    // still on when it is counted.
    RunFor(1.2f);  // both rests are over
    const int chasing = (Fairy(0).Target() == only) + (Fairy(1).Target() == only);
    EXPECT_EQ(chasing, 1);
}

TEST_F(FairyTest, TheStrikeIntervalHasALowerBound) {
    table->Upgrade();
    EXPECT_FLOAT_EQ(Fairy(0).AttackInterval(), 0.15f);
    attackSpeed->Upgrade();           // 1.5
    attackSpeedPermanent->Upgrade();  // + 0.5: factor 2
    // The bonuses add up: 1 + 0.5 + 0.5 = 2. That would give 0.15 / 2 = 0.075, which the bound
    // raises to 0.1, while the rest goes from 1 to 0.5 unbounded.
    EXPECT_FLOAT_EQ(Fairy(0).AttackInterval(), 0.1f) << "not 0.075";
    EXPECT_FLOAT_EQ(Fairy(0).Cooldown(), 0.5f) << "the rest has no lower bound";
}

struct StrikeCase {
    std::string name;
    vec3 enemyAt;  // the fairy rests at (0, 0, 1)
    bool strikes;
};

class FairyStrikeTest : public FairyTest, public ::testing::WithParamInterface<StrikeCase> {};

// The fairy is put 3 units up, so at 0.9 to the side its straight distance is about 3.1. It
// strikes only if height is ignored; at 1.5 to the side it is too far even over the floor.
TEST_P(FairyStrikeTest, StrikesOnlyWithinAUnitMeasuredOverTheFloor) {
    const StrikeCase& c = GetParam();
    table->Upgrade();
    OceanFairyFixed& fairy = Fairy(0);
    game::EnemyBase* enemy = Place("Corpse", c.enemyAt);
    weapontest::HitCounter hits(*enemy);
    RunFor(0.3f);  // its strike interval has run out; its rest has not
    // The fairy must still be resting without a target, so that the enemy set next is the test's
    // own choice.
    ASSERT_EQ(fairy.Target(), nullptr);
    fairy.SetTarget(enemy);
    // high over the floor, to one side: in its one frame it closes only a little of the distance
    fairy.GetTransform().SetPosition(vec3(c.enemyAt.x + (c.strikes ? 0.9f : 1.5f), 3.0f, c.enemyAt.z));
    Frames(1);
    Step();
    EXPECT_EQ(hits.hits > 0, c.strikes);
}

// Both cases use the same enemy position; the sideways distance follows from `strikes` in the
// test. At about 5.7 from the origin, the enemy's centre lies beyond the weapon's reach of 5.
const StrikeCase c_StrikeCases[] = {
    {"AtZeroPointNineItStrikesWhateverTheHeight", {4.0f, 0.0f, 4.0f}, true},
    {"AtOnePointFiveItDoesNot", {4.0f, 0.0f, 4.0f}, false},
};
INSTANTIATE_TEST_SUITE_P(Distances, FairyStrikeTest, ::testing::ValuesIn(c_StrikeCases), testsupport::CaseName());

TEST_F(FairyTest, AFairyThatLetGoIsNotTouchedWhenTheEnemyLaterDies) {
    table->Upgrade();
    game::EnemyBase* enemy = Place("Corpse", vec3(3.0f, 0.0f, 0.0f));
    Fairy(0).SetTarget(enemy);
    RunFor(2.1f);  // the time on a target is over
    // The 2 s on the target ended about 0.1 s ago, and the 1 s rest that follows keeps the fairy
    // from taking the enemy again at once.
    EXPECT_EQ(Fairy(0).Target(), nullptr);
    // No frame runs between this reading and the last check, so a change in the rest could come
    // only from the enemy's death reaching a fairy that no longer chases it.
    const float rest = Fairy(0).CounterCooldown();
    enemy->TakeDamage(1000000.0f);
    EXPECT_EQ(Fairy(0).Target(), nullptr);
    EXPECT_FLOAT_EQ(Fairy(0).CounterCooldown(), rest);
}

}  // namespace
