#pragma once

#include "game/data/GenericVariable.h"

namespace game {

class BoolVariable : public GenericVariable<bool> {
public:
    using GenericVariable<bool>::GenericVariable;
};

}  // namespace game
