/*
 * Checks how an experience total becomes a level and a place within it, and how a kill's
 * experience grows with two upgrades. The first fixture starts an engine with an empty scene and a
 * table of three thresholds. The second builds on it, adding the player's total, the two upgrades
 * and an object that gives experience. Tables with unusual contents are built inside their own
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ExperienceGiver.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "tests/support/EventSpy.h"

namespace {

class ExperienceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        // The scene stays empty, but the giver tests need an active one to create their object in.
        engine.LoadScene(0);
        // The level is the number of thresholds the total has reached, so these three give levels
        // 1 to 3.
        table.m_Level = {0, 10, 25};
    }

    engine::Engine engine;
    game::ExperienceTable table{"ExperienceTable"};
};

TEST_F(ExperienceTest, TheTotalFindsItsLevelAndItsPlaceInIt) {
    struct Case {
        float xp;
        int level;
        float currentLevelXP;
        float nextLevelXP;
        float relative;
        bool atMax;
    };
    // A total exactly on a threshold already belongs to the new level: 10 is level 2, 9.99 still
    // level 1. At 17.5 the level began at 10, so 7.5 lies within it. The top level has no end, and
    // 1000 lies 975 above its start.
    const Case cases[] = {
        {0.0f, 1, 0.0f, 10.0f, 0.0f, false},     {9.99f, 1, 0.0f, 10.0f, 9.99f, false},
        {10.0f, 2, 10.0f, 25.0f, 0.0f, false},   {17.5f, 2, 10.0f, 25.0f, 7.5f, false},
        {24.9f, 2, 10.0f, 25.0f, 14.9f, false},  {25.0f, 3, 25.0f, 25.0f, 0.0f, true},
        {1000.0f, 3, 25.0f, 25.0f, 975.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetCurrentLevel(c.xp), c.level) << c.xp;
        EXPECT_FLOAT_EQ(table.GetCurrentLevelExperience(c.xp), c.currentLevelXP) << c.xp;
        EXPECT_FLOAT_EQ(table.GetRelativeExperience(c.xp), c.relative) << c.xp;
        EXPECT_EQ(table.IsAtMaxLevel(c.xp), c.atMax) << c.xp;
        // At the top there is no further threshold to ask for.
        if (!c.atMax) {
            EXPECT_FLOAT_EQ(table.GetNextLevelExperience(c.xp), c.nextLevelXP) << c.xp;
        }
    }
    // the bar's share of the level at 17.5
    const float share = table.GetRelativeExperience(17.5f) /
                        (table.GetNextLevelExperience(17.5f) - table.GetCurrentLevelExperience(17.5f));
    // 7.5 / (25 - 10), halfway through level 2.
    EXPECT_FLOAT_EQ(share, 0.5f);
}

TEST_F(ExperienceTest, EveryThresholdCountsWhateverTheOrder) {
    game::ExperienceTable shuffled{"Shuffled"};
    // A search that stopped at the first threshold not yet reached would stop at 25 and give level
    // 0 for a total of 10, where the count gives 2.
    shuffled.m_Level = {25, 0, 10};
    for (float xp : {0.0f, 9.0f, 10.0f, 24.0f, 25.0f, 30.0f}) EXPECT_EQ(shuffled.GetCurrentLevel(xp), table.GetCurrentLevel(xp)) << xp;
}

TEST_F(ExperienceTest, TablesWithoutALevelOneNeverIndexOutside) {
    game::ExperienceTable empty{"Empty"};
    // With no thresholds the level is 0, and that is also the highest there is.
    EXPECT_EQ(empty.GetCurrentLevel(5.0f), 0);
    EXPECT_TRUE(empty.IsAtMaxLevel(5.0f));
    EXPECT_FLOAT_EQ(empty.GetNextLevelExperience(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(empty.GetCurrentLevelExperience(5.0f), 0.0f);

    // below the first threshold there is no current level to measure from
    game::ExperienceTable late{"Late"};
    late.m_Level = {5, 10};
    EXPECT_EQ(late.GetCurrentLevel(2.0f), 0);
    // Level 0 has no threshold of its own, so it is measured from 0; the next one is the first in
    // the table, 5.
    EXPECT_FLOAT_EQ(late.GetCurrentLevelExperience(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(late.GetNextLevelExperience(2.0f), 5.0f);
}

class ExperienceGiverTest : public ExperienceTest {
protected:
    void SetUp() override {
        // Must come first: the lines below need the engine's active scene.
        ExperienceTest::SetUp();
        experience = &engine.Assets().Create<game::FloatVariable>("PlayerExperience", 0.0f);
        run = &engine.Assets().Create<game::UpgradeDataPassive>("UpgradeExperience");
        permanent = &engine.Assets().Create<game::UpgradeDataPermanentPassive>("PermanentExperience");
        // An upgrade starts on the first value, 1.0, which adds nothing. One Upgrade call moves it
        // to the second.
        for (float value : {1.0f, 1.2f}) run->m_Levels.push_back(RunItem(value));
        for (float value : {1.0f, 1.1f}) permanent->m_Levels.push_back(PermanentItem(value));
        giver = &engine.ActiveScene()->CreateObject("Enemy").AddComponent<game::ExperienceGiver>();
        giver->m_PlayerExperience = experience;
        giver->m_ExperienceUpgrade = run;
        giver->m_ExperienceUpgradePermanent = permanent;
    }

    static game::UpgradeDataPassive::UpgradeItem RunItem(float value) {
        game::UpgradeDataPassive::UpgradeItem item;
        item.m_Value = value;
        return item;
    }
    static game::UpgradeDataPermanentPassive::UpgradeItem PermanentItem(float value) {
        game::UpgradeDataPermanentPassive::UpgradeItem item;
        item.m_Value = value;
        return item;
    }

    // Plain pointers to things created through the engine, which the base fixture holds for as
    // long as the test runs.
    game::FloatVariable* experience = nullptr;
    game::UpgradeDataPassive* run = nullptr;
    game::UpgradeDataPermanentPassive* permanent = nullptr;
    game::ExperienceGiver* giver = nullptr;
};

TEST_F(ExperienceGiverTest, AKillPaysItsExperienceGrownByBothBonuses) {
    // Subscribed before the first gift, so that both are counted.
    testsupport::EventSpy changes(experience->OnValueChanged);

    giver->GiveExperience(10.0f);
    EXPECT_FLOAT_EQ(experience->Value(), 10.0f);

    // Each goes up one step, to 1.2 and 1.1. The parts above 1 are added together, 0.2 + 0.1,
    // before they are applied.
    run->Upgrade();
    permanent->Upgrade();
    giver->GiveExperience(10.0f);
    EXPECT_FLOAT_EQ(experience->Value(), 23.0f);  // 10 + 10 x 1.3, not 10 x 1.32
    // One change for each gift; the upgrades themselves don't touch the total.
    EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(ExperienceGiverTest, AGiverWithoutAnExperienceVariableReportsIt) {
    giver->m_PlayerExperience = nullptr;
    engine::LogCapture log;
    giver->GiveExperience(10.0f);
    // The message carries the name of the object, so the faulty one can be found in the scene.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ExperienceGiver] Enemy"));
    EXPECT_FLOAT_EQ(experience->Value(), 0.0f);
}

}  // namespace
