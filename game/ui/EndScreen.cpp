#include "game/ui/EndScreen.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Input.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/IntSaveVariable.h"
#include "game/ui/EndScreenInfo.h"

namespace game {

namespace {

void SetShown(const engine::Ref<EndScreenInfo>& panel, bool shown) {
    if (EndScreenInfo* info = panel.Get()) info->GetGameObject().SetActive(shown);
}

}  // namespace

void EndScreen::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void EndScreen::Start() {
    m_InitialCoins = 0.0f;
    m_RescuedCivilians = 0;
    if (GameController* controller = m_GameController.Get()) {
        m_EndedSubscription = controller->OnGamedEndedDelayed.Connect([this](bool success) { HandleGameEnded(success); });
        m_StartedSubscription = controller->OnGameStarted.Connect([this] { HandleGameStarted(); });
    } else {
        engine::Log::Error("[EndScreen] {}: m_GameController is not set; no end panel will show", GetGameObject().Name());
    }
    SetShown(m_VictoryScreen, false);
    SetShown(m_GameOverScreen, false);
}

void EndScreen::Update() {
    if (m_Shown && engine::Input::Current().KeyDown(engine::Key::Enter)) {
        if (m_Success) NextLevel();
        else ResetScene();
    }
}

void EndScreen::HandleGameStarted() {
    // coins spent in the shop before the run don't count as gained
    m_InitialCoins = Wallet<Currency>::GetCurrency(Currency::COIN);
}

void EndScreen::BuildingCleared(int civilians) { m_RescuedCivilians += civilians; }

int EndScreen::CoinsGained() const {
    return static_cast<int>(std::trunc(Wallet<Currency>::GetCurrency(Currency::COIN) - m_InitialCoins));
}

void EndScreen::HandleGameEnded(bool success) {
    const int gained = CoinsGained();
    m_Shown = true;
    m_Success = success;
    const engine::Ref<EndScreenInfo>& panel = success ? m_VictoryScreen : m_GameOverScreen;
    SetShown(panel, true);
    const SpawnController* spawner = m_SpawnController.Get();
    if (EndScreenInfo* info = panel.Get()) info->SetupInfo(spawner ? spawner->KillCount() : 0, m_RescuedCivilians, gained);
}

void EndScreen::ResetScene() { Leave(false); }

void EndScreen::NextLevel() { Leave(true); }

void EndScreen::Leave(bool nextStage) {
    // two taps in one frame reload once and advance once
    if (m_Leaving) return;
    m_Leaving = true;
    if (nextStage) {
        if (IntSaveVariable* stage = m_CurrentStageNumber)
            stage->SetValue(engine::math::SaturatingAdd(stage->Value(), 1));
        else
            engine::Log::Error("[EndScreen] {}: m_CurrentStageNumber is not set; the same stage plays again", GetGameObject().Name());
    }
    OnLeaving.Raise(nextStage);
    engine::Engine::Get().ReloadActiveScene();
}

}  // namespace game
