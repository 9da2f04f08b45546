/*
 * Checks how passive upgrades count levels, describe their next step and combine, for the kind
 * taken during a run and the kind bought in the shop. The tests build small tables through the
 * helpers, drive them with Upgrade and Reset, and read back the level, the records, the raised
 * event and the log. A permanent upgrade keeps its level in the engine's settings under the
 * asset's name, so some tests write those settings directly instead of upgrading. Further tests
 * cover rounding for display, the summed factor of a pair and the icon lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/DecimalFormat.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/game/data/ScratchDirectory.h"
#include "tests/game/upgrades/UpgradeTestSupport.h"
#include "tests/support/EventSpy.h"

namespace {

using upgradetest::MakeRunUpgrade;

// shop prices of 100 coins a level
game::UpgradeDataPermanentPassive& MakePermanent(engine::Engine& engine, const std::string& name,
                                                 const std::vector<float>& values) {
    // Level i costs 100 x i, so a three-entry table is priced 0, 100 and 200.
    return upgradetest::MakePermanentUpgrade(engine, name, values, 100.0f);
}

using UpgradeDataTest = enginetest::SceneFixture;

TEST_F(UpgradeDataTest, ARunUpgradeClimbsOneLevelPerUpgradeAndTellsItsSubscribers) {
    auto& speed = MakeRunUpgrade(engine, "UpgradeMovementSpeed", {1.0f, 1.1f, 1.2f});
    int raised = 0;
    // Starts at -1, a level no table has, so a callback that never ran can't pass for one that saw
    // level 0.
    int levelSeenByListener = -1;
    speed.OnUpgraded.Subscribe([&] {
        ++raised;
        levelSeenByListener = speed.Level();
    });

    EXPECT_EQ(speed.Level(), 0);
    EXPECT_TRUE(speed.IsNew());
    EXPECT_FALSE(speed.IsAtMaxLevel());
    EXPECT_FLOAT_EQ(speed.CurrentBonus().Value(), 1.0f);
    // Level 0 reads record 0 (1.0) and the next record is index 1 (1.1), so a table of three
    // allows two upgrades.
    EXPECT_FLOAT_EQ(speed.NextBonus().Value(), 1.1f);

    speed.Upgrade();
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_FALSE(speed.IsNew());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(levelSeenByListener, 1);  // the level is raised before anyone hears of it
    EXPECT_FLOAT_EQ(speed.CurrentBonus().Value(), 1.1f);

    speed.Upgrade();
    EXPECT_TRUE(speed.IsAtMaxLevel());
    EXPECT_EQ(raised, 2);

    // The third call finds level 2, the last index, and is refused with an error: neither the
    // level nor the event count moves on from 2.
    engine::LogCapture log;
    speed.Upgrade();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpgradeMovementSpeed is already at Max Level"));
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_EQ(raised, 2);

    speed.Reset();
    EXPECT_EQ(speed.Level(), 0);
    EXPECT_EQ(raised, 2);  // a reset tells no one
}

TEST_F(UpgradeDataTest, AOneEntryTableIsAtItsMaximumFromTheStart) {
    auto& single = MakeRunUpgrade(engine, "Single", {1.0f});
    EXPECT_TRUE(single.IsNew());
    EXPECT_TRUE(single.IsAtMaxLevel());
    EXPECT_EQ(single.GetNextLevelBonusDescription(), "");

    engine::LogCapture log;
    testsupport::EventSpy raised(single.OnUpgraded);
    single.Upgrade();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Single is already at Max Level"));
    EXPECT_EQ(single.Level(), 0);
    EXPECT_FALSE(raised.Heard());

    // asked anyway, the next record is the last one there is, with an error line
    log.Clear();
    // The log had to be cleared first, because the error of the refused upgrade also contains the
    // word Single and would satisfy the check below by itself.
    EXPECT_FLOAT_EQ(single.NextBonus().Value(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Single"));
}

TEST_F(UpgradeDataTest, AnEmptyTableCanNotBeTakenAndAnswersADefaultRecord) {
    auto& empty = MakeRunUpgrade(engine, "Empty", {});
    EXPECT_TRUE(empty.IsAtMaxLevel());
    engine::LogCapture log;
    // With no records the call is refused, and CurrentBonus answers a default record of value 0
    // instead of reading outside the table.
    empty.Upgrade();
    EXPECT_EQ(empty.Level(), 0);
    EXPECT_FLOAT_EQ(empty.CurrentBonus().Value(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Empty has no levels"));
}

TEST_F(UpgradeDataTest, DrawWeightAndRarityBelongToRunUpgradesOnly) {
    auto& run = MakeRunUpgrade(engine, "Run", {1.0f, 2.0f});
    EXPECT_EQ(run.ChanceToSort(), 1);
    EXPECT_EQ(run.Rarity(), game::RarityLevel::COMMON);
    run.m_ChanceToSort = 4;
    run.m_Rarity = game::RarityLevel::RARE;
    // Read through the base type, which both kinds share. The permanent asset below answers weight
    // 0 and COMMON there.
    const game::UpgradeDataBase& asBase = run;
    EXPECT_EQ(asBase.ChanceToSort(), 4);
    EXPECT_EQ(asBase.Rarity(), game::RarityLevel::RARE);

    const game::UpgradeDataBase& permanent = MakePermanent(engine, "Bought", {1.0f, 2.0f});
    EXPECT_EQ(permanent.ChanceToSort(), 0);
    EXPECT_EQ(permanent.Rarity(), game::RarityLevel::COMMON);
}

TEST_F(UpgradeDataTest, APermanentLevelLivesInStoredSettingsUnderTheAssetsName) {
    auto& health = MakePermanent(engine, "PermanentMaxHealth", {1.0f, 1.05f, 1.1f});
    EXPECT_EQ(health.Level(), 0);
    // The price sits on the record being bought: at level 0 that is index 1, which costs 100 x 1.
    EXPECT_FLOAT_EQ(health.NextBonus().Cost(), 100.0f);

    testsupport::EventSpy raised(health.OnUpgraded);
    health.Upgrade();
    EXPECT_EQ(engine.GetSettings().GetInt("PermanentMaxHealth"), 1);
    EXPECT_EQ(health.Level(), 1);
    EXPECT_EQ(raised.Count(), 1u);
    EXPECT_FLOAT_EQ(health.CurrentBonus().Value(), 1.05f);

    // another asset of the same name reads the same stored level
    game::UpgradeDataPermanentPassive sameName("PermanentMaxHealth");
    // The table is copied so that stored level 1 has an entry to fall on; a stored level outside
    // the table is read as the nearest one it has.
    sameName.m_Levels = health.m_Levels;
    EXPECT_EQ(sameName.Level(), 1);
}

TEST(UpgradeDataRestartTest, ABoughtLevelSurvivesARestart) {
    douse_test::ScratchDirectory dir;
    engine::EngineConfig config;
    config.saveDirectory = dir.Path();
    {
        engine::Engine engine(config);
        // This engine is destroyed at the closing brace, before the second one starts from the
        // same save directory. The asset is built anew there, so its name is the link to the
        // stored level.
        MakePermanent(engine, "PermanentRevive", {0.0f, 1.0f, 2.0f}).Upgrade();
    }
    engine::Engine restarted(config);
    EXPECT_EQ(MakePermanent(restarted, "PermanentRevive", {0.0f, 1.0f, 2.0f}).Level(), 1);
}

TEST_F(UpgradeDataTest, AStoredLevelOutsideTheTableIsReadAsTheNearestLevelWithAWarning) {
    auto& coins = MakePermanent(engine, "PermanentCoins", {1.0f, 1.1f, 1.2f});
    struct Case {
        int stored;
        int expectedLevel;
    };
    // The entries have indexes 0 to 2, so 7 and 3 come down to 2 and -3 rises to 0. The 3 is the
    // tightest case, the first index past the end.
    const Case cases[] = {{7, 2}, {-3, 0}, {3, 2}};
    for (const Case& c : cases) {
        engine.GetSettings().SetInt("PermanentCoins", c.stored);
        // A fresh capture for each case, so a warning about an earlier value can't satisfy the
        // check for this one.
        engine::LogCapture log;
        EXPECT_EQ(coins.Level(), c.expectedLevel) << "stored " << c.stored;
        EXPECT_FLOAT_EQ(coins.CurrentBonus().Value(), coins.m_Levels[static_cast<size_t>(c.expectedLevel)].Value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PermanentCoins")) << "stored " << c.stored;
        // the stored value is left alone: a table that grows back gives the level back
        EXPECT_EQ(engine.GetSettings().GetInt("PermanentCoins"), c.stored);
    }

    // 9 reads as level 2, the maximum, so Upgrade refuses and must not write the level it read
    // over the stored 9.
    engine.GetSettings().SetInt("PermanentCoins", 9);
    engine::LogCapture log;
    EXPECT_TRUE(coins.IsAtMaxLevel());
    coins.Upgrade();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PermanentCoins is already at Max Level"));
    EXPECT_EQ(engine.GetSettings().GetInt("PermanentCoins"), 9);
}

TEST_F(UpgradeDataTest, TheCardShowsTheCurrentTotalAndTheGainOfTheNextLevel) {
    struct Case {
        bool percentage;
        float current;
        float next;
        const char* unit;
        const char* expected;
    };
    // Percentages are shown as (value - 1) x 100: 1.1 gives 10%, and the step from 1.1 to 1.25
    // gives 15%. Plain values carry the unit behind both numbers. A worse next level keeps the
    // plus and shows a negative gain, as in 20% + -3%.
    const Case cases[] = {
        {true, 1.1f, 1.25f, "%", "10% + 15%"},
        {true, 1.0f, 1.1f, "%", "0% + 10%"},
        {true, 1.2f, 1.17f, "%", "20% + -3%"},
        {false, 0.5f, 1.0f, "", "0.5 + 0.5"},
        {false, 0.0f, 0.25f, " HP/s", "0 HP/s + 0.2 HP/s"},
        {false, 1.0f, 3.0f, " revives", "1 revives + 2 revives"},
    };
    for (const Case& c : cases) {
        auto& upgrade = MakeRunUpgrade(engine, "Card", {c.current, c.next});
        upgrade.m_IsPercentage = c.percentage;
        upgrade.m_UnitSymbol = c.unit;
        EXPECT_EQ(upgrade.GetNextLevelBonusDescription(), c.expected);
    }
}

TEST(DecimalFormat, OneDecimalHalfToEvenInTheShortestForm) {
    struct Case {
        float value;
        const char* expected;
    };
    // 0.25 and 0.75 are exact in binary, so they are true ties and go to the even digit, 0.2 and
    // 0.8. 0.05f is stored slightly above 0.05 and therefore goes up to 0.1. 99.96 rounds to 100.0
    // and -0.04 to zero; the trailing .0 and the minus sign of a zero are dropped.
    const Case cases[] = {
        {10.0f, "10"},      {2.5f, "2.5"},     {-3.0f, "-3"},      {0.0f, "0"},        {-0.04f, "0"},
        {0.25f, "0.2"},     {0.75f, "0.8"},    {2.25f, "2.2"},     {-0.25f, "-0.2"},   {14.9999976f, "15"},
        {10.0000024f, "10"}, {0.05f, "0.1"},   {1234.5f, "1234.5"}, {99.96f, "100"},   {-12.34f, "-12.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::FormatOneDecimal(c.value), c.expected) << c.value;
}

TEST_F(UpgradeDataTest, TheBonusesOfAPairAddUpAsPercentages) {
    auto& run = MakeRunUpgrade(engine, "UpgradeExperience", {1.0f, 1.2f, 1.5f});
    auto& permanent = MakePermanent(engine, "PermanentExperience", {1.0f, 1.1f, 1.25f});
    struct Case {
        int runLevel;
        int permanentLevel;
        float expected;
    };
    // The factor is 1 + (run - 1) + (permanent - 1): levels 1/1 give 1 + 0.2 + 0.1 = 1.3, where a
    // product would give 1.32.
    const Case cases[] = {{0, 0, 1.0f}, {1, 0, 1.2f}, {0, 1, 1.1f}, {1, 1, 1.3f}, {2, 2, 1.75f}};
    for (const Case& c : cases) {
        // The run level is climbed from 0 again in each case, while the permanent level is simply
        // written to the settings.
        run.Reset();
        for (int i = 0; i < c.runLevel; ++i) run.Upgrade();
        engine.GetSettings().SetInt("PermanentExperience", c.permanentLevel);
        EXPECT_FLOAT_EQ(game::CombinedBonusFactor(&run, &permanent), c.expected) << c.runLevel << "/" << c.permanentLevel;
    }
    run.Reset();
    run.Upgrade();
    EXPECT_FLOAT_EQ(game::CombinedBonusFactor(&run, nullptr), 1.2f);
    // The stored level is still 2 from the last case, hence 1.25. A missing half counts as a
    // factor of 1.
    EXPECT_FLOAT_EQ(game::CombinedBonusFactor(nullptr, &permanent), 1.25f);
    EXPECT_FLOAT_EQ(game::CombinedBonusFactor(nullptr, nullptr), 1.0f);
}

TEST_F(UpgradeDataTest, TheIconIsThePictureAtItsPathLoadedAtEveryRead) {
    auto& speed = MakeRunUpgrade(engine, "UpgradeMovementSpeed", {1.0f, 1.1f});
    speed.m_IconName = "Icons/MovementSpeed";
    {
        engine::LogCapture log;
        // The same asset is read before and after the picture is registered, so an answer
        // remembered from this failed read would show up below.
        EXPECT_FALSE(speed.Icon().has_value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource not found: Icons/MovementSpeed"));
    }
    engine.GetResources().RegisterPicture("Icons/MovementSpeed");
    // ASSERT and not EXPECT, since the next line reads through the optional.
    ASSERT_TRUE(speed.Icon().has_value()) << "no answer is kept from an earlier read";
    EXPECT_EQ(speed.Icon()->sprite, "Icons/MovementSpeed");
    EXPECT_FALSE(speed.IsLevelStored());
    EXPECT_TRUE(MakePermanent(engine, "PermanentMovementSpeed", {1.0f, 1.05f}).IsLevelStored());
}

}  // namespace
