#include <string>

#include "engine/core/Engine.h"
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
#include "tests/frontend/SdlEvents.h"

namespace frontend::testing {
namespace {

using Phase = game::MenuController::Phase;

// The main menu, the shop and the end screen in a window, played with the mouse as a desktop
// player would: every click goes through the window's events and the scene's event system.
class MenuWindow : public GameWindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadGame(5);
        if (HasFatalFailure()) return;
        OpenWindow(540, 960);
        RunFrames(70);  // past the first second, before which the buttons' shared cooldown holds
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

}  // namespace
}  // namespace frontend::testing
