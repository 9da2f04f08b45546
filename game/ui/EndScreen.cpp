/*
 * Keeps the tally of a run and turns it into an end panel. The start event takes the coin balance
 * as a baseline and hooks every building not yet rescued; each rescue then adds to the civilian
 * count until the end event sets m_Shown, which freezes that count, fills the panel and lets Enter
 * act. Statistics arrive on a separate event and go to both panels. Both ways out pass through
 * Leave, which saves the stage number, tells listeners and then reloads the scene.
 */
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
#include "engine/core/DataAsset.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameAssetNames.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StringVariable.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/RunStatisticsView.h"

namespace game {

namespace {

// An unset panel is skipped, so a scene with only one of the two still runs.
void SetShown(const engine::Ref<EndScreenInfo>& panel, bool shown) {
    if (EndScreenInfo* info = panel.Get()) info->GetGameObject().SetActive(shown);
}

}  // namespace

void EndScreen::Inject(engine::Container& container) {
    // A reference that is already set wins over the container. This has to happen before Start,
    // which connects to the controller.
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
    // The panels are hidden even when there is no controller, so neither stays on screen during
    // play.
    SetShown(m_VictoryScreen, false);
    SetShown(m_GameOverScreen, false);
}

// Enter counts only after HandleGameEnded has set m_Shown. It works even if the panel for that
// outcome is not set.
void EndScreen::Update() {
    if (m_Shown && engine::Input::Current().KeyDown(engine::Key::Enter)) {
        if (m_Success) NextLevel();
        else ResetScene();
    }
}

void EndScreen::HandleGameStarted() {
    // coins spent in the shop before the run don't count as gained
    m_InitialCoins = Wallet<Currency>::GetCurrency(Currency::COIN);
    if (!m_Rescues.empty()) return;  // a run starts once
    // The handles kept in m_Rescues hold the connections. They also serve as the mark that the run
    // has started, so a repeated start event does not count a rescue twice.
    GetScene().ForEachComponent<EnemyBuilding>([this](EnemyBuilding& building) {
        if (building.IsRescued()) return;
        m_Rescues.push_back(building.OnRescued.Connect([this](EnemyBuilding* rescued) {
            if (rescued) BuildingCleared(rescued->CivilianAmount());
        }));
    });
}

void EndScreen::BuildingCleared(int civilians) {
    // the panel keeps the numbers it showed
    if (m_Shown || civilians <= 0) return;
    m_RescuedCivilians += civilians;
}

void EndScreen::TakeStatisticsFrom(engine::Event<const RunStatistics&>& ready) {
    m_StatisticsSubscription = ready.Connect(this, &EndScreen::StatisticsReady);
}

// Fills both panels because the outcome need not be known yet. The statistics may come before or
// after the end event, and the copy keeps them readable through Statistics().
void EndScreen::StatisticsReady(const RunStatistics& statistics) {
    m_Statistics = statistics;
    for (const engine::Ref<EndScreenInfo>* panel : {&m_VictoryScreen, &m_GameOverScreen})
        if (EndScreenInfo* info = panel->Get())
            if (RunStatisticsView* view = info->m_RunStatistics.Get()) view->Show(statistics);
}

// A missing asset and an empty name give the same result, an empty line, which HandleGameEnded
// uses to hide the label.
std::string EndScreen::ReplayLine() {
    const auto* name = engine::Engine::Get().Assets().Find<StringVariable>(GameAssetNames::c_ReplayFileName);
    const std::string file = name ? name->Value() : std::string();
    return file.empty() ? file : "Replay: " + file;
}

int EndScreen::CoinsGained() const {
    // Reads the wallet at the moment of the call. From 10.0 to 12.9 coins gives 2, and a drop from
    // 12.9 to 10.0 gives -2.
    return static_cast<int>(std::trunc(Wallet<Currency>::GetCurrency(Currency::COIN) - m_InitialCoins));
}

void EndScreen::HandleGameEnded(bool success) {
    const int gained = CoinsGained();
    // From here BuildingCleared ignores further rescues, so RescuedCivilians() keeps matching the
    // number on the panel.
    m_Shown = true;
    m_Success = success;
    const engine::Ref<EndScreenInfo>& panel = success ? m_VictoryScreen : m_GameOverScreen;
    SetShown(panel, true);
    const SpawnController* spawner = m_SpawnController.Get();
    EndScreenInfo* info = panel.Get();
    if (!info) return;
    // Without a spawner the kill count shows as 0 and the rest of the panel is still filled.
    info->SetupInfo(spawner ? spawner->KillCount() : 0, m_RescuedCivilians, gained);
    if (engine::TextLabel* replay = info->m_ReplayFileName.Get()) {
        const std::string line = ReplayLine();
        replay->SetText(line);
        replay->GetGameObject().SetActive(!line.empty());
    }
}

void EndScreen::ResetScene() { Leave(false); }

void EndScreen::NextLevel() { Leave(true); }

void EndScreen::Leave(bool nextStage) {
    // two taps in one frame reload once and advance once
    if (m_Leaving) return;
    // Stays set for the life of this object; the reload is expected to bring the next run. Taps on
    // different buttons share it, so the first choice wins.
    m_Leaving = true;
    if (nextStage) {
        if (IntSaveVariable* stage = m_CurrentStageNumber)
            stage->SetValue(engine::math::SaturatingAdd(stage->Value(), 1));
        else
            engine::Log::Error("[EndScreen] {}: m_CurrentStageNumber is not set; the same stage plays again", GetGameObject().Name());
    }
    // Raised after the stage number is stored and before the reload is asked for, so a listener
    // that reads the number sees the new one.
    OnLeaving.Raise(nextStage);
    engine::Engine::Get().ReloadActiveScene();
}

}  // namespace game
