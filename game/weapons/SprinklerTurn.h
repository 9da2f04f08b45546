#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BoolVariable;

// Turns the sprinkler's arms about the vertical axis, on gameplay time: they stand still while the
// game is paused. Positive degrees turn clockwise seen from above.
class SprinklerTurn : public engine::Behaviour {
public:
    // Editor-set.
    float m_DegreesPerSecond = 120.0f;
    BoolVariable* m_GamePaused = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
