#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

// One end panel (the victory or the defeat one): its three numbers.
class EndScreenInfo : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> m_TotalEnemiesKilledNumber;
    engine::Ref<engine::TextLabel> m_TotalRescuedCiviliansNumber;
    engine::Ref<engine::TextLabel> m_CollectedCoinsNumber;

    // Writes each number as plain decimal text into its label.
    void SetupInfo(int enemiesKilled, int npcRescued, int coinsCollect);
};

}  // namespace game
