/*
 * Fills the three number labels of an end panel in one pass over label and value pairs; the pairs
 * point at the references, and an unset label is skipped.
 */
#include "game/ui/EndScreenInfo.h"

#include <string>

#include "engine/ui/TextLabel.h"

namespace game {

void EndScreenInfo::SetupInfo(int enemiesKilled, int npcRescued, int coinsCollect) {
    for (const auto& [label, number] : {std::pair{&m_TotalEnemiesKilledNumber, enemiesKilled},
                                        std::pair{&m_TotalRescuedCiviliansNumber, npcRescued},
                                        std::pair{&m_CollectedCoinsNumber, coinsCollect}}) {
        if (engine::TextLabel* shown = label->Get()) shown->SetText(std::to_string(number));
    }
}

}  // namespace game
