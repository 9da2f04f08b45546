#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

class RunStatisticsView;

// One end panel (the victory or the defeat one): its three numbers, the run's statistics and the
// line naming the run's replay file.
class EndScreenInfo : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> m_TotalEnemiesKilledNumber;
    engine::Ref<engine::TextLabel> m_TotalRescuedCiviliansNumber;
    engine::Ref<engine::TextLabel> m_CollectedCoinsNumber;
    engine::Ref<RunStatisticsView> m_RunStatistics;
    engine::Ref<engine::TextLabel> m_ReplayFileName;

    // Writes each number as plain decimal text into its label.
    void SetupInfo(int enemiesKilled, int npcRescued, int coinsCollect);
};

}  // namespace game
