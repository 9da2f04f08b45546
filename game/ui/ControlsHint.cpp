#include "game/ui/ControlsHint.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/core/GameController.h"

namespace game {

void ControlsHint::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void ControlsHint::Start() {
    m_Graphics.Show(false);
    if (GameController* controller = m_GameController.Get())
        started_ = controller->OnGameStarted.Connect(this, &ControlsHint::RunStarted);
}

void ControlsHint::RunStarted() {
    engine::Settings& settings = engine::Settings::Current();
    if (settings.GetInt(CONTROLS_HINT_KEY) != 0) return;
    settings.SetInt(CONTROLS_HINT_KEY, 1);
    settings.Save();
    shownAt_ = engine::Time::GameNow();
    m_Graphics.Show(true);
}

void ControlsHint::Update() {
    if (!m_Graphics.IsShown()) return;
    // while a level-up choice or the pause panel covers it, the hint waits: its time stands still
    // and the taps on their cards and buttons are no steering
    if (engine::Time::GamePaused()) return;
    const engine::Input& input = engine::Input::Current();
    // the first steer, by any means, says the player has it
    using engine::Key;
    bool steered = input.PointerDown() || input.Stick() != engine::vec2(0.0f);
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::W, Key::A, Key::S, Key::D})
        steered = steered || input.KeyDown(key);
    if (steered || engine::Time::GameNow() - shownAt_ >= c_ShowSeconds) m_Graphics.Show(false);
}

}  // namespace game
