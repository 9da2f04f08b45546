#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/core/GameController.h"
#include "game/data/IntSaveVariable.h"
#include "game/ui/EndScreen.h"
#include "game/ui/MenuController.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "tests/frontend/GameWindowFixture.h"
#include "game/settings/GameSettings.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/UiFit.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

using Phase = game::MenuController::Phase;

// The main menu, the shop and the end screen in a window, played with the mouse as a desktop
// player would: every click goes through the window's events and the scene's event system.
class MenuWindow : public GameWindowFixture {
protected:
    void SetUp() override { OpenMenu({"Tall100", 100, 540, 960}, 70); }  // the menu has come in

    // The game at `look`'s interface scale in a window of its size, `frames` after it opened.
    void OpenMenu(const ScaleCase& look, int frames) {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadGame(5);
        if (HasFatalFailure()) return;
        game::GameSettings::Current().SetInterfaceScale(look.scale);
        OpenWindow(look.width, look.height);
        RunFrames(frames);
    }

    engine::Scene& Scene() { return *engine_->ActiveScene(); }
    game::MenuController& Menu() { return *Scene().FindComponents<game::MenuController>().front(); }
    game::EndScreen& End() { return *Scene().FindComponents<game::EndScreen>().front(); }
    engine::GameObject& Named(engine::GameObject& root, const std::string& name) {
        for (auto* rect : root.GetComponentsInChildren<engine::RectTransform>())
            if (rect->GetGameObject().Name() == name && rect->GetGameObject().ActiveInHierarchy()) return rect->GetGameObject();
        ADD_FAILURE() << "no shown element " << name << " under " << root.Name();
        return root;
    }
    static glm::vec2 CentreOf(engine::GameObject& element) {
        return element.GetComponent<engine::RectTransform>()->CanvasRect().Center();
    }
    void Click(engine::GameObject& element) {
        const glm::vec2 at = CentreOf(element);
        PushMouseMotion(*runner_, at);
        PushMouse(*runner_, SDL_MOUSEBUTTONDOWN, at);
        RunFrames(2);
        PushMouse(*runner_, SDL_MOUSEBUTTONUP, at);
        RunFrames(2);
    }
};

TEST_F(MenuWindow, PlayIsDrawnWhereItIsAndAClickOnItStartsTheRunOnceTheCameraHasGlided) {
    engine::GameObject& play = Named(*Menu().m_MainMenuContainer.Get(), "Play");
    const Rgb face = PixelAtReference(CentreOf(play) + glm::vec2(-220.0f, 60.0f));  // beside the label
    EXPECT_GT(face.r, 180);
    EXPECT_LT(face.b, 90) << "the orange Play button is not drawn where it sits";
    auto* controller = Scene().GetContainer().TryResolve<game::GameController>();
    Click(play);
    EXPECT_EQ(Menu().CurrentPhase(), Phase::Starting);
    EXPECT_EQ(controller->StartTime(), 0.0f);
    RunFrames(60);
    EXPECT_EQ(Menu().CurrentPhase(), Phase::Playing);
    EXPECT_GT(controller->StartTime(), 0.0f);
    EXPECT_FALSE(Menu().m_MainMenuContainer->ActiveSelf());
}

TEST_F(MenuWindow, TheShopOpensABuyClickTakesThePriceAndRaisesTheLevelAndBackReturnsToTheMenu) {
    Click(Named(*Menu().m_MainMenuContainer.Get(), "Upgrades"));
    RunFrames(40);
    ASSERT_EQ(Menu().CurrentPhase(), Phase::Shop);
    auto& shop = *Scene().FindComponents<game::UIPermanentUpgradesMenu>().front();
    game::UIPermanentUpgradeItem& row = *shop.Items().front().Get();
    game::UpgradeDataPermanentPassive& upgrade = *row.Upgrade();
    const int level = upgrade.Level();
    const float price = upgrade.NextBonus().Cost();
    game::Wallet<game::Currency>::AddCurrency(game::Currency::COIN, price + 5.0f);
    Click(Named(row.GetGameObject(), "Buy"));
    EXPECT_EQ(upgrade.Level(), level + 1);
    EXPECT_FLOAT_EQ(game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN), 5.0f);
    EXPECT_EQ(row.m_LevelLabel.Get()->Text(), "LVL " + std::to_string(level + 1) + "/" + std::to_string(upgrade.MaxLevel()));
    RunFrames(35);  // past the shared cooldown
    Click(Named(*Menu().m_UpgradeMenuContainer.Get(), "Back"));
    RunFrames(70);
    EXPECT_EQ(Menu().CurrentPhase(), Phase::Menu);
    EXPECT_TRUE(Menu().m_MainMenuContainer->ActiveSelf());
    EXPECT_FALSE(Menu().m_UpgradeMenuContainer->ActiveSelf());
}

