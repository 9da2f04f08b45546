#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Container;
class GameObject;
class ModalScreen;
}  // namespace engine

namespace game {

class GameController;

// The pause panel of a run: resume, settings, give up. The HUD's pause button, Escape or P on a
// desktop, Start on a gamepad, and the window losing the focus or the app going to the background
// open it, so coming back never drops the player into a fight.
//
// While it is open it holds the game clock (engine::GameClock::SetHeld) rather than writing the
// pause flag, which the level-up choice owns: a choice under the panel keeps the game paused when
// the panel closes, and a choice that comes up while it is open goes under it and cannot resume
// the game from there. The panel opens only while a run is being played; giving up ends the run as
// a defeat (EndGame(false), once) and closes it.
class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::ModalScreen> m_Panel;
    engine::Ref<engine::ModalScreen> m_SettingsPanel;
    // The HUD's pause button: shown while a run is played and the panel is closed.
    engine::Ref<engine::GameObject> m_PauseButton;
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<GameController> m_GameController;

    engine::Event<> OnOpened;
    engine::Event<> OnResumed;

    void Inject(engine::Container& container) override;

    bool IsOpen() const { return open_; }
    bool IsSettingsOpen() const;
    // Opens the panel; nothing happens outside a run (before it starts, after it ends).
    void Open();
    void Resume();
    void GiveUp();
    void OpenSettings();
    void CloseSettings();
    // What Escape, P and Start do: open the panel, step back from the settings, or resume.
    void Toggle();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void RunStarted();
    void RunEnded(bool success);
    void Close();
    void KeepOnTop();
    void ShowPauseButton();

    bool open_ = false;
    bool runPlaying_ = false;
    engine::Subscription started_;
    engine::Subscription ended_;
};

}  // namespace game
