#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Spins the object about its own axes by (objVel_RX, objVel_RY, objVel_RZ) degrees per second.
class rotateObjectAnim : public engine::Behaviour {
public:
    float objVel_RX = 0.0f;
    float objVel_RY = 0.0f;
    float objVel_RZ = 0.0f;

protected:
    void Update() override;
};

}  // namespace game
