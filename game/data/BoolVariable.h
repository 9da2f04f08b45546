#pragma once

#include "engine/core/GameClock.h"
#include "game/data/GenericVariable.h"

namespace game {

// A shared flag. The pause flag is one: handed to the engine's game clock (GamePause), it holds
// gameplay time while it is set.
class BoolVariable : public GenericVariable<bool>, public engine::PauseSource {
public:
    using GenericVariable<bool>::GenericVariable;

    bool IsPaused() const override { return Value(); }
    engine::Event<>& PauseWritten() override { return OnValueChanged; }
};

}  // namespace game
