/*
 * Checks the healing over time that the run upgrade and the bought upgrade give together.
 * Configure adds the component and takes the upgrades before the first frame, so a test sets the
 * two levels and then builds. The expected values depend on the clock: heals fall on whole seconds
 * after regeneration starts, and Build has already used up the first half second.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerLifeRegeneration.h"
#include "tests/game/player/PlayerLifeFixture.h"

using playertest::c_Frame;
using playertest::RunSeconds;

namespace {

// Regeneration amounts: 0 before it is taken, then 2 and 5 life points per tick.
class PlayerLifeRegenerationTest : public playertest::PlayerLifeFixture {
protected:
    void Configure() override {
        run = &playertest::MakeRunUpgrade(engine, "RegenerationRun", {0.0f, 2.0f, 5.0f});
        bought = &playertest::MakePermanentUpgrade(engine, "RegenerationBought", {0.0f, 1.0f});
        // The amounts are looked up by level: level 0 gives 0, level 1 gives 2 and level 2 gives
        // 5. Upgrading here puts the level in place before the component starts.
        for (int i = 0; i < runLevel; ++i) run->Upgrade();
        for (int i = 0; i < boughtLevel; ++i) bought->Upgrade();
        regeneration = &player->AddComponent<game::PlayerLifeRegeneration>();
        regeneration->m_RegenerationUpgrade = run;
        regeneration->m_RegenerationUpgradePermanent = bought;
        regeneration->m_GamePaused = paused;
    }

    // Builds, then hurts the player down to `startLife` at a whole second after the build.
    void BuildHurt(float startLife) {
        Build();
        life->SetLife(startLife);
    }

    // Both levels are read in Configure, so setting them after Build has no effect.
    int runLevel = 0;
    int boughtLevel = 0;
    game::UpgradeDataPassive* run = nullptr;
    game::UpgradeDataPermanentPassive* bought = nullptr;
    game::PlayerLifeRegeneration* regeneration = nullptr;
};

TEST_F(PlayerLifeRegenerationTest, NothingRegeneratesBeforeTheUpgradeIsTaken) {
    BuildHurt(50.0f);
    EXPECT_FLOAT_EQ(regeneration->RegenerationBonus(), 0.0f);
    EXPECT_FALSE(regeneration->IsRegenerating());
    RunSeconds(engine, 3.0f);
    EXPECT_FLOAT_EQ(life->Life(), 50.0f);
}

TEST_F(PlayerLifeRegenerationTest, BonusIsTheSumOfTheRunAndBoughtAmounts) {
    runLevel = 1;
    boughtLevel = 1;
    Build();
    // The run upgrade gives 2 at level 1 and the bought one gives 1, so the sum is 3.
    EXPECT_FLOAT_EQ(regeneration->RegenerationBonus(), 3.0f);
}

TEST_F(PlayerLifeRegenerationTest, TwoPointsEverySecondWhileNotPaused) {
    runLevel = 1;
    Build();  // the task started with the first frame, 0.5 s of settling ago
    life->SetLife(50.0f);
    // ticks fall at 1 s, 2 s, 3 s... after the first frame
    RunSeconds(engine, 0.55f);  // just past the first tick
    EXPECT_FLOAT_EQ(life->Life(), 52.0f);
    RunSeconds(engine, 1.0f);
    EXPECT_FLOAT_EQ(life->Life(), 54.0f);

    // The clock stands at about 2.05 s, so the pause covers the tick at 3 s. Play goes on at 3.05
    // s, nothing is due at 3.55 s, and the tick at 4 s brings the 56.
    paused->SetValue(true);
    RunSeconds(engine, 1.0f);  // the tick in the pause is skipped
    EXPECT_FLOAT_EQ(life->Life(), 54.0f);
    paused->SetValue(false);
    RunSeconds(engine, 0.5f);
    EXPECT_FLOAT_EQ(life->Life(), 54.0f) << "a skipped tick is not made up";
    RunSeconds(engine, 0.5f);
    EXPECT_FLOAT_EQ(life->Life(), 56.0f);
}

TEST_F(PlayerLifeRegenerationTest, TakingTheUpgradeAgainChangesTheAmountNotTheRhythm) {
    runLevel = 1;
    Build();
    life->SetLife(20.0f);
    RunSeconds(engine, 0.55f);
    ASSERT_FLOAT_EQ(life->Life(), 22.0f);

    run->Upgrade();  // 5 per tick
    EXPECT_FLOAT_EQ(regeneration->RegenerationBonus(), 5.0f);
    RunSeconds(engine, 1.0f);
    EXPECT_FLOAT_EQ(life->Life(), 27.0f);
    // Two more ticks of 5 lead from 27 to 37. A second task left running beside the first would
    // heal more than that.
    RunSeconds(engine, 2.0f);
    EXPECT_FLOAT_EQ(life->Life(), 37.0f) << "one stream of heals, not two";
}

TEST_F(PlayerLifeRegenerationTest, FirstPickStartsTheHealsOneSecondLater) {
    Build();
    life->SetLife(50.0f);
    // The second is counted from this pick. Counted from the first frame, a tick would fall half a
    // second from now and would already show in the check at 0.9 s.
    run->Upgrade();
    EXPECT_TRUE(regeneration->IsRegenerating());
    RunSeconds(engine, 0.9f);
    EXPECT_FLOAT_EQ(life->Life(), 50.0f);
    RunSeconds(engine, 0.2f);
    EXPECT_FLOAT_EQ(life->Life(), 52.0f);
}

TEST_F(PlayerLifeRegenerationTest, HealsStopAtTheMaximum) {
    runLevel = 1;
    Build();
    life->SetLife(99.0f);
    // The tick is worth 2 but there is room for 1, so life stops at 100 and the rest is lost.
    RunSeconds(engine, 0.55f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
    RunSeconds(engine, 2.0f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
}

TEST_F(PlayerLifeRegenerationTest, TheDeadDoNotRegenerate) {
    runLevel = 1;
    Build();
    life->TakeDamage(100.0f);
    // Long enough for several ticks; one that still healed would lift life above zero.
    RunSeconds(engine, 3.0f);
    EXPECT_FLOAT_EQ(life->Life(), 0.0f);
    EXPECT_TRUE(life->IsDead());
}

}  // namespace
