/*
 * Gives the int form of the shared variable, with GenericVariable's constructors inherited.
 */
#pragma once

#include "game/data/GenericVariable.h"

namespace game {

class IntVariable : public GenericVariable<int> {
public:
    using GenericVariable<int>::GenericVariable;
};

}  // namespace game
