/*
 * Checks the timing and the bonus arithmetic shared by weapons, through a test weapon that counts
 * its shots and deals no damage. One suite reads damage, interval and range from a bare weapon
 * with two upgrades. The others run a weapon in a scene, where a counter grows each unpaused frame
 * and a shot comes once it has reached the interval and there is an enemy in range or blind fire
 * is on.
 */
#include <gtest/gtest.h>

#include <string>

#include "AreaTestSupport.h"
#include "game/weapons/WeaponBase.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec3;

// A weapon whose base values are set by the test; it counts its shots.
class TestWeapon : public game::WeaponBase {
public:
    // Plain fields behind the overrides, so a test can change a base value in the middle of a run
    // and the next read returns it.
    float baseDamage = 10.0f;
    float baseInterval = 1.0f;
    float baseRange = 2.0f;
    int shots = 0;

    float BaseDamage() const override { return baseDamage; }
    float BaseAttackInterval() const override { return baseInterval; }
    float BaseRange() const override { return baseRange; }
    void Shoot() override { ++shots; }
};

// A weapon on the player with a trigger sphere and a tracker, wired to the area scene's bonus pairs.
class WeaponBaseTest : public weapontest::AreaFixture {
protected:
    // Sets up the components and pointers between BeginBuild and EndBuild, so the wiring is
    // complete when the build is closed. The body is kinematic and without gravity, which keeps
    // the weapon in place. The collider's radius of 0.1 is only a start value, replaced by the
    // weapon's range.
    TestWeapon& MakeWeapon(bool alwaysFire = false) {
        scene().BeginBuild();
        auto& object = scene().CreateObject("Weapon");
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddComponent<engine::SphereCollider>(0.1f).SetTrigger(true);
        object.AddComponent<game::WeaponTarget>();
        auto& weapon = object.AddComponent<TestWeapon>();
        weapon.m_GamePaused = &paused;
        weapon.m_AlwaysFire = alwaysFire;
        weapon.m_DamageBonus = damage;
        weapon.m_DamageBonusPermanent = damagePermanent;
        weapon.m_AttackSpeedBonus = attackSpeed;
        weapon.m_AttackSpeedBonusPermanent = attackSpeedPermanent;
        weapon.m_RangeBonus = range;
        weapon.m_RangeBonusPermanent = rangePermanent;
        scene().EndBuild();
        return weapon;
    }
};

struct BonusCase {
    std::string name;
    float run;
    float permanent;
    float base;
    float expected;
    enum class Read { Damage, AttackInterval, Range } read;
};

class WeaponBonusTest : public ::testing::TestWithParam<BonusCase> {};

// Needs no scene: the weapon is a local object, and only the pair under test is wired. Each
// upgrade starts at 1 and is raised once to the case's value. The weapon is declared after the
// engine, so it is destroyed before the engine that its upgrades were made with.
TEST_P(WeaponBonusTest, CombinesTheRunAndTheBoughtBonus) {
    const BonusCase& c = GetParam();
    engine::Engine engine;
    auto& runBonus = upgradetest::MakeRunUpgrade(engine, "Run", {1.0f, c.run});
    auto& bought = upgradetest::MakePermanentUpgrade(engine, "Bought", {1.0f, c.permanent});
    runBonus.Upgrade();
    bought.Upgrade();
    TestWeapon weapon;
    weapon.baseDamage = weapon.baseInterval = weapon.baseRange = c.base;
    switch (c.read) {
        case BonusCase::Read::Damage:
            weapon.m_DamageBonus = &runBonus;
            weapon.m_DamageBonusPermanent = &bought;
            EXPECT_FLOAT_EQ(weapon.Damage(), c.expected);
            break;
        case BonusCase::Read::AttackInterval:
            weapon.m_AttackSpeedBonus = &runBonus;
            weapon.m_AttackSpeedBonusPermanent = &bought;
            EXPECT_FLOAT_EQ(weapon.AttackInterval(), c.expected);
            break;
        case BonusCase::Read::Range:
            weapon.m_RangeBonus = &runBonus;
            weapon.m_RangeBonusPermanent = &bought;
            EXPECT_FLOAT_EQ(weapon.Range(), c.expected);
            break;
    }
}

