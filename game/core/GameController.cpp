#include "game/core/GameController.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/LocalNotificationHelper.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/player/PlayerLife.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace game {

void GameController::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
    if (!m_PlayerLife) m_PlayerLife = container.TryResolve<PlayerLife>();
    if (!m_CameraZoom) m_CameraZoom = container.TryResolve<CameraZoom>();
}

void GameController::Awake() {
    // whatever the pool still holds belongs to an earlier scene
    ObjectPoolingSystem::Clear();
    SetPaused(true);
}

void GameController::Start() {
    if (PlayerLife* life = m_PlayerLife.Get()) {
        life->OnDied.Subscribe(this, &GameController::PlayerDied);
        m_SubscribedLife = life;
    } else {
        engine::Log::Error("[GameController] {}: m_PlayerLife is not set; the run never ends in a defeat",
                           GetGameObject().Name());
    }

    int totalAttempts = 0;
    if (m_TotalAttempts)
        totalAttempts = m_TotalAttempts->Value();
    else
        engine::Log::Error("[GameController] {}: m_TotalAttempts is not set", GetGameObject().Name());
    if (totalAttempts >= 0) LocalNotificationHelper::SetDailyReminders();
}

void GameController::Update() {
    // development key: ends the run as a victory at any moment
    if (engine::Input::Current().KeyDown(engine::Key::U)) EndGame(true);
}

void GameController::OnDestroy() {
    if (PlayerLife* life = m_SubscribedLife.GetEvenIfDestroying())
        life->OnDied.Unsubscribe(this, &GameController::PlayerDied);
    if (SpawnController* spawner = m_SubscribedSpawner.GetEvenIfDestroying())
        spawner->OnAnyEnemyDied.Unsubscribe(this, &GameController::EnemyDied);
    m_SubscribedLife.Reset();
    m_SubscribedSpawner.Reset();
}

int GameController::StageNumber() const {
    if (m_CurrentStageNumber) {
        const SpawnController* spawner = m_SpawnController.Get();
        return StageCollectionData::StageNumberInPlay(m_CurrentStageNumber->Value(), spawner ? spawner->m_StageCollection : nullptr);
    }
    if (!m_ReportedStage) {
        engine::Log::Error("[GameController] {}: m_CurrentStageNumber is not set; playing stage 0",
                           GetGameObject().Name());
        m_ReportedStage = true;
    }
    return 0;
}

float GameController::RealGameTime() const { return engine::Time::Now() - m_StartTime; }

void GameController::SetPaused(bool paused) {
    if (m_GamePaused) {
        m_GamePaused->SetValue(paused);
    } else if (!m_ReportedPause) {
        engine::Log::Error("[GameController] {}: m_GamePaused is not set", GetGameObject().Name());
        m_ReportedPause = true;
    }
}

void GameController::StartGame() {
    const int stage = StageNumber();
    SetPaused(false);

    SpawnController* spawner = m_SpawnController.Get();
    if (spawner)
        spawner->StartSpawner();
    else
        engine::Log::Error("[GameController] {}: m_SpawnController is not set; no wave will come",
                           GetGameObject().Name());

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
        spawner->OnAnyEnemyDied.Subscribe(this, &GameController::EnemyDied);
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
    SetPaused(true);

    if (CameraZoom* zoom = m_CameraZoom.Get()) {
        zoom->ChangeCameraZoom(m_EndGameZoom, m_EndGameZoomDuration);
    } else if (!m_ReportedZoom) {
        // every departure after the end ends the run again: say it once, not at each of them
        engine::Log::Error("[GameController] {}: m_CameraZoom is not set; no zoom at the end", GetGameObject().Name());
        m_ReportedZoom = true;
    }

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
