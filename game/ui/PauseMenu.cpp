/*
 * Opens and closes the pause panel and holds the game clock in between. runPlaying_ follows the
 * GameController's start and end events and decides whether Open may act; open_ says whether this
 * panel has the clock held. Resume, GiveUp and the end of a run all leave through Close, which
 * releases the clock. While the panel is open, Update also keeps it at the top of the screen
 * stack.
 */
#include "game/ui/PauseMenu.h"

#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/ScreenStack.h"
#include "game/core/GameController.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PauseMenu";

void SetClockHeld(bool held) {
    if (engine::Engine::Exists()) engine::Engine::Get().Clock().SetHeld(held);
}
}  // namespace

void PauseMenu::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void PauseMenu::Start() {
    // Without a panel or a controller nothing gets connected, so runPlaying_ stays false and Open
    // refuses.
    if (!engine::MissingReference::Check(*this, m_Panel.Get(), c_Tag, "m_Panel", "the game can't be paused"))
        return;
    GameController* controller = m_GameController.Get();
    if (!engine::MissingReference::Check(*this, controller, c_Tag, "GameController", "the game can't be paused"))
        return;
    started_ = controller->OnGameStarted.Connect(this, &PauseMenu::RunStarted);
    ended_ = controller->OnGameEnded.Connect(this, &PauseMenu::RunEnded);
    // A run that began before the connections above were made sent its event unheard, so the state
    // is read from the controller once.
    runPlaying_ = controller->StartTime() > 0.0f && !controller->HasEnded();
    ShowPauseButton();
}

void PauseMenu::ShowPauseButton() {
    if (engine::GameObject* button = m_PauseButton.Get()) button->SetActive(runPlaying_ && !open_);
}

void PauseMenu::RunStarted() {
    runPlaying_ = true;
    ShowPauseButton();
}

void PauseMenu::RunEnded(bool) {
    // Cleared before Close, whose own ShowPauseButton call would otherwise bring the button back.
    // The call after Close is still needed, as Close returns early when the panel isn't open.
    runPlaying_ = false;
    Close();
    ShowPauseButton();
}

bool PauseMenu::IsSettingsOpen() const {
    const engine::ModalScreen* settings = m_SettingsPanel.Get();
    return settings && settings->IsShowing();
}

void PauseMenu::Open() {
    if (open_ || !runPlaying_) return;
    engine::ModalScreen* panel = m_Panel.Get();
    if (!panel) return;
    open_ = true;
    SetClockHeld(true);
    panel->Show();
    ShowPauseButton();
    OnOpened.Raise();
}

void PauseMenu::Close() {
    if (!open_) return;
    open_ = false;
    if (engine::ModalScreen* settings = m_SettingsPanel.Get()) settings->Hide();
    if (engine::ModalScreen* panel = m_Panel.Get()) panel->Hide();
    SetClockHeld(false);
    ShowPauseButton();
}

void PauseMenu::Resume() {
    if (!open_) return;
    Close();
    OnResumed.Raise();
}

void PauseMenu::GiveUp() {
    if (!open_) return;
    GameController* controller = m_GameController.Get();
    // Closed first, so the clock is released and open_ is false by the time the run ends.
    Close();
    if (controller) controller->EndGame(false);
}

void PauseMenu::OpenSettings() {
    if (!open_) return;
    if (engine::ModalScreen* settings = m_SettingsPanel.Get()) settings->Show();
}

void PauseMenu::CloseSettings() {
    if (engine::ModalScreen* settings = m_SettingsPanel.Get()) settings->Hide();
}

void PauseMenu::Toggle() {
    if (!open_)
        Open();
    else if (IsSettingsOpen())
        CloseSettings();
    else
        Resume();
}

void PauseMenu::KeepOnTop() {
    // a level-up choice that comes up while the panel is open is pushed over it: show the panel
    // (and the settings over it) again, so they stay on top and the choice waits under them
    engine::ModalScreen* panel = m_Panel.Get();
    engine::ScreenStack* stack = GetScene().FindSystem<engine::ScreenStack>();
    if (!panel || !stack) return;
    engine::Canvas* top = stack->Top();
    engine::ModalScreen* settings = m_SettingsPanel.Get();
    // Never null here: IsSettingsOpen is true only with a settings screen set, and the panel was
    // checked above.
    const engine::ModalScreen* expected = IsSettingsOpen() ? settings : panel;
    if (!top || &top->GetGameObject() == &expected->GetGameObject()) return;
    const bool settingsOpen = IsSettingsOpen();
    // Hiding and showing pushes a screen to the top again, so the panel goes first and the
    // settings after it: choice, panel, settings from the bottom up.
    panel->Hide();
    panel->Show();
    if (settingsOpen) {
        settings->Hide();
        settings->Show();
    }
}

void PauseMenu::Update() {
    const engine::Input& input = engine::Input::Current();
    // One branch for the three keys, so two of them pressed in the same frame toggle once.
    if (input.KeyDown(engine::Key::Escape) || input.KeyDown(engine::Key::P) || input.KeyDown(engine::Key::PadStart))
        Toggle();
    else if (open_ && input.KeyDown(engine::Key::PadB))
        Toggle();  // B steps back, but never opens the panel
    if (open_) KeepOnTop();
}

void PauseMenu::OnApplicationPause(bool paused) {
    if (paused) Open();
}

void PauseMenu::OnDestroy() {
    // The clock belongs to the engine and outlives this object, so a hold left behind would keep
    // it stopped.
    if (open_) SetClockHeld(false);
    open_ = false;
}

}  // namespace game
