#pragma once

#include "game/enemies/EnemyShooter.h"

namespace game {

// Shoots in a random heading.
class EnemySparky : public EnemyShooter {
protected:
    engine::quat ShotRotation() override { return RandomHeading(); }
};

}  // namespace game
