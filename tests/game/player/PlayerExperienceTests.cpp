/*
 * Checks how a total of experience turns into levels, upgrade choices, analytics and the HUD's
 * bar. The fixture wires the player's experience and the bar to the same variable and table, so a
 * test drives both by changing that one value. Levels, label and back fill are checked straight
 * after the change, while the main fill and the follow-up choice need simulated time. A level
 * gained opens a choice and pauses the game, so a test has to pick an upgrade before the next
 * choice can appear.
 */
#include "game/player/PlayerExperience.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/ui/UIPlayerExperience.h"
#include "tests/game/upgrades/ChoiceFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventSpy.h"

namespace choicetest {
namespace {

using game::UpgradeDataBase;

// The upgrade choice with the firefighter's experience and the HUD's bar over it, on the table
// 0, 10, 25 (levels 1, 2 and the maximum 3).
class ExperienceFixture : public ChoiceFixture {
protected:
    ExperienceFixture() {
        experience = &engine.Assets().Create<game::FloatVariable>("PlayerExperience", 0.0f);
        table = &engine.Assets().Create<game::ExperienceTable>("ExperienceTable");
        // The entries are the totals at which a level begins: 9 is still level 1, 10 is level 2,
        // and 25 or more is the maximum. The expected values in the tests below all follow from
        // these three numbers.
        table->m_Level = {0, 10, 25};
        stage = &engine.Assets().Create<game::IntSaveVariable>("CurrentStageNumber");
        // With four upgrades in the pool there are enough for a choice of three.
        for (const char* name : {"Shoes", "Suit", "Aid", "Coin"}) normal.push_back(&Upgrade(name));
    }

