#include "game/core/GameController.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/LocalNotificationHelper.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GamePause.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/player/PlayerLife.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace game {

namespace {
constexpr const char* c_Tag = "GameController";
}

void GameController::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
    if (!m_PlayerLife) m_PlayerLife = container.TryResolve<PlayerLife>();
    if (!m_CameraZoom) m_CameraZoom = container.TryResolve<CameraZoom>();
}

void GameController::Awake() {
    // whatever the pool still holds belongs to an earlier scene
    ObjectPoolingSystem::Clear();
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
    SetPaused(true);
}

void GameController::Start() {
    if (PlayerLife* life = m_PlayerLife.Get())
        m_PlayerDiedSubscription = life->OnDied.Connect(this, &GameController::PlayerDied);
    else
        engine::MissingReference::Report(*this, c_Tag, "m_PlayerLife", "the run never ends in a defeat");

    int totalAttempts = 0;
    if (engine::MissingReference::Check(*this, m_TotalAttempts, c_Tag, "m_TotalAttempts", "attempts are not counted"))
        totalAttempts = m_TotalAttempts->Value();
    if (totalAttempts >= 0) LocalNotificationHelper::SetDailyReminders();
}

void GameController::Update() {
    // development key: ends the run as a victory at any moment
    if (engine::Input::Current().KeyDown(engine::Key::U)) EndGame(true);
}

int GameController::StageNumber() const {
    if (m_CurrentStageNumber) {
        const SpawnController* spawner = m_SpawnController.Get();
        return StageCollectionData::StageNumberInPlay(m_CurrentStageNumber->Value(), spawner ? spawner->m_StageCollection : nullptr);
    }
    engine::MissingReference::Report(*this, c_Tag, "m_CurrentStageNumber", "playing stage 0");
    return 0;
}

float GameController::RealGameTime() const { return engine::Time::Now() - m_StartTime; }

void GameController::SetPaused(bool paused) {
    // the flag feeds the game clock; without it (reported when this woke) nothing pauses
    if (m_GamePaused) m_GamePaused->SetValue(paused);
}

void GameController::StartGame() {
    const int stage = StageNumber();
    SetPaused(false);

    SpawnController* spawner = m_SpawnController.Get();
    if (spawner)
        spawner->StartSpawner();
    else
        engine::MissingReference::Report(*this, c_Tag, "m_SpawnController", "no wave will come");

    {
        // one write for both counters: a kill between two saves would make them disagree
        engine::Settings::Batch attempts(engine::Settings::Current());
        StageCollectionData::AddAttemptsForStage(stage);
        if (m_TotalAttempts) m_TotalAttempts->SetValue(engine::math::SaturatingAdd(m_TotalAttempts->Value(), 1));
    }
    m_StartTime = engine::Time::Now();
    OnGameStarted.Raise();

    // a second start must not make every departure end the run twice
    if (spawner && m_SubscribedSpawner.GetEvenIfDestroying() != spawner) {
        m_EnemyDiedSubscription = spawner->OnAnyEnemyDied.Connect(this, &GameController::EnemyDied);
        m_SubscribedSpawner = spawner;
    }

    AnalyticsHelper::LevelStarted(stage + 1, StageCollectionData::GetAttemptsForStage(stage));
}

void GameController::EnemyDied(EnemyBase* /*enemy*/) { CheckEndGame(); }

void GameController::CheckEndGame() {
    SpawnController* spawner = m_SpawnController.Get();
    if (spawner && spawner->SpawnFinished() && !spawner->HasBossInGame()) EndGame(true);
}

void GameController::PlayerDied() { EndGame(false); }

void GameController::EndGame(bool success) {
    // once the schedule is done every enemy leaving the game asks for a victory, also after the
    // end (a defeat, or the enemies the water still reaches): the first end is the run's end
    if (m_HasEnded) return;
    m_HasEnded = true;
    SetPaused(true);

    if (CameraZoom* zoom = m_CameraZoom.Get())
        zoom->ChangeCameraZoom(m_EndGameZoom, m_EndGameZoomDuration);
    else
        engine::MissingReference::Report(*this, c_Tag, "m_CameraZoom", "no zoom at the end");

    const int stage = StageNumber();
    const int level = stage + 1;
    const int attempts = StageCollectionData::GetAttemptsForStage(stage);
    if (success) {
        AnalyticsHelper::LevelCompleted(level, attempts);
        StartTask(RaiseEndedDelayed(true, c_WinDelay));
    } else {
        AnalyticsHelper::LevelFailed(level, attempts);
        StartTask(RaiseEndedDelayed(false, c_GameOverDelay));
    }

    OnGameEnded.Raise(success);

    AnalyticsHelper::LevelFinished(m_TotalAttempts ? m_TotalAttempts->Value() : 0, level);
}

engine::Task GameController::RaiseEndedDelayed(bool success, float delay) {
    // engine time: the pause flag set by the end does not hold it
    co_await engine::Seconds(delay);
    if (success)
        Win();
    else
        GameOver();
}

void GameController::Win() { OnGamedEndedDelayed.Raise(true); }

void GameController::GameOver() { OnGamedEndedDelayed.Raise(false); }

}  // namespace game
