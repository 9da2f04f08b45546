#pragma once

#include "game/enemies/EnemyMovementBase.h"

namespace game {

class Player;

// Runs straight at the player, turning toward it a tenth of the way each physics step.
class EnemyMovementFollow : public EnemyMovementBase {
public:
    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

protected:
    void FixedUpdate() override;
};

}  // namespace game
