#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/RunStatistics.h"

namespace engine {
class Container;
}

namespace game {

class EndScreenInfo;
class GameController;
class IntSaveVariable;
class SpawnController;

// The end of a run on screen: on the run's delayed end event it shows the victory or the defeat
// panel with the enemies killed (fire trails not counted), the civilians rescued and the coins
// gained during the run (whole coins, cut toward zero), the run's statistics handed to it by
// TakeStatisticsFrom, and the name of the run's replay file when the run is recorded. Its buttons reload the game scene for the
// same stage or, after the stage number went up, for the next one (the stage collection starts
// over after its last stage). On a desktop Enter takes the panel's first way on: the next stage
// after a victory, the same one again after a defeat.
class EndScreen : public engine::Behaviour {
public:
    engine::Ref<SpawnController> m_SpawnController;  // from the scene bindings when left empty
    engine::Ref<GameController> m_GameController;    // the same
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    engine::Ref<EndScreenInfo> m_VictoryScreen;
    engine::Ref<EndScreenInfo> m_GameOverScreen;

    // Raised as a button reloads the scene, with true for the next stage.
    engine::Event<bool> OnLeaving;

    void Inject(engine::Container& container) override;

    // Play the same stage again.
    void ResetScene();
    // Play the next stage.
    void NextLevel();

    // Civilians rescued in this run; every building present when it started adds its own.
    void BuildingCleared(int civilians);

    // The run's statistics come from `ready` when the run ends; the panel shows the last ones.
    void TakeStatisticsFrom(engine::Event<const RunStatistics&>& ready);
    const RunStatistics& Statistics() const { return m_Statistics; }
    // "Replay: <file>" when the run is recorded, empty when it is not.
    static std::string ReplayLine();

    bool IsShowing() const { return m_Shown; }
    bool ShowsVictory() const { return m_Shown && m_Success; }
    int RescuedCivilians() const { return m_RescuedCivilians; }
    float InitialCoins() const { return m_InitialCoins; }
    // The whole coins gained since the run started.
    int CoinsGained() const;

protected:
    void Start() override;
    void Update() override;

private:
    void HandleGameStarted();
    void HandleGameEnded(bool success);
    void Leave(bool nextStage);
    void StatisticsReady(const RunStatistics& statistics);

    float m_InitialCoins = 0.0f;
    int m_RescuedCivilians = 0;
    bool m_Shown = false;
    bool m_Success = false;
    bool m_Leaving = false;
    engine::Subscription m_StartedSubscription;
    engine::Subscription m_EndedSubscription;
    engine::Subscription m_StatisticsSubscription;
    std::vector<engine::Subscription> m_Rescues;
    RunStatistics m_Statistics;
};

}  // namespace game
