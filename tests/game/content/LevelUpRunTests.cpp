/*
 * Checks how a run gains levels and how that is reported. The fixture loads the game with a
 * recorder and an autopilot, counts kills through the spawner's event, and kills monsters one by
 * one until the upgrade cards appear; from there the tests follow the pause, the pick, the upgrade
 * levels and the reset on the next run. Its helpers depend on that order, since the spawner and
 * the upgrade controller are looked up in the loaded scene. The plain tests at the end need no
 * engine: they fill a summary by hand and pin the exact text of its line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "content/Autopilot.h"
#include "content/RunRecorder.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

// The shipped game played by the autopilot, with monsters killed by hand beside the hose's own
// kills until a level is gained.
class LevelUpRunTest : public ContentFixture {
protected:
    // The recorder and the autopilot are built on the loaded scene, so LoadGame comes first, and
    // the recorder is in place before play is pressed so that it covers the run from its start.
    // The policy decides how the autopilot chooses among the cards.
    void StartWithAutopilot(content::Autopilot::PickPolicy policy = content::Autopilot::PickPolicy::Greedy) {
        LoadGame();
        recorder = std::make_unique<content::RunRecorder>(scene());
        autopilot = std::make_shared<content::Autopilot>(scene(), policy);
        engine.GetInput().SetProvider([pilot = autopilot](engine::InputFeed& feed) { pilot->Write(feed); });
        PressPlay();
        // WasKilled is added as 0 or 1, so a monster that leaves the game in another way raises
        // the event without being counted. This keeps the count comparable with the recorder's
        // kills.
        killed = spawner()->OnAnyEnemyDied.Connect([this](game::EnemyBase* enemy) { kills += enemy->WasKilled(); });
        RunFor(3.5f);  // the run starts, the first wave comes
        ASSERT_GT(controller()->StartTime(), 0.0f);
    }
    // The provider holds its own copy of the autopilot pointer, so resetting the member would not
    // stop it; it has to be taken off the input.
    void TearDown() override { engine.GetInput().SetProvider({}); }

    game::UpgradeController* upgrades() { return container().TryResolve<game::UpgradeController>(); }
    game::UpgradeUI* screen() { return upgrades()->m_UpgradeUI.Get(); }
    bool Paused() { return installed.data->game.gamePaused->Value(); }
    // What a level-up may offer: the passives and the weapons the game places.
    std::vector<game::UpgradeDataBase*> Offered() {
        // The passives come first and the weapons after them. Tests keep one such list and use
        // positions in it, so it must not be rebuilt between two level snapshots.
        std::vector<game::UpgradeDataBase*> offered = upgrades()->NormalUpgrades();
        offered.insert(offered.end(), upgrades()->WeaponUpgrades().begin(), upgrades()->WeaponUpgrades().end());
        return offered;
    }
    // Result i is the level of upgrade i, so two snapshots of the same list can be compared as
    // whole vectors to show that nothing else changed.
    static std::vector<int> LevelsOf(const std::vector<game::UpgradeDataBase*>& upgrades) {
        std::vector<int> levels;
        for (const game::UpgradeDataBase* upgrade : upgrades) levels.push_back(upgrade->Level());
        return levels;
    }
    // Kills one monster a frame until a choice is on screen; answers the kills it made by hand.
    int KillUntilALevelUp() {
        // The loop gives up after 3600 frames, so callers have to check IsShowing themselves. A
        // frame without a living monster makes no kill and simply waits for the spawner.
        int byHand = 0;
        for (int frame = 0; frame < 60 * 60 && !upgrades()->IsShowing(); ++frame) {
            for (const auto& ref : spawner()->EnemiesInGame()) {
                game::EnemyBase* enemy = ref.Get();
                if (!enemy || enemy->IsDead()) continue;
                // One point more than the remaining life, for example 11 against a life of 10. The
                // loop is left right after the hit, because a death may change the list being
                // walked.
                enemy->TakeDamage(enemy->Life() + 1.0f);
                ++byHand;
                break;
            }
            // Stepping a frame after each kill lets the game handle the death and open the cards
            // before another monster is hit.
            Frames(1);
        }
        return byHand;
    }

    std::unique_ptr<content::RunRecorder> recorder;
    // Shared with the input provider; the tests use this pointer to ask what was picked or to draw
    // a card directly.
    std::shared_ptr<content::Autopilot> autopilot;
    engine::Subscription killed;
    int kills = 0;  // every kill the spawner saw, the hose's and the test's
};

TEST_F(LevelUpRunTest, ALevelUpPausesTheGameTheAutopilotPicksAndTheRunGoesOn) {
    StartWithAutopilot();
    const std::vector<game::UpgradeDataBase*> offered = Offered();
    const int byHand = KillUntilALevelUp();
    ASSERT_TRUE(upgrades()->IsShowing()) << "no level gained after " << byHand << " kills by hand";
    EXPECT_TRUE(Paused());
    // Taken while the cards are up and before the pick, so the comparison further down isolates
    // the one upgrade the pick raises.
    const std::vector<int> before = LevelsOf(offered);
    // nothing was taken yet: the passives at 0, the hose at the level the run's start granted
    EXPECT_EQ(installed.data->game.weapons.waterHose->Level(), 1);
    for (const game::UpgradeDataBase* passive : upgrades()->NormalUpgrades()) EXPECT_EQ(passive->Level(), 0) << passive->Name();

    std::vector<game::UpgradeDataBase*> shown;
    // The upgrades are noted now, in screen order, because after the pick the screen is closed and
    // the recorder's entry still has to be compared with what it showed.
    for (const game::UpgradeItemUI* card : screen()->CardsInScreenOrder()) shown.push_back(card->Data());
    game::UpgradeDataBase* picked = nullptr;
    // The lambda writes to picked by reference, so picked is declared first and outlives the
    // connection object.
    engine::Subscription pick = screen()->OnUpgradedSelected.Connect([&](game::UpgradeDataBase* upgrade) { picked = upgrade; });

    // the game stands still under the cards
    const float scheduleClock = spawner()->GameTime();
    // Ten frames are about a sixth of a second, which must stay below the autopilot's reading
    // time.
    Frames(10);
    EXPECT_FLOAT_EQ(spawner()->GameTime(), scheduleClock);
    EXPECT_TRUE(upgrades()->IsShowing()) << "the autopilot reads the cards first";

    // The 0.2 s on top of the reading time gives the tap and the closing of the screen some frames
    // to happen.
    RunFor(content::Autopilot::c_ReadTime + 0.2f);
    EXPECT_FALSE(upgrades()->IsShowing());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(autopilot->CardsPicked(), 1);
    ASSERT_NE(picked, nullptr);
    EXPECT_NE(std::find(shown.begin(), shown.end(), picked), shown.end()) << "a card on screen was tapped";
    // An offer need not contain the hose, so the preference for weapons is checked only when it
    // was among the cards.
    const bool hoseShown = std::find(shown.begin(), shown.end(), installed.data->game.weapons.waterHose) != shown.end();
    if (hoseShown) {
        EXPECT_EQ(picked, installed.data->game.weapons.waterHose) << "a weapon before a bonus";
    }
    // the tapped card's upgrade rose one level, and nothing else did
    std::vector<int> expected = before;
    const auto at = std::find(offered.begin(), offered.end(), picked);
    ASSERT_NE(at, offered.end());
    // The position in offered is also the position in the snapshot. If the levels were 0, 0, 1 and
    // the second upgrade was picked, the expected levels are 0, 1, 1.
    ++expected[static_cast<size_t>(at - offered.begin())];
    EXPECT_EQ(LevelsOf(offered), expected);

    RunFor(1.0f);
    // One second was played, and 0.9 leaves slack for frames around the resume.
    EXPECT_GT(spawner()->GameTime(), scheduleClock + 0.9f) << "the run goes on";
    EXPECT_FALSE(life()->IsDead());

    const content::RunSummary summary = recorder->Summary();
    EXPECT_GE(summary.level, 2);
    // The summary splits kills into two fields, while the test's counter takes both kinds, so
    // their sum has to match it.
    EXPECT_EQ(summary.kills + summary.fireKills, kills);
    EXPECT_GE(kills, byHand);
    EXPECT_GT(summary.damage, 0.0f);
    const std::string line = summary.ToLine();
    // The spaces on both sides tie the search to the whole field: level=2 does not match level=20.
    EXPECT_NE(line.find(" level=" + std::to_string(summary.level) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(" damage="), std::string::npos) << line;

    // the level's time and the choice are on record: what was shown, in its order, and the pick
    ASSERT_FALSE(summary.levelUpTimes.empty());
    EXPECT_GT(summary.levelUpTimes.front(), 0.0f);
    ASSERT_EQ(summary.choices.size(), 1u);
    std::vector<std::string> shownNames;
    for (const game::UpgradeDataBase* upgrade : shown) shownNames.push_back(upgrade->Name());
    // Comparing the vectors checks the order of the names as well as the names.
    EXPECT_EQ(summary.choices[0].offered, shownNames);
    EXPECT_EQ(summary.choices[0].picked, picked->Name());
    EXPECT_GE(summary.choices[0].time, summary.levelUpTimes.front());
}

// Random picks take every card shown alike, whatever it is, so pick rates judge the cards alone.
TEST_F(LevelUpRunTest, TheRandomPolicyTakesEveryCardShownAlike) {
    StartWithAutopilot(content::Autopilot::PickPolicy::Random);
    KillUntilALevelUp();
    ASSERT_TRUE(upgrades()->IsShowing());
    const std::vector<game::UpgradeItemUI*> cards = screen()->CardsInScreenOrder();
    ASSERT_GE(cards.size(), 2u);
    std::map<game::UpgradeItemUI*, int> taken;
    constexpr int c_Draws = 600;
    // ChooseCard is called directly and no frame is stepped, so the same cards stay on screen for
    // all draws and none of them is tapped.
    for (int draw = 0; draw < c_Draws; ++draw) ++taken[autopilot->ChooseCard()];
    // With three cards the even share is 200, and each card must be taken more than 160 and fewer
    // than 240 times. Chance alone spreads such a count by about 11.5, so the band is wide enough
    // for fair draws.
    const double even = static_cast<double>(c_Draws) / static_cast<double>(cards.size());
    for (game::UpgradeItemUI* card : cards) {
        EXPECT_GT(taken[card], even * 0.8) << card->Data()->Name();
        EXPECT_LT(taken[card], even * 1.2) << card->Data()->Name();
    }
    // The lookups above add an entry for a card that was not drawn, so the map can only be larger
    // than the list if something outside the screen was chosen.
    EXPECT_EQ(taken.size(), cards.size()) << "only cards on screen are taken";
}

TEST_F(LevelUpRunTest, TheNextRunStartsAtLevelOneWithEveryRunUpgradeAtZeroAndTheBoughtOnesKept) {
    StartWithAutopilot();
    KillUntilALevelUp();
    RunFor(1.0f);
    // One second was enough for the autopilot to read and tap, and the run did not reach a second
    // choice in it.
    ASSERT_EQ(autopilot->CardsPicked(), 1);
    ASSERT_GT(installed.data->game.playerExperience->Value(), 0.0f);
    // every upgrade of a run one level up, the weapons not offered yet among them, and one bought
    const game::GameData& data = installed.data->game;
    for (game::UpgradeDataBase* upgrade : data.temporaryUpgrades)
        if (!upgrade->IsAtMaxLevel()) upgrade->Upgrade();
    data.damage.permanent->Upgrade();
    // Taken after the purchase, so the comparison after the reload expects the raised level and
    // not the one before it.
    const std::vector<int> bought = LevelsOf(data.permanentUpgrades);
    ASSERT_EQ(data.damage.permanent->Level(), 1);

    // The autopilot was built on the scene that is about to be replaced, so it must be off the
    // input before the reload.
    engine.GetInput().SetProvider({});
    engine.ReloadActiveScene();
    Frames(2);
    EXPECT_FLOAT_EQ(data.playerExperience->Value(), 0.0f);
    // The parentheses build one zero for each temporary upgrade. The hose is among them and must
    // be back at 0 until the new run grants it.
    EXPECT_EQ(LevelsOf(data.temporaryUpgrades), std::vector<int>(data.temporaryUpgrades.size(), 0));
    EXPECT_EQ(LevelsOf(data.permanentUpgrades), bought) << "a bought level stays bought";
    // the HUD waits hidden under the menu
    auto bars = scene().FindComponents<game::UIPlayerExperience>(true);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->m_LevelLabel->Text(), "LEVEL 1");
    // The fixture's recorder was built on the earlier scene, so a new one reads the level of the
    // reloaded scene.
    EXPECT_EQ(content::RunRecorder(scene()).Summary().level, 1);

    // the new run grants its hose afresh
    PressPlay();
    RunFor(1.5f);
    ASSERT_GT(controller()->StartTime(), 0.0f);
    EXPECT_EQ(data.weapons.waterHose->Level(), 1);
    for (const game::UpgradeDataBase* upgrade : data.temporaryUpgrades) {
        if (upgrade != data.weapons.waterHose) {
            EXPECT_EQ(upgrade->Level(), 0) << upgrade->Name();
        }
    }
}

TEST(RunSummaryTest, TheLineKeepsItsFieldsAndEndsWithTheLevelTheDamageAndTheRescues) {
    // The stage is left unset and prints as 1. Damage is rounded to a whole number, 12345.6 to
    // 12346, the time keeps two decimals, and without weapons the last field ends at its equals
    // sign.
    content::RunSummary summary;
    summary.result = content::RunSummary::Result::Victory;
    summary.runTime = 165.25f;
    summary.waves = 12;
    summary.kills = 250;
    summary.fireKills = 40;
    summary.coinsGained = 310;
    summary.enemiesInGame = 3;
    summary.firePatches = 1;
    summary.level = 14;
    summary.damage = 12345.6f;
    summary.rescued = 5;
    summary.buildingsRescued = 1;
    summary.buildings = 2;
    EXPECT_EQ(summary.ToLine(), "stage=1 result=victory time=165.25s waves=12 kills=250 fire_kills=40 coins=310 "
                                "enemies=3 patches=1 level=14 damage=12346 rescued=5 buildings=1/2 weapons=");
}

TEST(RunSummaryTest, TheLineEndsWithEachWeaponsLevelAndDamage) {
    content::RunSummary summary;
    summary.level = 9;
    summary.damage = 5950.0f;
    // Name, level and damage reach the line, each damage rounded by itself: 5120.4 becomes 5120
    // and 829.6 becomes 830. The fourth number of an entry is not printed.
    summary.weapons = {{"hose", 4, 5120.4f, 80}, {"sprinkler", 2, 829.6f, 11}};
    EXPECT_EQ(summary.ToLine(), "stage=1 result=unfinished time=0.00s waves=0 kills=0 fire_kills=0 coins=0 enemies=0 "
                                "patches=0 level=9 damage=5950 rescued=0 buildings=0/0 weapons=hose:4/5120,sprinkler:2/830");
}

TEST(RunSummaryTest, WeaponsAreNamedShortAndAnUnknownOneKeepsItsName) {
    EXPECT_EQ(content::RunSummary::WeaponName("UpgradeWeaponWaterHose"), "hose");
    EXPECT_EQ(content::RunSummary::WeaponName("UpgradeWeaponNitrogenBomb"), "bomb");
    EXPECT_EQ(content::RunSummary::WeaponName("UpgradeWeaponTsunami"), "wave");
    EXPECT_EQ(content::RunSummary::WeaponName("UpgradeWeaponOceanFairy"), "fairy");
    EXPECT_EQ(content::RunSummary::WeaponName("UpgradeWeaponBubble"), "shield");
    // A name without a short form comes back unchanged, so a new weapon still shows up in the
    // line.
    EXPECT_EQ(content::RunSummary::WeaponName("SomethingNew"), "SomethingNew");
}

}  // namespace
}  // namespace contenttest
