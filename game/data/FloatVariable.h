/*
 * Gives the float variable a class name that headers can forward declare.
 */
#pragma once

#include "game/data/GenericVariable.h"

namespace game {

class FloatVariable : public GenericVariable<float> {
public:
    using GenericVariable<float>::GenericVariable;
};

}  // namespace game