// The two factors combine as run + bought - 1. Damage: 10 x (1.2 + 1.1 - 1) = 13. Interval: 2 /
// (1.5 + 1.5 - 1) = 1. Range: 4 x (1.25 + 1.2 - 1) = 5.8.
const BonusCase c_BonusCases[] = {
    {"DamageAddsThePercentages", 1.2f, 1.1f, 10.0f, 13.0f, BonusCase::Read::Damage},
    {"AttackSpeedDividesTheInterval", 1.5f, 1.5f, 2.0f, 1.0f, BonusCase::Read::AttackInterval},
    {"RangeWithoutBonusesIsTheBase", 1.0f, 1.0f, 3.0f, 3.0f, BonusCase::Read::Range},
    {"RangeGrowsWithBoth", 1.25f, 1.2f, 4.0f, 5.8f, BonusCase::Read::Range},
};
INSTANTIATE_TEST_SUITE_P(Bonuses, WeaponBonusTest, ::testing::ValuesIn(c_BonusCases), testsupport::CaseName());

TEST_F(WeaponBaseTest, TheTriggerFollowsTheRangeAndTheRunRangeBonus) {
    TestWeapon& weapon = MakeWeapon();
    Frames(1);
    ASSERT_NE(weapon.Collider(), nullptr);
    EXPECT_FLOAT_EQ(weapon.Collider()->Radius(), 2.0f);
    // Raising the run bonus resizes the trigger at once, without a frame: 2 x 1.25 = 2.5. The
    // bought bonus does not, so UpdateRange is called below to bring in both: 2 x 1.45 = 2.9.
    range->Upgrade();  // 1.25
    EXPECT_FLOAT_EQ(weapon.Collider()->Radius(), 2.5f);
    // the bought one is read at the next resize
    rangePermanent->Upgrade();  // + 0.2
    range->Upgrade();           // at its maximum: no level, no resize
    weapon.UpdateRange();
    EXPECT_FLOAT_EQ(weapon.Collider()->Radius(), 2.9f);
}

TEST_F(WeaponBaseTest, WithNothingInRangeItWaitsAndFiresInTheFrameTheFirstEnemyComes) {
    TestWeapon& weapon = MakeWeapon();
    RunFor(3.0f);
    EXPECT_EQ(weapon.shots, 0);
    EXPECT_GT(weapon.CounterAttackTime, 2.5f) << "the counter keeps growing";
    Place("Target", vec3(0.5f, 0.0f, 0.0f));
    int frames = 0;
    // Stops at the first frame in which the tracker reports the enemy, so the shot must already
    // have been fired in that same frame. The limit of 10 frames keeps the loop finite.
    while (weapon.shots == 0 && frames < 10) {
        Frames(1);
        ++frames;
        if (weapon.GetWeaponTarget()->HasAnyEnemyInRange()) break;
    }
    EXPECT_EQ(weapon.shots, 1) << "it fires in the frame its tracker first reports the enemy";
    // The counter starts again near zero instead of losing one interval. Otherwise the 3 s of
    // waiting would leave about 2 s on it and more shots would follow at once.
    EXPECT_LT(weapon.CounterAttackTime, 0.05f);
    RunFor(1.05f);
    EXPECT_EQ(weapon.shots, 2);
}

TEST_F(WeaponBaseTest, WhilePausedTheCounterStandsStillAndNothingFires) {
    TestWeapon& weapon = MakeWeapon(true);
    RunFor(0.5f);
    const float counter = weapon.CounterAttackTime;
    paused.SetValue(true);
    RunFor(3.0f);
    EXPECT_EQ(weapon.shots, 0);
    EXPECT_FLOAT_EQ(weapon.CounterAttackTime, counter);
    paused.SetValue(false);
    // 0.5 s before the pause and 0.6 s after it pass the interval of 1 s once. A counter reset by
    // the pause would give no shot yet.
    RunFor(0.6f);
    EXPECT_EQ(weapon.shots, 1);
}

TEST_F(WeaponBaseTest, AnIntervalOfZeroNeverFires) {
    TestWeapon& weapon = MakeWeapon(true);
    // A counter compared with zero would be due in every frame, so an interval of zero has to mean
    // that the weapon does not fire, even with blind fire on.
    weapon.baseInterval = 0.0f;
    RunFor(2.0f);
    EXPECT_EQ(weapon.shots, 0);
}

TEST_F(WeaponBaseTest, BlindFireShootsOnEveryIntervalWithoutEnemies) {
    TestWeapon& weapon = MakeWeapon(true);
    RunFor(3.05f);
    EXPECT_EQ(weapon.shots, 3);
    // The interval drops to 1 / 1.5 = 0.67 s, so 2.05 s bring three more shots. At the old
    // interval of 1 s there would be only two, for a total of 5.
    attackSpeed->Upgrade();  // 1.5: the interval is read anew each frame
    RunFor(2.05f);
    EXPECT_EQ(weapon.shots, 6);
}

}  // namespace
