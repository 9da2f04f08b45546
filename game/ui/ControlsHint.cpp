#include "game/ui/ControlsHint.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/core/GameController.h"

namespace game {

void ControlsHint::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

bool ControlsHint::IsShowing() const {
    const engine::GameObject* hint = m_Hint.Get();
    return hint && hint->ActiveSelf();
}

void ControlsHint::Start() {
    if (engine::GameObject* hint = m_Hint.Get()) hint->SetActive(false);
    if (GameController* controller = m_GameController.Get())
        started_ = controller->OnGameStarted.Connect(this, &ControlsHint::RunStarted);
}

void ControlsHint::RunStarted() {
    engine::Settings& settings = engine::Settings::Current();
    if (settings.GetInt(CONTROLS_HINT_KEY) != 0) return;
    engine::GameObject* hint = m_Hint.Get();
    if (!hint) return;
    hint->SetActive(true);
    settings.SetInt(CONTROLS_HINT_KEY, 1);
    settings.Save();
    StartTask(HideLater());
}

void ControlsHint::Update() {
    if (!IsShowing()) return;
    const engine::Input& input = engine::Input::Current();
    // the first steer, by any means, says the player has it
    using engine::Key;
    bool steered = input.PointerDown() || input.Stick() != engine::vec2(0.0f);
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::W, Key::A, Key::S, Key::D})
        steered = steered || input.KeyDown(key);
    if (steered) m_Hint->SetActive(false);
}

engine::Task ControlsHint::HideLater() {
    co_await engine::Seconds(c_ShowSeconds);
    if (engine::GameObject* hint = m_Hint.Get()) hint->SetActive(false);
}

}  // namespace game
