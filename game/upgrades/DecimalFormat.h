#pragma once

#include <string>

namespace game {

// A number rounded to one decimal (a half goes to the even digit) in its shortest form:
// 10, 2.5, -3. Used for the bonus numbers on upgrade cards.
std::string FormatOneDecimal(float value);

}  // namespace game
