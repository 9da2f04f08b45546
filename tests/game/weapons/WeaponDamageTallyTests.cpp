/*
 * Checks how damage and kills are credited to the upgrade table a hit came from. Each test sends
 * its hits through the static Hit, which takes the tally, the source, the enemy and the amount,
 * and then reads the sums back from the tally. The enemies are "Corpse" ones of life 10, which
 * stay in the scene after death and so can be hit again.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "game/weapons/WeaponDamageTally.h"

namespace {

using engine::vec3;
using game::WeaponDamageTally;

class WeaponDamageTallyTest : public weapontest::WeaponSceneFixture {
protected:
    // The two tables get no levels, since here they serve only as the sources that hits are
    // credited to.
    WeaponDamageTallyTest() {
        hose = &engine.Assets().Create<game::UpgradeDataPassive>("HoseTable");
        wave = &engine.Assets().Create<game::UpgradeDataPassive>("WaveTable");
        scene().BeginBuild();
        tally = &scene().CreateObject("Tally").AddComponent<WeaponDamageTally>();
        scene().EndBuild();
    }

    game::UpgradeDataPassive* hose = nullptr;
    game::UpgradeDataPassive* wave = nullptr;
    WeaponDamageTally* tally = nullptr;
};

TEST_F(WeaponDamageTallyTest, EachWeaponIsCreditedTheLifeItTookAndItsKills) {
    game::EnemyBase* first = Place("Corpse", vec3(3.0f, 0.0f, 0.0f));
    game::EnemyBase* second = Place("Corpse", vec3(-3.0f, 0.0f, 0.0f));
    // The first enemy goes from 10 to 6 by the hose, then to 0 by the wave, which earns the kill.
    // The hose's sum spans both enemies: 4 + 2.5 = 6.5.
    WeaponDamageTally::Hit(tally, hose, first, 4.0f);
    WeaponDamageTally::Hit(tally, wave, first, 15.0f);  // 6 left: only 6 counts
    WeaponDamageTally::Hit(tally, hose, second, 2.5f);
    EXPECT_DOUBLE_EQ(tally->DamageOf(hose), 6.5);
    EXPECT_DOUBLE_EQ(tally->DamageOf(wave), 6.0);
    EXPECT_EQ(tally->KillsOf(hose), 0);
    EXPECT_EQ(tally->KillsOf(wave), 1);
    ASSERT_EQ(tally->Entries().size(), 2u);
    EXPECT_EQ(tally->Entries()[0].source, hose) << "in the order they first hit";
}

TEST_F(WeaponDamageTallyTest, AHitOnTheDeadCountsNothingAndAHitWithoutATallyStillLands) {
    game::EnemyBase* enemy = Place("Corpse", vec3(3.0f, 0.0f, 0.0f));
    WeaponDamageTally::Hit(nullptr, hose, enemy, 4.0f);
    EXPECT_FLOAT_EQ(enemy->Life(), 6.0f);
    WeaponDamageTally::Hit(tally, wave, enemy, 100.0f);
    // The wave has already killed the enemy, so this hit must not even create an entry of zero for
    // the hose: Find gives null.
    WeaponDamageTally::Hit(tally, hose, enemy, 100.0f);
    EXPECT_DOUBLE_EQ(tally->DamageOf(hose), 0.0);
    EXPECT_EQ(tally->Find(hose), nullptr);
    EXPECT_EQ(tally->KillsOf(wave), 1);
    // A null enemy is accepted and leaves the wave's entry as the only one.
    WeaponDamageTally::Hit(tally, hose, nullptr, 5.0f);
    EXPECT_EQ(tally->Entries().size(), 1u);
}

TEST_F(WeaponDamageTallyTest, AHitOfNoSourceIsSummedApartAsTheLifeItTook) {
    game::EnemyBase* enemy = Place("Corpse", vec3(3.0f, 0.0f, 0.0f));
    WeaponDamageTally::Hit(tally, nullptr, enemy, 4.0f);
    WeaponDamageTally::Hit(tally, hose, enemy, 2.0f);
    WeaponDamageTally::Hit(tally, nullptr, enemy, 50.0f);  // 4 left: only 4 counts
    WeaponDamageTally::Hit(tally, nullptr, enemy, 50.0f);  // dead: nothing
    // The life goes 10, 6, 4, 0, so the hits without a source took 4 + 4 and the hose's 2 stays
    // out of that sum.
    EXPECT_DOUBLE_EQ(tally->UnclaimedDamage(), 8.0);
    ASSERT_EQ(tally->Entries().size(), 1u) << "no entry for the unclaimed hits";
    EXPECT_DOUBLE_EQ(tally->DamageOf(hose), 2.0);
    tally->Clear();
    EXPECT_DOUBLE_EQ(tally->UnclaimedDamage(), 0.0);
}

}  // namespace
