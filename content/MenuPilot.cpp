/*
 * Works as a small state machine that is asked once per frame for pointer input. Write finds out
 * which screen is up, waits until its panel has stopped moving, and picks one button to press. Tap
 * makes the press and notes that a release is due, which the next call to Write delivers before it
 * looks at anything else. The return value tells the caller whether the pointer is taken for this
 * frame.
 */
#include "content/MenuPilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/ui/EndScreen.h"
#include "game/ui/MenuController.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace content {

using Phase = game::MenuController::Phase;

namespace {

// A panel that is shown and done growing or shrinking.
bool Settled(const engine::GameObject* panel) {
    // A panel without an animation counts as settled as soon as it is active. With one, a progress
    // of 0.4 still means waiting, since a button's centre may be moving.
    if (!panel || !panel->ActiveInHierarchy()) return false;
    const auto* animation = panel->GetComponent<game::PanelAnimation>();
    return !animation || (!animation->IsHiding() && animation->Progress() >= 1.0f);
}

}  // namespace

MenuPilot::MenuPilot(engine::Scene& scene) : m_Scene(&scene) {}

// Searched for anew on each call instead of being stored, and null when the scene has none.
game::MenuController* MenuPilot::Menu() const {
    auto menus = m_Scene->FindComponents<game::MenuController>();
    return menus.empty() ? nullptr : menus.front();
}

game::EndScreen* MenuPilot::End() const {
    auto ends = m_Scene->FindComponents<game::EndScreen>();
    return ends.empty() ? nullptr : ends.front();
}

game::UIPermanentUpgradesMenu* MenuPilot::Shop() const {
    auto shops = m_Scene->FindComponents<game::UIPermanentUpgradesMenu>();
    return shops.empty() ? nullptr : shops.front();
}

engine::GameObject* MenuPilot::FindButton(engine::GameObject& root, const std::string& name) {
    for (game::ExtendedButton* button : root.GetComponentsInChildren<game::ExtendedButton>()) {
        engine::GameObject& object = button->GetGameObject();
        // Inactive buttons are skipped, so a hidden one of the same name doesn't hide an active
        // one further on.
        if (object.Name() == name && object.ActiveInHierarchy()) return &object;
    }
    return nullptr;
}

game::UIPermanentUpgradeItem* MenuPilot::CheapestAffordable() const {
    game::UIPermanentUpgradesMenu* shop = Shop();
    if (!shop) return nullptr;
    game::UIPermanentUpgradeItem* cheapest = nullptr;
    float cheapestCost = 0.0f;
    for (const auto& ref : shop->Items()) {
        game::UIPermanentUpgradeItem* row = ref.Get();
        if (!row || !row->CanBuy()) continue;
        const float cost = row->Upgrade()->NextBonus().Cost();
        // The strict comparison keeps the earlier row on a tie: costs of 50, 30 and 30 pick the
        // second row.
        if (!cheapest || cost < cheapestCost) {
            cheapest = row;
            cheapestCost = cost;
        }
    }
    return cheapest;
}

void MenuPilot::Tap(engine::InputFeed& feed, engine::GameObject* button) {
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    // Without a button to press nothing is changed, not even the tap time, so the next frame can
    // try again.
    if (!rect) return;
    feed.PressPointer(engine::EventSystem::CanvasToScreen(rect->CanvasRect().Center()));
    m_Tapping = true;
    // A tap at 10.0 s allows the next one from 10.6 s.
    m_NextTapTime = engine::Engine::Get().Time() + c_TapInterval;
}

bool MenuPilot::Write(engine::InputFeed& feed) {
    game::MenuController* menu = Menu();
    game::EndScreen* end = End();
    const bool inMenu = menu && (menu->CurrentPhase() == Phase::Menu || menu->CurrentPhase() == Phase::Shop);
    const bool onEndScreen = end && end->IsShowing();
    // Handled before the screen checks, because the screen may have changed since the press and
    // the pointer would otherwise stay down.
    if (m_Tapping) {
        feed.ReleasePointer();  // the click lands in this frame
        m_Tapping = false;
        return true;
    }
    if (!inMenu && !onEndScreen) return false;
    // Answers true while waiting, so that the run's autopilot doesn't take the pointer between two
    // taps.
    if (engine::Engine::Get().Time() < m_NextTapTime) return true;

    if (onEndScreen) {
        Tap(feed, FindButton(end->GetGameObject(), end->ShowsVictory() ? "NextStage" : "Again"));
        return true;
    }
    // `menu` can't be null here: the end screen has been dealt with, so `inMenu` must hold.
    engine::GameObject* shopPanel = menu->m_UpgradeMenuContainer.Get();
    engine::GameObject* menuPanel = menu->m_MainMenuContainer.Get();
    game::UIPermanentUpgradesMenu* shop = Shop();
    const bool rowsMade = shop && !shop->Items().empty();
    game::UIPermanentUpgradeItem* row = rowsMade ? CheapestAffordable() : nullptr;
    if (menu->CurrentPhase() == Phase::Shop) {
        // Settled also rejects a null panel, which makes the dereference for "Back" below valid.
        if (!Settled(shopPanel)) return true;
        if (row) {
            Tap(feed, FindButton(row->GetGameObject(), "Buy"));
            ++m_Purchases;
        } else {
            Tap(feed, FindButton(*shopPanel, "Back"));
        }
        return true;
    }
    // Without rows it isn't known yet whether something can be bought, and a null `row` would lead
    // straight to "Play".
    if (!rowsMade || !Settled(menuPanel)) return true;
    Tap(feed, FindButton(*menuPanel, row ? "Upgrades" : "Play"));
    return true;
}

}  // namespace content