    // The total and the stage belong to the engine's assets and not to the scene, so a test can
    // give them a value before calling this. The pointers to scene objects stay null until the
    // callback has run.
    void LoadExperience(float chanceOfThree = 0.5f) {
        Load([this, chanceOfThree](game::UpgradeController& upgrades) {
            upgrades.m_NormalUpgrades = normal;
            upgrades.m_AllUpgrades = normal;
            engine::Scene& scene = upgrades.GetScene();
            owner = &scene.CreateObject("Player").AddComponent<game::PlayerExperience>();
            owner->m_Experience = experience;
            owner->m_ExperienceTable = table;
            owner->m_CurrentStageNumber = stage;
            // At 0 a choice has two options, at 1 it has three. The default of 0.5 leaves the
            // number open, so tests that do not set it use just the first option.
            owner->m_ChanceToHaveExtraUpgrade = chanceOfThree;
            owner->m_UpgradeController = &upgrades;

            engine::RectTransform& barRoot = engine::RectTransform::Create(scene, "Bar");
            bar = &barRoot.GetGameObject().AddComponent<game::UIPlayerExperience>();
            fill = &engine::RectTransform::Create(scene, "Fill", &barRoot.GetTransform()).GetGameObject().AddComponent<engine::Image>();
            backFill = &engine::RectTransform::Create(scene, "Back", &barRoot.GetTransform()).GetGameObject().AddComponent<engine::Image>();
            label = &engine::RectTransform::Create(scene, "Label", &barRoot.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();
            engine::Feedback punch;
            punch.kind = engine::Feedback::Kind::ScalePunch;
            // Placed on the label's own object, so the punch that announces a level acts on the
            // level text.
            levelUp = &label->GetGameObject().AddComponent<engine::FeedbackPlayer>(std::vector<engine::Feedback>{punch});
            bar->m_Fill = fill;
            bar->m_BackFill = backFill;
            bar->m_LevelLabel = label;
            bar->m_LevelUpFeedback = levelUp;
            bar->m_PlayerExperienceValue = experience;
            bar->m_ExperienceTable = table;
            bar->m_PlayerExperience = owner;
        });
    }
    // Goes through SetValue so that listeners hear of the change. The tests check levels and
    // choices right after this call, without running a frame.
    void Gain(float amount) { experience->SetValue(experience->Value() + amount); }

    game::FloatVariable* experience = nullptr;
    game::ExperienceTable* table = nullptr;
    game::IntSaveVariable* stage = nullptr;
    std::vector<UpgradeDataBase*> normal;
    game::PlayerExperience* owner = nullptr;
    game::UIPlayerExperience* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* backFill = nullptr;
    engine::TextLabel* label = nullptr;
    engine::FeedbackPlayer* levelUp = nullptr;
};

// ---- levels and choices ----

class PlayerExperienceTest : public ExperienceFixture {};

TEST_F(PlayerExperienceTest, EveryRunStartsFromNothing) {
    // 40 lies beyond the last threshold of 25, so a total that was kept would show up at once as
    // the maximum level.
    experience->SetValue(40.0f);  // what the last run left in the shared variable
    LoadExperience();
    EXPECT_FLOAT_EQ(experience->Value(), 0.0f);
    EXPECT_EQ(owner->LastLevel, 1);
    EXPECT_EQ(label->Text(), "LEVEL 1");
    EXPECT_FALSE(controller->IsShowing()) << "the reset is no level gained";
    Gain(12.0f);
    EXPECT_TRUE(controller->IsShowing());

    // The variable outlives the scene and still holds 12 here, so the new scene has to clear it
    // again.
    engine.ReloadActiveScene();
    Frames(1);
    EXPECT_FLOAT_EQ(experience->Value(), 0.0f);
    EXPECT_EQ(label->Text(), "LEVEL 1");
}

TEST_F(PlayerExperienceTest, AKillWorthTwoLevelsAsksForTwoChoicesAndAnnouncesBothAtOnce) {
    LoadExperience();
    Gain(9.0f);
    // The spy starts after the first gain, and 9 is below the threshold of 10, so the count covers
    // the single jump that follows.
    testsupport::EventSpy levels(owner->OnLevelUp);
    EXPECT_FALSE(controller->IsShowing());
    Gain(21.0f);  // 9 -> 30: levels 2 and 3
    EXPECT_EQ(levels.Count(), 2u) << "both before any pick";
    EXPECT_TRUE(controller->IsShowing());
    // Two levels ask for two choices: one is on screen and the other waits in the queue, hence a
    // size of 1.
    EXPECT_EQ(controller->UpgradeQueue.size(), 1u);
    EXPECT_EQ(owner->LastLevel, 3);
    EXPECT_TRUE(levelUp->IsPlaying());

    Pick(Shown()[0]);
    // The waiting choice does not have to appear at once after the pick, so the test lets a little
    // more than a second pass.
    RunFor(1.05f);
    EXPECT_TRUE(controller->IsShowing()) << "the second level's choice";
    Pick(Shown()[0]);
    // The total goes from 30 to 130, but there is no threshold after 25, so the count stays at 2.
    Gain(100.0f);
    EXPECT_EQ(levels.Count(), 2u) << "no level past the maximum";
}

struct OptionsCase {
    const char* name;
    float chance;
    size_t options;
};

class OptionCountTest : public ExperienceFixture, public ::testing::WithParamInterface<OptionsCase> {};

// The number of options is drawn by chance, so one run would prove little. Eight runs with the
// same result show that 0 and 1 act as certainties.
TEST_P(OptionCountTest, EveryChoiceOffersAsManyOptionsAsTheChanceSays) {
    LoadExperience(GetParam().chance);
    for (int run = 0; run < 8; ++run) {
        // Puts the total and the handled level back to the start, so that the gain of 10 crosses
        // the first threshold again in this run.
        experience->SetValue(0.0f);
        owner->LastLevel = 1;
        Gain(10.0f);
        ASSERT_TRUE(controller->IsShowing());
        EXPECT_EQ(Shown().size(), GetParam().options);
        Pick(Shown()[0]);
        // Takes back the levels picked in this run, so that the pool offers the same upgrades in
        // the next one.
        for (UpgradeDataBase* upgrade : normal) upgrade->Reset();
    }
}

const OptionsCase c_OptionCases[] = {{"NeverThree", 0.0f, 2}, {"AlwaysThree", 1.0f, 3}};
INSTANTIATE_TEST_SUITE_P(Chances, OptionCountTest, ::testing::ValuesIn(c_OptionCases), testsupport::CaseName());

TEST_F(PlayerExperienceTest, EachPickIsReportedWithTheStageTheLevelAndThePowerUpsFormerLevel) {
    stage->SetValue(2);
    // A chance of 0 gives exactly two options, so index 1 below is the last one.
    LoadExperience(0.0f);
    Gain(10.0f);
    UpgradeDataBase* picked = Shown()[1];
    picked->Upgrade();  // taken once before: the report names level 1
    Pick(picked);
    // The stage is stored from zero and reported from one, so 2 becomes "003". "02" is the level
    // just reached, and "01" is the level the upgrade had before this pick.
    EXPECT_EQ(AnalyticsNames().back(),
              "Level003:CharacterLevel02:PowerUp_" + picked->Title() + "01");
}

TEST_F(PlayerExperienceTest, AFallingTotalOnlyLowersTheLevelHandled) {
    LoadExperience();
    Gain(12.0f);
    Pick(Shown()[0]);
    testsupport::EventSpy levels(owner->OnLevelUp);
    // Falling from 12 to 3 goes back below the threshold of 10. The handled level has to follow,
    // or the climb to 11 further down would not count as a new level.
    experience->SetValue(3.0f);
    EXPECT_EQ(owner->LastLevel, 1);
    EXPECT_EQ(levels.Count(), 0u);
    EXPECT_FALSE(controller->IsShowing());
    Gain(8.0f);  // level 2 again
    EXPECT_EQ(levels.Count(), 1u);
}

// ---- the bar ----

struct BarCase {
    const char* name;
    float total;
    const char* label;
    // The share of the current level, not of the whole table; at the maximum it is 1.
    float target;
};

class ExperienceBarTest : public ExperienceFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ExperienceBarTest, ShowsTheShareOfTheLevelAndItsNumber) {
    LoadExperience();
    experience->SetValue(GetParam().total);
    EXPECT_EQ(label->Text(), GetParam().label);
    // The target is known at once, while the main fill needs time to reach it. The half second
    // below is longer than the bar's 0.4 s of easing.
    EXPECT_NEAR(bar->TargetFill(), GetParam().target, 1e-5f);
    EXPECT_NEAR(backFill->FillAmount(), GetParam().target, 1e-5f) << "the back fill shows it at once";
    RunFor(0.5f);
    EXPECT_NEAR(fill->FillAmount(), GetParam().target, 1e-5f);
}

// The share is the total less the level's start, divided by the level's length. For 17.5 that is
// (17.5 - 10) / (25 - 10) = 0.5, and for 9 it is 9 / 10. From 25 on there is no next level to
// measure against, so the bar stays full.
const BarCase c_BarCases[] = {
    {"Start", 0.0f, "LEVEL 1", 0.0f},
    {"AlmostLevelTwo", 9.0f, "LEVEL 1", 0.9f},
    {"HalfwayThroughLevelTwo", 17.5f, "LEVEL 2", 0.5f},
    {"TheMaximum", 25.0f, "LEVEL MAX", 1.0f},
    {"PastTheMaximum", 400.0f, "LEVEL MAX", 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Totals, ExperienceBarTest, ::testing::ValuesIn(c_BarCases), testsupport::CaseName());

TEST_F(PlayerExperienceTest, TheBarEasesToItsShareInFourTenthsOfASecondAndRunsBackAfterALevel) {
    LoadExperience();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    Gain(8.0f);
    RunFor(0.2f);
    // Halfway through the time a steady move would stand at 0.4. The wide bounds check that the
    // bar is on its way without fixing the shape of the easing.
    EXPECT_GT(fill->FillAmount(), 0.2f);
    EXPECT_LT(fill->FillAmount(), 0.6f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
    EXPECT_FALSE(bar->FillTask.IsRunning());

    // a pause holds the game, not the bar
    Gain(5.5f);  // 13.5: level 2, 3.5 of 15
    // The new level has opened a choice, which pauses the game. The fill must still move, this
    // time downwards from 0.8 to about 0.233.
    EXPECT_TRUE(paused->Value());
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 3.5f / 15.0f);
    RunFor(0.2f);
    EXPECT_LT(fill->FillAmount(), 0.8f);
    EXPECT_GT(fill->FillAmount(), 3.5f / 15.0f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 3.5f / 15.0f);
}

}  // namespace
}  // namespace choicetest
