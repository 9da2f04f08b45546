#include <gtest/gtest.h>

#include <memory>

#include "content/Autopilot.h"
#include "content/RunRecorder.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

// The shipped game played by the autopilot, with monsters killed by hand (the test's hits stand
// in for the weapons) until a level is gained.
class LevelUpRunTest : public ContentFixture {
protected:
    void StartWithAutopilot() {
        LoadGame();
        recorder = std::make_unique<content::RunRecorder>(scene());
        autopilot = std::make_shared<content::Autopilot>(scene());
        engine.GetInput().SetProvider([pilot = autopilot](engine::InputFeed& feed) { pilot->Write(feed); });
        RunFor(3.5f);  // the run starts, the first wave comes
        ASSERT_GT(controller()->StartTime(), 0.0f);
    }
    void TearDown() override { engine.GetInput().SetProvider({}); }

    game::UpgradeController* upgrades() { return container().TryResolve<game::UpgradeController>(); }
    bool Paused() { return installed.data->game.gamePaused->Value(); }
    int RunUpgradeLevels() {
        int total = 0;
        for (const game::UpgradeDataBase* upgrade : installed.data->game.runUpgrades) total += upgrade->Level();
        return total;
    }
    // Kills one monster a frame until a choice is on screen; answers the kills it took.
    int KillUntilALevelUp() {
        int kills = 0;
        for (int frame = 0; frame < 60 * 60 && !upgrades()->IsShowing(); ++frame) {
            for (const auto& ref : spawner()->EnemiesInGame()) {
                game::EnemyBase* enemy = ref.Get();
                if (!enemy || enemy->IsDead()) continue;
                enemy->TakeDamage(enemy->Life() + 1.0f);
                ++kills;
                break;
            }
            Frames(1);
        }
        return kills;
    }

    std::unique_ptr<content::RunRecorder> recorder;
    std::shared_ptr<content::Autopilot> autopilot;
};

TEST_F(LevelUpRunTest, ALevelUpPausesTheGameTheAutopilotPicksAndTheRunGoesOn) {
    StartWithAutopilot();
    const int kills = KillUntilALevelUp();
    ASSERT_TRUE(upgrades()->IsShowing()) << "no level gained after " << kills << " kills";
    EXPECT_TRUE(Paused());
    EXPECT_EQ(RunUpgradeLevels(), 0);

    // the game stands still under the cards
    const float scheduleClock = spawner()->GameTime();
    Frames(10);
    EXPECT_FLOAT_EQ(spawner()->GameTime(), scheduleClock);
    EXPECT_TRUE(upgrades()->IsShowing()) << "the autopilot reads the cards first";

    RunFor(content::Autopilot::c_ReadTime + 0.2f);
    EXPECT_FALSE(upgrades()->IsShowing());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(autopilot->CardsPicked(), 1);
    EXPECT_EQ(RunUpgradeLevels(), 1) << "the tapped card's upgrade rose one level";

    RunFor(1.0f);
    EXPECT_GT(spawner()->GameTime(), scheduleClock + 0.9f) << "the run goes on";
    EXPECT_FALSE(life()->IsDead());

    const content::RunSummary summary = recorder->Summary();
    EXPECT_GE(summary.level, 2);
    EXPECT_EQ(summary.kills + summary.fireKills, kills);
    EXPECT_GT(summary.damage, 0.0f);
    const std::string line = summary.ToLine();
    EXPECT_NE(line.find(" level=" + std::to_string(summary.level) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(" damage="), std::string::npos) << line;
}

TEST_F(LevelUpRunTest, TheNextRunStartsAtLevelOneWithNoRunUpgrade) {
    StartWithAutopilot();
    KillUntilALevelUp();
    RunFor(1.0f);
    ASSERT_EQ(RunUpgradeLevels(), 1);
    ASSERT_GT(installed.data->game.playerExperience->Value(), 0.0f);

    engine.GetInput().SetProvider({});
    engine.ReloadActiveScene();
    Frames(2);
    EXPECT_FLOAT_EQ(installed.data->game.playerExperience->Value(), 0.0f);
    EXPECT_EQ(RunUpgradeLevels(), 0);
    auto bars = scene().FindComponents<game::UIPlayerExperience>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->m_LevelLabel->Text(), "LEVEL 1");
    EXPECT_EQ(content::RunRecorder(scene()).Summary().level, 1);
}

TEST(RunSummaryTest, TheLineKeepsItsFieldsAndEndsWithTheLevelAndTheDamage) {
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
    EXPECT_EQ(summary.ToLine(), "stage=1 result=victory time=165.25s waves=12 kills=250 fire_kills=40 coins=310 "
                                "enemies=3 patches=1 level=14 damage=12346");
}

}  // namespace
}  // namespace contenttest
