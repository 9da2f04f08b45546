#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// One line of a weapon card: the text shown when the step changes what it describes.
struct WeaponCardLine {
    bool changes;
    std::string_view text;
};

// The text of the first line whose value changes, or the empty text: a card names one
// improvement, the first in its weapon's order, even when the step brings several.
std::string FirstChangedLine(std::initializer_list<WeaponCardLine> lines);

// The card of a step that adds `added` of something counted: `one` when it adds exactly one,
// otherwise `many` with the number put in for "{0}".
std::string CountedStepText(int added, std::string_view one, std::string_view many);

}  // namespace game
