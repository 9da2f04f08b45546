#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class CharacterIOMovement;

// Desktop steering with the arrow keys and W, A, S, D, or a gamepad's left stick; opposite keys cancel. Stops the character
// on every frame without a key, so it must not share a character with the touch input.
class KeyboardInput : public engine::Behaviour {
public:
    CharacterIOMovement* Movement() const { return movement_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    CharacterIOMovement* movement_ = nullptr;
};

}  // namespace game
