/*
 * Runs a building in a loaded scene and checks when putting out its fires counts as a rescue and
 * what follows from it. LoadBuilding wires the choice screen, the upgrade controller, the fires
 * and the civilians; each test then damages fires directly and advances time. Rescues are recorded
 * by a handler on OnRescued, while the choice is observed through the controller and the inherited
 * Shown and Pick. The last fire's damage has to raise the event within the same call; the choice
 * follows two seconds later, and the civilians leave two seconds after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/civilians/CivilianBase.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "tests/game/upgrades/ChoiceFixture.h"
#include "tests/support/CaseName.h"

namespace {

using game::CivilianBase;
using game::EnemyBuilding;
using game::EnemyBuildingFire;

// A building with its fires and civilians beside the game's choice screen and upgrade controller.
class BuildingFixture : public choicetest::ChoiceFixture {
protected:
    // Upgrades must be created before this call, since the building takes pointers to them. The
    // builder copies the arguments by value, so it does not depend on their lifetime; building,
    // controller and screen are valid only after this returns.
    void LoadBuilding(int fires, int civilians, std::vector<game::UpgradeDataBase*> upgrades) {
        engine.RegisterScene(1, "Building", [=, this](engine::Scene& scene) {
            screen = &content::ChoiceScreen::Build(scene);
            controller = &scene.CreateObject("UpgradeController").AddComponent<game::UpgradeController>();
            controller->m_GamePaused = paused;
            controller->m_UpgradeUI = screen;
            engine::GameObject& root = scene.CreateObject("Building");
            building = &root.AddComponent<EnemyBuilding>();
            building->m_UpgradeController = controller;
            building->m_CurrentStageNumber = stage;
            building->m_UpgradesAvailable = upgrades;
            building->m_TimeToShowMarker = 10.0f;
            for (int i = 0; i < fires; ++i) {
                engine::GameObject& object = scene.CreateObject("Fire" + std::to_string(i), &root.GetTransform());
                object.AddComponent<engine::SphereCollider>(0.5f);
                engine::GameObject& flamesObject = scene.CreateObject("Flames", &object.GetTransform());
                auto& flames = flamesObject.AddComponent<engine::ParticleSystem>();
                flames.SetEmissionRate(12.0f);
                flames.SetStartSize({0.4f, 1.0f});
                flames.SetGravityModifier(-0.2f);
                auto& fire = object.AddComponent<EnemyBuildingFire>();
                // With the bonus at 1, 10 life makes the numbers easy: 5 damage leaves half the
                // flames, and 100 puts the fire out in one blow.
                fire.m_MaxLife = 10.0f;
                fire.m_GamePaused = paused;
                fire.m_HPSpawnBonus = &hpBonus;
                fire.m_Fire = {&flames};
                building->m_BuildingFires.push_back(&fire);
            }
            for (int i = 0; i < civilians; ++i) {
                engine::GameObject& object = scene.CreateObject("Civilian" + std::to_string(i), &root.GetTransform());
                auto& animator = object.AddComponent<engine::Animator>("Figure");
                auto& civilian = object.AddComponent<CivilianBase>();
                civilian.m_Animator = &animator;
                object.SetActive(false);  // the building shows them
                building->m_Civilians.push_back(&civilian);
            }
        });
        engine.LoadScene(1);
        Frames(2);
        // Connected only after the scene has loaded, because building is null until the builder
        // has run. The civilians are counted inside the handler, so the sum reflects the moment of
        // the rescue.
        rescues = building->OnRescued.Connect([this](EnemyBuilding* b) {
            rescuedEvents.push_back(b);
            civiliansCountedAtRescue += b->CivilianAmount();
        });
    }

    // With no civilians this returns true for either argument, so the case without civilians
    // passes both the shown and the gone checks.
    bool AllCivilians(bool active) const {
        for (CivilianBase* civilian : building->m_Civilians)
            if (civilian->GetGameObject().ActiveSelf() != active) return false;
        return true;
    }
    // Asks for both the civilian's own flag and the animator trigger. It is called right after the
    // last blow, before another frame runs.
    bool AllCheered() const {
        for (CivilianBase* civilian : building->m_Civilians)
            if (!civilian->HasCheered() || !civilian->m_Animator->IsTriggerSet(CivilianBase::c_HappyTrigger)) return false;
        return true;
    }

    game::FloatVariable hpBonus{"GlobalHPBonus", 1.0f};
    game::IntSaveVariable* stage = &engine.Assets().Create<game::IntSaveVariable>("CurrentStageNumber");
    EnemyBuilding* building = nullptr;
    engine::Subscription rescues;
    std::vector<EnemyBuilding*> rescuedEvents;
    // Added up rather than overwritten, so a second rescue would show too: two civilians would
    // read 4.
    int civiliansCountedAtRescue = 0;
};

// Needs at least one fire, as the test takes the last one with back().
struct RescueCase {
    std::string name;
    int fires;
    int civilians;
};

class BuildingRescueTest : public BuildingFixture, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(BuildingRescueTest, TheLastFirePutOutRescuesAtOnceAndTheChoiceComesTwoSecondsLater) {
    const RescueCase& c = GetParam();
    auto& a = Upgrade("Swift");
    auto& b = Upgrade("Sturdy");
    LoadBuilding(c.fires, c.civilians, {&a, &b});
    EXPECT_TRUE(AllCivilians(true)) << "the civilians show once the building is lit";
    EXPECT_EQ(building->FiresBurning(), c.fires);

    // Stops one short of the last fire: with three fires, 0 and 1 are put out; with one, the loop
    // does nothing.
    for (int i = 0; i + 1 < c.fires; ++i) building->m_BuildingFires[i]->TakeDamage(100.0f);
    EXPECT_TRUE(rescuedEvents.empty()) << "one fire still burns";
    EXPECT_FALSE(building->IsRescued());
    EXPECT_FALSE(building->GivenReward());

    // No frame runs between this blow and the checks below, so the event, the reward flag and the
    // cheering must all happen inside TakeDamage.
    building->m_BuildingFires.back()->TakeDamage(100.0f);
    ASSERT_EQ(rescuedEvents.size(), 1u);
    EXPECT_EQ(rescuedEvents.front(), building);
    EXPECT_EQ(civiliansCountedAtRescue, c.civilians) << "counted at the rescue, not at the choice";
    EXPECT_TRUE(building->GivenReward());
    EXPECT_TRUE(AllCheered());
    EXPECT_FALSE(building->m_BuildingFires.back()->GetGameObject().ActiveSelf()) << "a fire put out leaves play";

    // 1.9 s and then 2.1 s after the rescue bracket the two-second delay.
    RunFor(1.9f);
    EXPECT_FALSE(controller->IsShowing());
    RunFor(0.2f);
    ASSERT_TRUE(controller->IsShowing());
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(AllCivilians(true));
    // Now 4.15 s after the rescue, with the choice still open: two seconds to the choice, two more
    // until the civilians leave.
    RunFor(2.05f);
    EXPECT_TRUE(AllCivilians(false)) << "they leave 2 s after the choice was asked for, picked or not";

    // The pick has to come before the names are read, since the expected event name carries the
    // chosen upgrade.
    Pick(&a);
    const std::vector<std::string> names = AnalyticsNames();
    EXPECT_NE(std::find(names.begin(), names.end(), game::AnalyticsHelper::RescuedName(1, "Swift", 0)), names.end())
        << "a rescue on the stage saved as 0 reports level 1";
    EXPECT_EQ(rescuedEvents.size(), 1u) << "rescued once";
}

// A single fire is both first and last, so the loop over the earlier fires is skipped; no
// civilians must give a count of 0.
const RescueCase c_RescueCases[] = {
    {"ThreeFiresTwoCivilians", 3, 2},
    {"OneFireOneCivilian", 1, 1},
    {"FourFiresNoCivilians", 4, 0},
};
INSTANTIATE_TEST_SUITE_P(Buildings, BuildingRescueTest, ::testing::ValuesIn(c_RescueCases), testsupport::CaseName());

// 5 of 10 life lost gives a share of 0.5, applied to every flame value set in LoadBuilding: rate
// 12 to 6, sizes 0.4 and 1.0 to 0.2 and 0.5, gravity -0.2 to -0.1.
TEST_F(BuildingFixture, AFireAtHalfLifeShowsHalfItsFlames) {
    LoadBuilding(1, 0, {});
    EnemyBuildingFire* fire = building->m_BuildingFires.front();
    engine::ParticleSystem* flames = fire->m_Fire.front();
    EXPECT_TRUE(flames->IsPlaying());
    fire->TakeDamage(5.0f);
    EXPECT_FLOAT_EQ(flames->EmissionRate(), 6.0f);
    EXPECT_FLOAT_EQ(flames->StartSize().constantMin, 0.2f);
    EXPECT_FLOAT_EQ(flames->StartSize().constantMax, 0.5f);
    EXPECT_FLOAT_EQ(flames->GravityModifier(), -0.1f);
    EXPECT_FALSE(building->IsRescued());
}

TEST_F(BuildingFixture, EveryOfferAtItsMaximumStillRescuesAndTheCiviliansLeave) {
    auto& full = Upgrade("Full", 1);
    // One step reaches the maximum of 1, which leaves the building's only offer with nothing to
    // give.
    full.Upgrade();
    LoadBuilding(2, 2, {&full});
    for (EnemyBuildingFire* fire : building->m_BuildingFires) fire->TakeDamage(100.0f);
    EXPECT_EQ(rescuedEvents.size(), 1u);
    RunFor(2.1f);
    EXPECT_FALSE(controller->IsShowing()) << "nothing to offer: no choice, the game goes on";
    EXPECT_FALSE(paused->Value());
    // 4.2 s after the rescue: the civilians' departure must not depend on a choice having opened.
    RunFor(2.1f);
    EXPECT_TRUE(AllCivilians(false));
}

TEST_F(BuildingFixture, ARescueDuringAnOpenChoiceWaitsForIt) {
    auto& a = Upgrade("Swift");
    auto& b = Upgrade("Sturdy");
    auto& c = Upgrade("Keen");
    LoadBuilding(1, 1, {&c});
    // Opens a choice of two other upgrades first, so the building's own request for the third
    // arrives at 2 s while the screen is taken.
    controller->ShowUpgrades({&a, &b});
    ASSERT_TRUE(controller->IsShowing());
    building->m_BuildingFires.front()->TakeDamage(100.0f);
    RunFor(2.1f);
    EXPECT_NE(std::find(Shown().begin(), Shown().end(), &a), Shown().end()) << "the open choice stays";
    Pick(Shown().front());
    // The waiting request must come up by itself after the pick, within 1.1 s, and offer only the
    // building's upgrade.
    RunFor(1.1f);
    ASSERT_TRUE(controller->IsShowing());
    EXPECT_EQ(Shown(), std::vector<game::UpgradeDataBase*>{&c});
}

}  // namespace
