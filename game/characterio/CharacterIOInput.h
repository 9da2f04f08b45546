#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/MathUtils.h"

namespace game {

class CharacterIOMovement;

// One-finger steering: the press point is an anchor, and once the finger has been down for the
// tap threshold the direction from the anchor to the finger is the running direction (screen
// right is world +x, screen up is world +z). Lifting the finger stops the character.
class CharacterIOInput : public engine::Behaviour {
public:
    float m_TapThreshold = 0.1f;  // seconds the pointer must be down before it steers

    float TimeTapDown() const { return timeTapDown_; }
    engine::vec2 LastTouchPosition() const { return lastTouchPosition_; }
    CharacterIOMovement* Movement() const { return movement_; }

protected:
    void Start() override;
    void Update() override;

private:
    float timeTapDown_ = 0.0f;
    engine::vec2 lastTouchPosition_{0.0f};
    CharacterIOMovement* movement_ = nullptr;
};

}  // namespace game
