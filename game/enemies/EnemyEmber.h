#pragma once

#include "game/enemies/EnemyShooter.h"

namespace game {

class Player;

// Shoots level at the player, whatever the height difference.
class EnemyEmber : public EnemyShooter {
public:
    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

protected:
    engine::quat ShotRotation() override;
};

}  // namespace game
