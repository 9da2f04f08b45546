/*
 * Plays the whole loop around a run: menu, shop, purchase, play, end screen and the reload into
 * the same or the next stage. The tests call what the buttons and keys lead to, let the animations
 * pass and then read phases, labels, the wallet, the saved settings and the analytics events.
 * Wallet, upgrade levels and stage number live outside the scene, which is why a purchase or a
 * stage step can be followed across a reload, and why tests set their coins before they check a
 * price. The last tests cover menu buttons made from registered screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/MenuPilot.h"
#include "content/ui/MenuScreen.h"
#include "content/ui/PauseScreen.h"
#include "content/ui/UiBuilder.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "game/analytics/AnalyticsHelper.h"
#include "engine/platform/Settings.h"
#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/MenuController.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"

namespace contenttest {
namespace {

using game::Currency;
using game::MenuController;
using Phase = MenuController::Phase;
using Coins = game::Wallet<Currency>;

// The game scene's menu, shop and end screen, played as their buttons are.
class GameLoopTest : public ContentFixture {
protected:
    void SetUp() override {
        // Goes in before the game is loaded, so that events are recorded from the start and
        // DesignEvents finds the service type it casts to.
        engine::PlatformServices::SetAnalytics(std::make_unique<engine::LocalAnalyticsService>(""));
        LoadGame();
        Frames(2);  // the shop's rows are made a frame after the start
    }

    game::UIPermanentUpgradesMenu& Shop() { return *scene().FindComponents<game::UIPermanentUpgradesMenu>().front(); }
    game::EndScreen& End() { return *scene().FindComponents<game::EndScreen>().front(); }
    // Finds the row by the identity of its upgrade, not by a name. As it returns a reference it
    // can't report a miss as null: it records a failure and hands back the first row so that the
    // test can finish.
    game::UIPermanentUpgradeItem& Row(game::UpgradeDataBase* upgrade) {
        for (const auto& row : Shop().Items())
            if (row.Get()->Upgrade() == upgrade) return *row.Get();
        ADD_FAILURE() << "no row for " << upgrade->Name();
        return *Shop().Items().front().Get();
    }
    game::UpgradeDataPermanentPassive& Damage() { return *installed.data->game.damage.permanent; }
    game::UpgradeDataPermanentPassive& Movement() { return *installed.data->game.movement.permanent; }
    // The wallet is reached through static calls, and its balance is changed by adding and
    // removing. Taking out all it holds first makes the result exactly the given amount, whatever
    // was there before.
    static void SetCoins(float coins) {
        Coins::RemoveCurrency(Currency::COIN, Coins::GetCurrency(Currency::COIN));
        Coins::AddCurrency(Currency::COIN, coins);
    }
    static std::string Text(const engine::Ref<engine::TextLabel>& label) { return label.Get()->Text(); }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        // The cast is to a reference, so another service in place would throw here instead of
        // giving an empty list.
        auto& service = dynamic_cast<engine::LocalAnalyticsService&>(engine::PlatformServices::Analytics());
        for (const auto& event : service.Events())
            if (event.kind == engine::AnalyticsEventKind::Design) names.push_back(event.name);
        return names;
    }
    // Expects the menu to be open. The 1.1 s lets the start phase pass, so that the run is being
    // played when it ends; the 2.1 s outlasts the delay before the end panel.
    void EndTheRun(bool success) {
        PressPlay();
        RunFor(1.1f);
        controller()->EndGame(success);
        RunFor(2.1f);
    }
};

TEST_F(GameLoopTest, TheSceneOpensOnThePausedMenuWithTheShopHiddenAndEveryShopUpgradeInARow) {
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Menu);
    EXPECT_TRUE(menu()->m_MainMenuContainer->ActiveSelf());
    EXPECT_FALSE(menu()->m_UpgradeMenuContainer->ActiveSelf());
    EXPECT_TRUE(controller()->m_GamePaused->Value());
    // The sizes are asserted first, because the loop uses the shop's index on the other list.
    ASSERT_EQ(Shop().Items().size(), installed.data->game.permanentUpgrades.size());
    for (size_t i = 0; i < Shop().Items().size(); ++i)
        EXPECT_EQ(Shop().Items()[i].Get()->Upgrade(), installed.data->game.permanentUpgrades[i]) << "rows in display order";
}

TEST_F(GameLoopTest, TheShopOpensAndClosesWithItsButtonsAndEscapeAndTheMenuComesBackOnceItsHideIsThrough) {
    menu()->OpenUpgradeMenu();
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Shop);
    EXPECT_TRUE(menu()->m_UpgradeMenuContainer->ActiveSelf());
    RunFor(0.6f);
    EXPECT_FALSE(menu()->m_MainMenuContainer->ActiveSelf()) << "hidden after its hide animation";

    engine.GetInput().Feed().PressKey(engine::Key::Escape);
    Frames(1);
    engine.GetInput().Feed().ReleaseKey(engine::Key::Escape);
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Menu);
    // The phase changes with the key, while the menu's container is checked one frame later.
    Frames(1);
    EXPECT_TRUE(menu()->m_MainMenuContainer->ActiveSelf());
    RunFor(1.1f);
    EXPECT_FALSE(menu()->m_UpgradeMenuContainer->ActiveSelf());

    // back to the shop before the menu's hide is through: the menu waits for it, then stays hidden
    menu()->OpenUpgradeMenu();
    RunFor(0.2f);
    // Both calls come with no frame between them, 0.2 s into the menu's hide, so the request to
    // close the shop is overtaken by the one to open it again.
    menu()->OpenMainMenu();
    menu()->OpenUpgradeMenu();
    // Longer than the 1.1 s after which the shop was found closed above, so a hide left over from
    // the first request would have shown its effect by now.
    RunFor(1.2f);
    EXPECT_TRUE(menu()->m_UpgradeMenuContainer->ActiveSelf()) << "the earlier hide of the shop must not close it now";
    EXPECT_FALSE(menu()->m_MainMenuContainer->ActiveSelf());
}

TEST_F(GameLoopTest, EnterPlaysAndASecondPlayChangesNothing) {
    engine.GetInput().Feed().PressKey(engine::Key::Enter);
    Frames(1);
    engine.GetInput().Feed().ReleaseKey(engine::Key::Enter);
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Starting);
    // Called while the phase is already Starting. If it started a second run, the attempts counted
    // below would be 2.
    menu()->StartGame();
    RunFor(1.1f);
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Playing);
    EXPECT_FALSE(menu()->m_MainMenuContainer->ActiveSelf());
    EXPECT_EQ(installed.data->game.totalAttempts->Value(), 1) << "one run started";
}

// One tap on the buy button. With relativeToPrice the coins are an offset to the price, so -1
// means one coin less than the level costs, whatever the price is.
struct PurchaseCase {
    const char* name;
    float coins;           // in the wallet at the tap, beside the price when relative
    bool relativeToPrice;
    int levelBefore;  // of the damage upgrade
    bool buys;
};

class ShopPurchaseTest : public GameLoopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, ABuyTapTakesThePriceAndRaisesTheSavedLevelOnlyWhenTheWalletCanPay) {
    const PurchaseCase& c = GetParam();
    // Levels are raised directly on the upgrade, so they cost nothing and don't pass through the
    // row.
    for (int i = 0; i < c.levelBefore; ++i) Damage().Upgrade();
    menu()->OpenUpgradeMenu();
    Frames(1);
    game::UIPermanentUpgradeItem& row = Row(&Damage());
    // The row is set up again because the levels were raised behind its back.
    row.Setup(&Damage());
    const bool atMax = Damage().IsAtMaxLevel();
    // At the maximum there is no next bonus to ask for a price, so 0 stands in; that case gives
    // its coins as a plain amount.
    const float price = atMax ? 0.0f : Damage().NextBonus().Cost();
    SetCoins(c.relativeToPrice ? price + c.coins : c.coins);
    const float before = Coins::GetCurrency(Currency::COIN);
    const size_t eventsBefore = DesignEvents().size();

    row.m_BuyButton.Get()->Press();
    EXPECT_EQ(Damage().Level(), c.levelBefore + (c.buys ? 1 : 0));
    // With the exact price in the wallet the expected rest is 0; a refused purchase must leave the
    // balance as it was.
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), c.buys ? before - price : before);
    EXPECT_EQ(DesignEvents().size(), eventsBefore + (c.buys ? 2u : 0u)) << "each purchase is reported, nothing else";
    // the saved level is on disk, not only in memory
    engine::Settings stored(engine.Config().saveDirectory);
    // Reads through a second Settings object opened on the save directory, so the value comes from
    // the file. The fallback of 0 agrees with the refused purchases at level 0, where no level has
    // to be stored.
    EXPECT_EQ(stored.GetInt(Damage().Name(), 0), Damage().Level());
    // a purchase writes the wallet at once (the coins given above, without one, wait for the frame's end)
    if (c.buys) {
        EXPECT_FLOAT_EQ(stored.GetFloat(Coins::SaveKey(Currency::COIN), 0.0f), Coins::GetCurrency(Currency::COIN));
    }
    EXPECT_EQ(row.m_BuyButton.Get()->Interactable(), row.CanBuy());
}

// The cases lie on both sides of the limit: the exact price buys, a hundredth less doesn't. The
// last one has plenty of coins and is stopped by the level alone, as 5 is the highest.
const PurchaseCase c_Purchases[] = {
    {"ExactlyThePriceBuysAndLeavesNothing", 0.0f, true, 0, true},
    {"PlentyBuys", 100000.0f, false, 2, true},
    {"OneCoinShortBuysNothing", -1.0f, true, 0, false},
    {"AHundredthShortBuysNothing", -0.01f, true, 3, false},
    {"NoCoinsBuyNothing", 0.0f, false, 1, false},
    {"AtTheMaximumNothingIsBought", 100000.0f, false, 5, false},
};
INSTANTIATE_TEST_SUITE_P(Wallets, ShopPurchaseTest, ::testing::ValuesIn(c_Purchases), testsupport::CaseName());

TEST_F(GameLoopTest, ARowShowsTheNextLevelsTotalAndPriceAndAtTheMaximumSaysSo) {
    game::UIPermanentUpgradeItem& row = Row(&Damage());
    menu()->OpenUpgradeMenu();
    Frames(1);
    SetCoins(0.0f);
    EXPECT_EQ(Text(row.m_UpgradeDescription), "WATER PRESSURE");
    EXPECT_EQ(Text(row.m_LevelLabel), "LVL 0/5");
    EXPECT_EQ(Text(row.m_UpgradeValueLabel), game::UIPermanentUpgradeItem::ValueText(Damage(), Damage().NextBonus().Value()));
    EXPECT_EQ(Text(row.m_CostValueLabel), fmt::format("{}", Damage().NextBonus().Cost()));
    EXPECT_EQ(row.m_CostValueLabel.Get()->Color(), game::UIPermanentUpgradeItem::c_RefusedColor) << "beyond the wallet";
    EXPECT_FALSE(row.m_BuyButton.Get()->Interactable());
    // Exactly the price is enough to be affordable. Neither Setup nor a frame comes before the
    // next check, so the label has to follow the wallet's change by itself.
    SetCoins(Damage().NextBonus().Cost());
    EXPECT_EQ(row.m_CostValueLabel.Get()->Color(), game::UIPermanentUpgradeItem::c_AffordableColor) << "follows the wallet";

    while (!Damage().IsAtMaxLevel()) Damage().Upgrade();
    // At the maximum the row has no next level to offer, so it shows the value already reached.
    row.Setup(&Damage());
    EXPECT_EQ(Text(row.m_CostValueLabel), "MAX LEVEL");
    EXPECT_EQ(Text(row.m_UpgradeValueLabel), game::UIPermanentUpgradeItem::ValueText(Damage(), Damage().CurrentBonus().Value()));
}

TEST_F(GameLoopTest, APercentageShowsItsShareAboveOneAndAPlainValueAsItIs) {
    game::UpgradeDataPermanentPassive percent("Percent");
    // A percentage is stored as a factor and shown as what it adds to one: 1.25 gives (1.25 - 1) *
    // 100 = 25.
    percent.m_IsPercentage = true;
    percent.m_UnitSymbol = "%";
    EXPECT_EQ(game::UIPermanentUpgradeItem::ValueText(percent, 1.25f), "+25%");
    EXPECT_EQ(game::UIPermanentUpgradeItem::ValueText(percent, 1.125f), "+12.5%");
    game::UpgradeDataPermanentPassive plain("Plain");
    plain.m_UnitSymbol = " HP/s";
    // The value is shown with one decimal. 0.25 is exact in binary and lies halfway between 0.2
    // and 0.3, and the tie goes to the even digit 2.
    EXPECT_EQ(game::UIPermanentUpgradeItem::ValueText(plain, 0.25f), "+0.2 HP/s") << "a half goes to the even digit";
}

TEST_F(GameLoopTest, APurchaseIsReportedWithTheLevelBeforeItAndTheTotalOfLevelsBought) {
    // Two movement levels plus the damage level bought below make the total of 3 in the last
    // event, while the damage level before its purchase is 0.
    Movement().Upgrade();
    Movement().Upgrade();
    SetCoins(100000.0f);
    Row(&Damage()).BuyUpgrade();
    const std::vector<std::string> events = DesignEvents();
    ASSERT_GE(events.size(), 2u);
    // Counted from the end, as other events may come before them. A purchase sends the upgrade
    // event first and the one with the order second.
    EXPECT_EQ(events[events.size() - 2], game::AnalyticsHelper::UpgradePurchasedName(Damage().Title(), 0));
    EXPECT_EQ(events.back(), game::AnalyticsHelper::UpgradeByOrderName(Damage().Title(), 0, 3));
}

TEST_F(GameLoopTest, TheEndPanelCountsOnlyTheCoinsGainedDuringTheRunCutToWholeCoins) {
    SetCoins(500.0f);
    Row(&Movement()).BuyUpgrade();  // spent in the shop: no loss on the end panel
    PressPlay();
    RunFor(1.1f);
    // The balance at the end is below the 500 set at first, because of the purchase, yet 12 is
    // expected: the count must begin after the shop. The fraction is cut, as rounding 12.7 would
    // give 13.
    Coins::AddCurrency(Currency::COIN, 12.7f);
    controller()->EndGame(false);
    RunFor(1.0f);
    EXPECT_FALSE(End().IsShowing()) << "the defeat's panel waits for the delayed end";
    // The panel is still away 1.0 s after the defeat and must be there at 1.6 s, so its delay lies
    // between the two.
    RunFor(0.6f);
    ASSERT_TRUE(End().IsShowing());
    EXPECT_FALSE(End().ShowsVictory());
    game::EndScreenInfo& panel = *End().m_GameOverScreen.Get();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(End().m_VictoryScreen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Text(panel.m_CollectedCoinsNumber), "12");
    EXPECT_EQ(Text(panel.m_TotalEnemiesKilledNumber), std::to_string(spawner()->KillCount()));
    EXPECT_EQ(Text(panel.m_TotalRescuedCiviliansNumber), "0");
}

// One press on an end button, with the stage number before and after it. The stored number may run
// past the collection, while stagePlayed is always an index into it.
struct StageStep {
    const char* name;
    int storedStage;
    bool next;
    int storedAfter;
    int stagePlayed;  // its place in the stage collection
};

class EndScreenStageTest : public GameLoopTest, public ::testing::WithParamInterface<StageStep> {};

TEST_P(EndScreenStageTest, TheEndButtonsReloadTheSceneForTheSameOrTheNextStage) {
    const StageStep& c = GetParam();
    game::IntSaveVariable& stage = *installed.data->game.currentStageNumber;
    stage.SetValue(c.storedStage);
    // The next stage is taken after a victory, the same one again after a defeat.
    EndTheRun(c.next);
    ASSERT_TRUE(End().IsShowing());
    const uint64_t loads = engine.ScenesLoaded();
    if (c.next) End().NextLevel();
    else End().ResetScene();
    Frames(1);
    EXPECT_EQ(engine.ScenesLoaded(), loads + 1);
    EXPECT_EQ(stage.Value(), c.storedAfter);
    EXPECT_EQ(menu()->CurrentPhase(), Phase::Menu) << "the new scene opens on the menu";
    EXPECT_EQ(controller()->StageNumber(), c.storedAfter) << "the number shown and sent goes on counting";
    PressPlay();
    RunFor(1.1f);
    const game::StageCollectionData& stages = *installed.data->game.stages;
    // The table below is written for three stages; with another count its wrap-around would be
    // wrong, so the test stops here.
    ASSERT_EQ(stages.StageCount(), 3);
    // The stage played is the stored number wrapped by the number of stages: 3 with 3 stages gives
    // index 0, the first again, although the number shown stays 3.
    EXPECT_EQ(spawner()->m_Data, stages.m_AllStages[static_cast<size_t>(c.stagePlayed)]->GetSpawnData());
}

const StageStep c_StageSteps[] = {
    {"AgainKeepsTheStage", 1, false, 1, 1},
    {"NextGoesOn", 0, true, 1, 1},
    {"NextAfterTheLastPlaysTheFirstAgain", 2, true, 3, 0},
};
INSTANTIATE_TEST_SUITE_P(Stages, EndScreenStageTest, ::testing::ValuesIn(c_StageSteps), testsupport::CaseName());

TEST_F(GameLoopTest, TwoTapsOnTheEndButtonsInOneFrameAdvanceOnce) {
    EndTheRun(true);
    const int before = installed.data->game.currentStageNumber->Value();
    // inside a frame, as taps come: the reload waits for the frame's end
    engine.Post([this] {
        game::EndScreen& end = End();
        end.NextLevel();
        end.NextLevel();
        end.ResetScene();
    });
    Frames(1);
    // If both NextLevel calls counted, the number would be before + 2.
    EXPECT_EQ(installed.data->game.currentStageNumber->Value(), before + 1);
}

// The runner's way through the menus: with coins in the wallet the pilot opens the shop, buys the
// cheapest level it can pay for until it can pay for none, goes back and plays; on the end screen
// it takes the next stage after a victory.
TEST_F(GameLoopTest, TheMenuPilotBuysTheCheapestLevelsItCanPayForThenPlaysAndTakesTheNextStageAfterAVictory) {
    SetCoins(450.0f);
    content::MenuPilot pilot(scene());
    // The provider keeps a reference to the local pilot and lets it write the input from here on,
    // so the test itself presses nothing in the menus.
    engine.GetInput().SetProvider([&pilot](engine::InputFeed& feed) { pilot.Write(feed); });
    const size_t eventsBefore = DesignEvents().size();
    // Ends as soon as the run is being played; the cap of 1800 frames keeps a stuck pilot from
    // hanging the test.
    for (int frame = 0; frame < 60 * 30 && menu()->CurrentPhase() != Phase::Playing; ++frame) Frames(1);
    ASSERT_EQ(menu()->CurrentPhase(), Phase::Playing) << "the pilot never pressed Play";
    EXPECT_EQ(pilot.CheapestAffordable(), nullptr) << "it played with a level it could still buy";
    // No level was raised before the pilot began, so the total is the number of its purchases.
    // Each sends two events: 3 levels would make 6.
    const int bought = Shop().TotalLevels();
    EXPECT_GE(bought, 2);
    EXPECT_EQ(DesignEvents().size() - eventsBefore, 2u * static_cast<size_t>(bought)) << "every purchase reported";
    EXPECT_LT(Coins::GetCurrency(Currency::COIN), 450.0f);

    RunFor(1.2f);
    controller()->EndGame(true);
    // Stage and load count are taken before the pilot can act on the end screen, so both
    // differences below are due to its one press.
    const int stage = installed.data->game.currentStageNumber->Value();
    const uint64_t loads = engine.ScenesLoaded();
    for (int frame = 0; frame < 60 * 5 && engine.ScenesLoaded() == loads; ++frame) Frames(1);
    // Taken off while the pilot still exists, since the provider refers to it.
    engine.GetInput().SetProvider({});
    EXPECT_EQ(engine.ScenesLoaded(), loads + 1) << "the end screen was not left";
    EXPECT_EQ(installed.data->game.currentStageNumber->Value(), stage + 1);
}

// A screen registered for the menu gets a button beside the shop's that shows it; a registration
// whose screen can't be made gives no button. The shipped menu opens the settings this way.
class MenuScreenEntryTest : public ContentFixture {
protected:
    // The registry is static, so the entry would otherwise give a button in the menus of later
    // tests.
    void TearDown() override { content::MenuScreens::Unregister("Extras"); }
    engine::GameObject* Button(const std::string& name) {
        for (auto* button : scene().FindComponents<game::ExtendedButton>(true))
            if (button->GetGameObject().Name() == name) return &button->GetGameObject();
        return nullptr;
    }
};

TEST_F(MenuScreenEntryTest, ARegisteredScreenGetsAMenuButtonThatShowsIt) {
    // Registered before the game is loaded, because the menu's buttons are made with the scene.
    // This factory returns null, which must lead to no button.
    content::MenuScreens::Register({"Extras", "EXTRAS", [](engine::Scene&) { return nullptr; }});
    LoadGame();
    EXPECT_EQ(Button("Extras"), nullptr) << "no dead button without a screen";

    content::MenuScreens::Register({"Extras", "EXTRAS", [](engine::Scene& scene) {
                                        content::UiBuilder ui(scene);
                                        engine::RectTransform& screen = ui.ModalScreen("ExtrasScreen", 20, {});
                                        return screen.GetGameObject().GetComponent<engine::ModalScreen>();
                                    }});
    // The scene is built anew with the second registration, this time with a factory that makes a
    // screen. Button and screen are looked up after this point, as they belong to the new scene.
    engine.ReloadActiveScene();
    Frames(70);  // past the buttons' first shared cooldown
    engine::GameObject* button = Button("Extras");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponentInChildren<engine::TextLabel>()->Text(), "EXTRAS");
    auto* screen = scene().Find("ExtrasScreen")->GetComponent<engine::ModalScreen>();
    EXPECT_FALSE(screen->IsShowing());
    button->GetComponent<game::ExtendedButton>()->Press();
    EXPECT_TRUE(screen->IsShowing());
}

TEST_F(MenuScreenEntryTest, TheMenusSettingsButtonOpensTheScreenThePausePanelOpens) {
    LoadGame();
    Frames(70);
    engine::GameObject* button = Button(content::SettingsScreen::c_MenuButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponentInChildren<engine::TextLabel>()->Text(), "SETTINGS");
    // Both ways to the settings must end at one object, so the count is checked before the button
    // is tried.
    const std::vector<game::SettingsMenu*> screens = scene().FindComponents<game::SettingsMenu>(true);
    ASSERT_EQ(screens.size(), 1u) << "one settings screen serves the menu and the pause panel";
    auto* screen = screens.front()->GetComponent<engine::ModalScreen>();
    EXPECT_FALSE(screen->IsShowing());
    button->GetComponent<game::ExtendedButton>()->Press();
    EXPECT_TRUE(screen->IsShowing());
}

}  // namespace
}  // namespace contenttest
