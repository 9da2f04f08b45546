/*
 * Moves the scene through the phases Menu, Shop, Starting and Playing, with m_Phase as the state
 * that the buttons, the keys and the panel tasks share. A request first checks that the phase
 * allows it, then sets the new phase and starts tasks that hide or show panels over several
 * frames. StartGame also sends the camera off on two blends, and the end of the position blend
 * leads to DoStartGame, which hands over to the GameController.
 */
#include "game/ui/MenuController.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/characterio/CameraFollow.h"
#include "game/core/GameController.h"
#include "game/ui/PanelAnimation.h"
#include "game/utils/CameraPositionBlend.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void MenuController::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

CameraFollow* MenuController::Follow() const {
    engine::GameObject* camera = m_CameraObject.Get();
    return camera ? camera->GetComponent<CameraFollow>() : nullptr;
}

CameraPositionBlend* MenuController::Blend() const {
    engine::GameObject* camera = m_CameraObject.Get();
    return camera ? camera->GetComponent<CameraPositionBlend>() : nullptr;
}

void MenuController::Start() {
    SetShown(m_GameHUDContainer, false);
    // CameraFollow stays off until DoStartGame, so it doesn't compete with the menu pose set below
    // or with the glide.
    if (CameraFollow* follow = Follow()) follow->SetEnabled(false);
    engine::GameObject* camera = m_CameraObject.Get();
    engine::GameObject* viewpoint = m_CameraMenuPosition.Get();
    if (camera && viewpoint) {
        const engine::Transform& pose = viewpoint->GetTransform();
        camera->GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    } else {
        engine::Log::Error("[MenuController] {}: m_CameraObject or m_CameraMenuPosition is not set; the camera stays where it is",
                           GetGameObject().Name());
    }
    SetShown(m_MainMenuContainer, true);
    SetShown(m_UpgradeMenuContainer, false);
    m_Phase = Phase::Menu;
}

void MenuController::Update() {
    const engine::Input& input = engine::Input::Current();
    if (m_Phase == Phase::Menu && input.KeyDown(engine::Key::Enter)) StartGame();
    else if (m_Phase == Phase::Shop && input.KeyDown(engine::Key::Escape)) OpenMainMenu();
}

void MenuController::PlayHide(engine::GameObject* panel) {
    // StartGame hides the shop even when it was never opened, so an inactive panel is simply
    // passed over.
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (auto* animation = panel->GetComponent<PanelAnimation>()) animation->PlayHide();
}

void MenuController::StartGame() {
    // Menu and Shop both get past this check, so a play request works from the shop too, though
    // Enter is only read in the menu.
    if (m_Phase == Phase::Starting || m_Phase == Phase::Playing) return;
    m_Phase = Phase::Starting;
    HideMenuTask = StartTask(HideMenu());
    HideUpgradesTask = StartTask(HideUpgrades());
    CameraPositionBlend* blend = Blend();
    engine::GameObject* viewpoint = m_CameraGamePosition.Get();
    if (!blend || !viewpoint) {
        engine::Log::Error("[MenuController] {}: the camera rig has no CameraPositionBlend or m_CameraGamePosition is not set; "
                           "the run starts without the glide",
                           GetGameObject().Name());
        DoStartGame();
        return;
    }
    blend->BlendToRotation(viewpoint->GetTransform(), c_GlideDuration, &m_CameraRotationAnimationCurve);
    // Both blends last c_GlideDuration, but only this one carries the callback that starts the
    // run. The callback holds a Ref, so it does nothing if the controller has gone before the
    // glide ends.
    blend->BlendToPosition(viewpoint->GetTransform(), c_GlideDuration, &m_CameraPositionAnimationCurve,
                           [self = engine::Ref<MenuController>(this)] {
                               if (MenuController* menu = self.Get()) menu->DoStartGame();
                           });
}

void MenuController::DoStartGame() {
    // Reached directly when the glide can't run, or from the blend's callback; the check lets only
    // the first arrival start the run.
    if (m_Phase == Phase::Playing) return;
    m_Phase = Phase::Playing;
    if (CameraFollow* follow = Follow()) follow->SetEnabled(true);
    SetShown(m_GameHUDContainer, true);
    OnRunStarting.Raise();
    GameController* controller = m_GameController.Get();
    if (!controller) {
        engine::Log::Error("[MenuController] {}: m_GameController is not set; the run never starts", GetGameObject().Name());
        return;
    }
    controller->StartGame();
}

void MenuController::OpenUpgradeMenu() {
    if (m_Phase != Phase::Menu) return;
    m_Phase = Phase::Shop;
    HideMenuTask = StartTask(HideMenu());
    SetShown(m_UpgradeMenuContainer, true);
}

void MenuController::OpenMainMenu() {
    if (m_Phase != Phase::Shop) return;
    engine::Log::Info("OpenMainMenu");
    // Set before the tasks start, because ShowMenu and HideUpgrades both test it: with Shop still
    // in place the menu would stay hidden and the shop shown.
    m_Phase = Phase::Menu;
    ShowMenuTask = StartTask(ShowMenu());
    HideUpgradesTask = StartTask(HideUpgrades());
}

engine::Task MenuController::HideMenu() {
    PlayHide(m_MainMenuContainer.Get());
    // Longer than the 0.3 s default hide of PanelAnimation, so the shrink is over before the
    // object goes inactive.
    co_await engine::Seconds(c_HideMenuDuration);
    SetShown(m_MainMenuContainer, false);
}

engine::Task MenuController::HideUpgrades() {
    PlayHide(m_UpgradeMenuContainer.Get());
    co_await engine::Seconds(c_HideUpgradesDuration);
    // back in the shop before the hide was through: it stays
    if (m_Phase != Phase::Shop) SetShown(m_UpgradeMenuContainer, false);
}

engine::Task MenuController::ShowMenu() {
    // a hide of the menu may still be running: the menu comes back once it has gone
    while (engine::GameObject* menu = m_MainMenuContainer.Get()) {
        // With the shop opened at 0 s and left at 0.2 s, this waits until HideMenu switches the
        // menu off at about 0.5 s. Showing it earlier would let that hide take it away again.
        if (!menu->ActiveSelf()) break;
        co_await engine::NextFrame();
    }
    // The player may have pressed play during the wait; the phase is then no longer Menu and the
    // panel stays hidden.
    if (m_Phase == Phase::Menu) SetShown(m_MainMenuContainer, true);
}

}  // namespace game
