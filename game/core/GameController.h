#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Container;
}

namespace game {

class BoolVariable;
class CameraZoom;
class EnemyBase;
class IntSaveVariable;
class PlayerLife;
class SpawnController;

// Owns the life of one run (one play of the current stage; a scene load is a run): holds the game
// paused until the main menu starts it, starts the spawner, counts attempts, decides victory and
// defeat, raises the run events, zooms the camera at the end and reports the run to analytics.
class GameController : public engine::Behaviour {
public:
    static constexpr float c_WinDelay = 2.0f;       // from the end of a won run to OnGamedEndedDelayed
    static constexpr float c_GameOverDelay = 1.5f;  // the same for a lost run

    engine::Event<> OnGameStarted;
    engine::Event<bool> OnGameEnded;
    engine::Event<bool> OnGamedEndedDelayed;

    float m_EndGameZoom = 0.3f;          // times the camera's default field of view
    float m_EndGameZoomDuration = 0.8f;  // seconds
    BoolVariable* m_GamePaused = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    IntSaveVariable* m_TotalAttempts = nullptr;
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<SpawnController> m_SpawnController;
    engine::Ref<PlayerLife> m_PlayerLife;
    engine::Ref<CameraZoom> m_CameraZoom;

    void Inject(engine::Container& container) override;

    // Called once per scene by the main menu when its camera move ends.
    void StartGame();
    // Ends the run as a victory or a defeat. A run ends once: a later call (an enemy leaving the
    // game after the end, the U key pressed again) changes nothing, so a defeat never turns into a
    // victory and the end screen, analytics and delayed event come once.
    void EndGame(bool success);
    // EndGame has ended this run.
    bool HasEnded() const { return m_HasEnded; }

    // Engine running time when the run started; 0 until then.
    float StartTime() const { return m_StartTime; }
    // Engine running time since the run started, time spent paused included.
    float RealGameTime() const;

    // The stored stage number (from 0) as the run plays it (see StageCollectionData::StageNumberInPlay);
    // 0 when the variable is missing.
    int StageNumber() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayerDied();
    void EnemyDied(EnemyBase* enemy);
    void CheckEndGame();
    void Win();
    void GameOver();
    engine::Task RaiseEndedDelayed(bool success, float delay);
    void SetPaused(bool paused);

    float m_StartTime = 0.0f;
    bool m_HasEnded = false;
    engine::Subscription m_PlayerDiedSubscription;
    engine::Subscription m_EnemyDiedSubscription;
    engine::Ref<SpawnController> m_SubscribedSpawner;
};

}  // namespace game
