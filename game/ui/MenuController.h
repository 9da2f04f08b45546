#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace game {

class CameraFollow;
class CameraPositionBlend;
class GameController;
class PanelAnimation;

// The main menu of the game scene: the scene opens on it with the camera at the menu viewpoint,
// the HUD hidden and the game paused. From it the player opens the permanent upgrade shop and
// comes back, or plays: the panels play their hide animations while the camera glides to the play
// viewpoint, and when the glide ends the camera follows the firefighter, the HUD shows and the run
// starts. On a desktop Enter plays from the menu and Escape goes back from the shop.
class MenuController : public engine::Behaviour {
public:
    static constexpr float c_GlideDuration = 1.0f;        // seconds of the camera's move to the play view
    static constexpr float c_HideMenuDuration = 0.5f;     // seconds before the hidden menu's object goes
    static constexpr float c_HideUpgradesDuration = 1.0f; // the same for the shop

    enum class Phase { Menu, Shop, Starting, Playing };

    engine::Ref<engine::GameObject> m_MainMenuContainer;
    engine::Ref<engine::GameObject> m_UpgradeMenuContainer;
    engine::Ref<GameController> m_GameController;  // from the scene bindings when left empty
    engine::Ref<engine::GameObject> m_GameHUDContainer;
    engine::Ref<engine::GameObject> m_CameraObject;  // carries a CameraFollow and a CameraPositionBlend
    engine::Ref<engine::GameObject> m_CameraMenuPosition;
    engine::Ref<engine::GameObject> m_CameraGamePosition;
    engine::AnimationCurve m_CameraPositionAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_CameraRotationAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Raised in DoStartGame, the one place a run is started from the menu, just before the run
    // controller starts it.
    engine::Event<> OnRunStarting;

    void Inject(engine::Container& container) override;

    // The play button. A second press while the run is starting or playing does nothing.
    void StartGame();
    // The shop button.
    void OpenUpgradeMenu();
    // The shop's back button.
    void OpenMainMenu();

    Phase CurrentPhase() const { return m_Phase; }

    engine::TaskHandle HideMenuTask;
    engine::TaskHandle HideUpgradesTask;
    engine::TaskHandle ShowMenuTask;

protected:
    void Start() override;
    void Update() override;

private:
    void DoStartGame();
    engine::Task HideMenu();
    engine::Task HideUpgrades();
    engine::Task ShowMenu();
    static void PlayHide(engine::GameObject* panel);
    CameraFollow* Follow() const;
    CameraPositionBlend* Blend() const;

    Phase m_Phase = Phase::Menu;
};

}  // namespace game
