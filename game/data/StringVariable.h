/*
 * Fixes GenericVariable's value type to std::string and inherits its constructors unchanged.
 */
#pragma once

#include <string>

#include "game/data/GenericVariable.h"

namespace game {

class StringVariable : public GenericVariable<std::string> {
public:
    using GenericVariable<std::string>::GenericVariable;
};

}  // namespace game