TEST_F(MenuWindow, TheVictoryPanelsNextStageClickReloadsTheSceneForTheNextStage) {
    PressPlay();
    RunFrames(70);
    auto* controller = Scene().GetContainer().TryResolve<game::GameController>();
    game::IntSaveVariable& stage = *installed_.data->game.currentStageNumber;
    const int before = stage.Value();
    controller->EndGame(true);
    RunFrames(130);  // the delayed end, two seconds later
    ASSERT_TRUE(End().ShowsVictory());
    const uint64_t loads = engine_->ScenesLoaded();
    Click(Named(End().GetGameObject(), "NextStage"));
    EXPECT_EQ(engine_->ScenesLoaded(), loads + 1);
    EXPECT_EQ(stage.Value(), before + 1);
    EXPECT_EQ(Menu().CurrentPhase(), Phase::Menu);
}

// The main menu and the shop at each interface scale, in a tall and in a wide window: all that
// they show lies on the screen, and the shop's rows stay above Back. At 130 % the menu's second
// row of buttons and the shop's prices once ran off the sides, and the last rows under Back.
class MenuFitWindow : public MenuWindow, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void SetUp() override { OpenMenu(GetParam(), 40); }
    void TearDown() override {
        engine::Canvas::SetInterfaceScale(1.0f);
        MenuWindow::TearDown();
    }
    // Every part shown under `root` but its full-screen backdrops lies on the screen, and every
    // text fits its box.
    void ExpectOnTheScreen(engine::GameObject& root) {
        TextFit fit;
        std::string error;
        ASSERT_TRUE(fit.Load(error)) << error;
        const engine::Rect screen{{0.0f, 0.0f}, engine::Canvas::ReferenceSize()};
        std::vector<const engine::RectTransform*> parts;
        ShownParts(root.GetTransform(), parts);
        ASSERT_FALSE(parts.empty());
        for (const engine::RectTransform* part : parts) {
            const std::string& name = part->GetGameObject().Name();
            if (name == "Shade" || name == "Backdrop") continue;
            EXPECT_TRUE(Inside(part->CanvasRect(), screen)) << name << " at " << Describe(part->CanvasRect());
            if (const auto* label = part->GetGameObject().GetComponent<engine::TextLabel>()) {
                EXPECT_EQ(fit.Overflow(*label), "") << name << ", \"" << label->Text() << "\"";
            }
        }
    }
};

TEST_P(MenuFitWindow, TheMainMenuFitsTheScreen) {
    ASSERT_NEAR(engine::Canvas::InterfaceScale(), GetParam().scale / 100.0f, 1e-6f);
    ExpectOnTheScreen(*Menu().m_MainMenuContainer.Get());
}

TEST_P(MenuFitWindow, TheShopFitsTheScreenWithItsRowsAboveBack) {
    Menu().OpenUpgradeMenu();
    RunFrames(40);
    ASSERT_EQ(Menu().CurrentPhase(), Phase::Shop);
    engine::GameObject& shop = *Menu().m_UpgradeMenuContainer.Get();
    ExpectOnTheScreen(shop);
    const float back = Named(shop, "Back").GetComponent<engine::RectTransform>()->CanvasRect().max.y;
    const auto& rows = Scene().FindComponents<game::UIPermanentUpgradesMenu>().front()->Items();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const engine::Rect rect = row.Get()->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_GT(rect.min.y, back) << row.Get()->m_UpgradeDescription.Get()->Text() << " is over Back";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, MenuFitWindow, ::testing::ValuesIn(c_ScaleCases), testsupport::CaseName());

// Every text a shop row can show fits in its place: the name, the level, the next level's value and
// the price of each upgrade at each of its levels, up to "MAX LEVEL".
TEST_F(MenuWindow, EveryShopRowFitsItsTextsAtEveryLevel) {
    TextFit fit;
    std::string error;
    if (!fit.Load(error)) GTEST_SKIP() << error << " (install fonts-dejavu-core)";
    game::Wallet<game::Currency>::AddCurrency(game::Currency::COIN, 1.0e7f);
    for (const auto& ref : Scene().FindComponents<game::UIPermanentUpgradesMenu>().front()->Items()) {
        game::UIPermanentUpgradeItem& row = *ref.Get();
        for (;;) {
            for (const engine::TextLabel* label : {row.m_UpgradeDescription.Get(), row.m_LevelLabel.Get(),
                                                   row.m_UpgradeValueLabel.Get(), row.m_CostValueLabel.Get()}) {
                ASSERT_NE(label, nullptr);
                const std::string overflow = fit.Overflow(*label);
                EXPECT_TRUE(overflow.empty()) << row.m_UpgradeDescription.Get()->Text() << ", \"" << label->Text() << "\": " << overflow;
            }
            if (row.Upgrade()->IsAtMaxLevel()) break;
            row.BuyUpgrade();
        }
    }
}

}  // namespace
}  // namespace frontend::testing
