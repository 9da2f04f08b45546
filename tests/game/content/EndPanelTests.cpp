/*
 * Plays short runs to their end and compares what the end panel shows with what was counted during
 * the run. A test starts the run, causes damage or a rescue, ends the run through the controller
 * and waits for the panel; only then are labels, statistics and layout read. The expected numbers
 * come from the weapon tally and the buildings themselves, so the tests don't depend on fixed game
 * balance. The replay name and the interface scale are set before the run starts, as the panel is
 * to be built and filled with them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/RunStatisticsKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/RunStatistics.h"
#include "game/data/GameAssetNames.h"
#include "game/data/StringVariable.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/RunStatisticsView.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/weapons/WeaponDamageTally.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/SoundWatch.h"

namespace contenttest {
namespace {

// The end panels of a played run: the statistics, the civilians rescued and the replay's name
// reach them from the parts of the game that count them.
class EndPanelTest : public ContentFixture {
protected:
    game::EndScreen& End() { return *scene().FindComponents<game::EndScreen>(true).front(); }
    content::RunStatisticsKeeper& Keeper() { return *scene().FindComponents<content::RunStatisticsKeeper>(true).front(); }
    game::WeaponDamageTally& Tally() { return *container().TryResolve<game::WeaponDamageTally>(); }
    std::vector<game::EnemyBuilding*> Buildings() { return scene().FindComponents<game::EnemyBuilding>(true); }

    // Gives every fire of the building one hit far larger than a fire is meant to survive, with no
    // frame in between. Empty entries in the list are skipped. A second call on the same building
    // is allowed and is used to show that a rescue isn't repeated.
    static void PutOut(game::EnemyBuilding& building) {
        for (game::EnemyBuildingFire* fire : building.m_BuildingFires)
            if (fire) fire->TakeDamage(1.0e9f);
    }
    // The panel comes up some time after EndGame, so the wait has to outlast that delay. The
    // ASSERT leaves only this helper: after a failure the calling test still goes on with its own
    // checks.
    void EndTheRun(bool success) {
        controller()->EndGame(success);
        RunFor(2.1f);
        ASSERT_TRUE(End().IsShowing());
    }
    // Turns the view into "caption=value" strings that can be compared as a whole. Captions and
    // values are parallel lists, so one index serves both. A row counts as shown when its
    // caption's object is active; the others are left out, which lets a test check that a row is
    // absent.
    static std::vector<std::string> Shown(const game::RunStatisticsView& view) {
        std::vector<std::string> rows;
        for (size_t i = 0; i < view.m_Captions.size(); ++i) {
            const engine::TextLabel* caption = view.m_Captions[i].Get();
            if (caption && caption->GetGameObject().ActiveSelf())
                rows.push_back(caption->Text() + "=" + view.m_Values[i].Get()->Text());
        }
        return rows;
    }
    // Compares the entire row, including the leading spaces of an indented weapon row.
    static bool Has(const std::vector<std::string>& rows, const std::string& row) {
        for (const std::string& shown : rows)
            if (shown == row) return true;
        return false;
    }
};

TEST_F(EndPanelTest, EachWeaponsDamageComesFromTheTallyUnderItsTitleOnThePanelAndInTheRunsFile) {
    StartRun();
    RunFor(12.0f);
    ASSERT_FALSE(Tally().Entries().empty()) << "the hose hit nothing in 12 s";
    EndTheRun(false);

    const game::RunStatistics& statistics = Keeper().Statistics();
    double sum = 0.0;
    for (const game::WeaponDamageTally::Entry& entry : Tally().Entries()) {
        const std::string& title = entry.source->Title();
        ASSERT_EQ(statistics.damageByWeapon.count(title), 1u) << title;
        // The tally adds up in double and the statistics keep float, so the tally's sum is
        // narrowed before the two are compared.
        EXPECT_FLOAT_EQ(statistics.damageByWeapon.at(title), static_cast<float>(entry.damage)) << title;
        sum += entry.damage;
    }
    EXPECT_EQ(statistics.damageByWeapon.count(game::RunStatistics::c_OtherSource), 0u) << "every hit had its weapon";
    // The total is compared with a margin, because each weapon's share was rounded to float before
    // it was added up.
    EXPECT_NEAR(statistics.TotalDamage(), sum, 0.5);

    const game::EndScreenInfo& panel = *End().m_GameOverScreen.Get();
    ASSERT_NE(panel.m_RunStatistics.Get(), nullptr);
    const std::vector<std::string> rows = Shown(*panel.m_RunStatistics.Get());
    const game::UpgradeDataBase* first = Tally().Entries().front().source;
    // The row is indented by two spaces and its number is cut, not rounded: damage of 123.9 is
    // expected as 123.
    const std::string hoseRow =
        "  " + first->Title() + "=" + std::to_string(static_cast<int>(statistics.damageByWeapon.at(first->Title())));
    EXPECT_TRUE(Has(rows, hoseRow)) << hoseRow;
    EXPECT_FALSE(Has(rows, "  " + std::string(game::RunStatistics::c_OtherSource) + "=0"));

    // Reads the first line of the statistics file in the save directory and looks for the weapon's
    // title as a quoted key followed by a colon.
    std::ifstream in(save.Path() / game::RunStatistics::c_FileName);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"" + first->Title() + "\":"), std::string::npos) << line;
}

TEST_F(EndPanelTest, AHitOfNoWeaponIsShownAsOther) {
    StartRun();
    RunFor(4.0f);
    std::vector<game::EnemyBase*> enemies;
    // An entry may refer to an enemy that is gone or to one already dead; neither has life left to
    // lose, so both are passed over.
    for (const auto& ref : spawner()->EnemiesInGame())
        if (ref.Get() && !ref.Get()->IsDead()) enemies.push_back(ref.Get());
    ASSERT_FALSE(enemies.empty());
    const float before = enemies.front()->Life();
    game::WeaponDamageTally::Hit(&Tally(), nullptr, enemies.front(), 3.0f);
    // The expected damage is the life the enemy really lost, measured right around the hit with no
    // frame between, not the 3.0 asked for.
    const float lost = before - enemies.front()->Life();
    EndTheRun(false);
    const game::RunStatistics& statistics = Keeper().Statistics();
    ASSERT_EQ(statistics.damageByWeapon.count(game::RunStatistics::c_OtherSource), 1u);
    EXPECT_FLOAT_EQ(statistics.damageByWeapon.at(game::RunStatistics::c_OtherSource), lost);
}

TEST_F(EndPanelTest, TheCiviliansOfEachRescuedBuildingReachTheEndPanelAndTheStatistics) {
    StartRun();
    const std::vector<game::EnemyBuilding*> buildings = Buildings();
    ASSERT_FALSE(buildings.empty());
    game::EnemyBuilding& building = *buildings.front();
    ASSERT_GT(building.CivilianAmount(), 0);
    PutOut(building);
    ASSERT_TRUE(building.IsRescued());
    Frames(1);
    EndTheRun(true);
    EXPECT_EQ(End().RescuedCivilians(), building.CivilianAmount());
    EXPECT_EQ(Keeper().Statistics().rescued, building.CivilianAmount());
    const game::EndScreenInfo& panel = *End().m_VictoryScreen.Get();
    EXPECT_EQ(panel.m_TotalRescuedCiviliansNumber.Get()->Text(), std::to_string(building.CivilianAmount()));

    // after the end nothing more is counted
    if (buildings.size() > 1) PutOut(*buildings[1]);
    EXPECT_EQ(End().RescuedCivilians(), building.CivilianAmount());
    EXPECT_EQ(Keeper().Statistics().rescued, building.CivilianAmount());
}

// One row of the table below: whether a replay name is set before the run, and the line the panel
// must then show.
struct ReplayCase {
    const char* name;
    const char* fileName;  // nullptr: no replay variable at all
    const char* shown;     // nullptr: the line is hidden
};

class EndPanelReplayTest : public EndPanelTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(EndPanelReplayTest, TheReplayFileIsNamedAtTheBottomOnlyWhenTheRunIsRecorded) {
    const ReplayCase& c = GetParam();
    // The variable must exist before StartRun so that the run and its panel find it. With a null
    // fileName it isn't created at all, as in a game without a recorder.
    if (c.fileName)
        engine.Assets().Create<game::StringVariable>(game::GameAssetNames::c_ReplayFileName).SetValue(c.fileName);
    StartRun();
    EndTheRun(false);
    const engine::TextLabel* replay = End().m_GameOverScreen->m_ReplayFileName.Get();
    ASSERT_NE(replay, nullptr);
    // The label object is there in every case; a hidden line is one whose object is inactive.
    EXPECT_EQ(replay->GetGameObject().ActiveSelf(), c.shown != nullptr);
    if (c.shown) {
        EXPECT_EQ(replay->Text(), c.shown);
    }
}

const ReplayCase c_ReplayCases[] = {
    {"Recorded", "run-20261224-120000-001.replay", "Replay: run-20261224-120000-001.replay"},
    {"EmptyName", "", nullptr},
    {"NoRecorder", nullptr, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Replay, EndPanelReplayTest, ::testing::ValuesIn(c_ReplayCases), testsupport::CaseName());

struct ScaleCase {
    const char* name;
    float scale;
    bool victory;
};

class EndPanelScaleTest : public EndPanelTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // The interface scale is static and would outlive the test, so it goes back to 1 for the tests
    // that follow.
    void TearDown() override { engine::Canvas::SetInterfaceScale(1.0f); }

    // Searches depth first and looks at a child's own name before going into its children, so the
    // first match in that order wins. The starting transform itself isn't compared. The result is
    // null when no name matches.
    static const engine::RectTransform* Part(const engine::Transform& under, std::string_view name) {
        for (const engine::Transform* child : under.Children()) {
            if (child->GetGameObject().Name() == name) return child->GetGameObject().GetComponent<engine::RectTransform>();
            if (const engine::RectTransform* found = Part(*child, name)) return found;
        }
        return nullptr;
    }
    // Each edge may stick out by half a unit, which keeps rounding in the layout from failing the
    // test.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
               inner.max.y <= outer.max.y + 0.5f;
    }
    // Parts that touch, or overlap by up to half a unit, don't count as covering each other. If a
    // ends at 100 and b starts at 99.6, the test is 99.6 < 99.5, so there is no overlap on that
    // axis; b starting at 99 would overlap. Both axes must overlap for the result to be true.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
    }
};

TEST_P(EndPanelScaleTest, TheCardFitsTheScreenAndNoPartCoversAnother) {
    const ScaleCase& c = GetParam();
    // Set before the run starts, so the whole interface is laid out at this scale.
    engine::Canvas::SetInterfaceScale(c.scale);
    engine.Assets().Create<game::StringVariable>(game::GameAssetNames::c_ReplayFileName).SetValue("run-20261224-120000-001.replay");
    StartRun();
    RunFor(6.0f);
    EndTheRun(c.victory);
    RunFor(1.0f);  // the card's animation is through
    const engine::Transform& panel = (c.victory ? End().m_VictoryScreen : End().m_GameOverScreen)->GetGameObject().GetTransform();
    const engine::Rect screen{{0.0f, 0.0f}, engine::Canvas::ReferenceSize()};
    const engine::RectTransform* card = Part(panel, "Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Inside(card->CanvasRect(), screen));

    // These are object names looked up below the card, so renaming a part in the panel's layout
    // means changing it here too.
    const char* parts[] = {"Heading", "Tagline", "Stats", "RunStatistics", "NextStage", "Again", "KeysHint", "Replay"};
    std::vector<engine::Rect> rects;
    for (const char* name : parts) {
        const engine::RectTransform* part = Part(card->GetTransform(), name);
        ASSERT_NE(part, nullptr) << name;
        rects.push_back(part->CanvasRect());
        EXPECT_TRUE(Inside(rects.back(), card->CanvasRect())) << name << " leaves the card";
    }
    // Starting j at i + 1 compares each pair once and no part with itself: 28 pairs for the 8
    // parts.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " covers " << parts[j];
}

// The largest scale is run on both panels; the smallest and the normal one each take a single
// panel.
const ScaleCase c_ScaleCases[] = {
    {"Smallest80Victory", 0.8f, true},
    {"Normal100Defeat", 1.0f, false},
    {"Largest130Victory", 1.3f, true},
    {"Largest130Defeat", 1.3f, false},
};
INSTANTIATE_TEST_SUITE_P(Scales, EndPanelScaleTest, ::testing::ValuesIn(c_ScaleCases), testsupport::CaseName());

TEST_F(EndPanelTest, ARescuedBuildingPlaysTheRescueSoundOnce) {
    StartRun();
    testsupport::SoundWatch rescue(game::GameSound::Rescue);
    EXPECT_EQ(rescue.Playing(), 0u);
    game::EnemyBuilding& building = *Buildings().front();
    PutOut(building);
    EXPECT_EQ(rescue.Playing(), 1u);
    // The fires are hit again although they are out. No frame runs between the checks, so the
    // first sound can't have ended meanwhile, and a second rescue would show as 2.
    PutOut(building);
    EXPECT_EQ(rescue.Playing(), 1u) << "a building is rescued once";
}

}  // namespace
}  // namespace contenttest
