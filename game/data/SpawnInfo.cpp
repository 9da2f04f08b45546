/*
 * Adds up a wave's enemies across its kinds; quantities of zero or less are skipped, so 3, -1 and
 * 2 give 5.
 */
#include "game/data/SpawnInfo.h"

namespace game {

int SpawnInfo::TotalEnemies() const {
    int total = 0;
    for (const EnemyInfo& enemy : m_EnemiesToSpawn)
        if (enemy.Quantity() > 0) total += enemy.Quantity();
    return total;
}

}  // namespace game
