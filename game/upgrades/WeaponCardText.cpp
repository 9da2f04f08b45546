/*
 * Gives the weapon classes their card texts; in a list of lines the order is the priority.
 */
#include "game/upgrades/WeaponCardText.h"

#include <fmt/format.h>

namespace game {

std::string FirstChangedLine(std::initializer_list<WeaponCardLine> lines) {
    for (const WeaponCardLine& line : lines)
        if (line.changes) return std::string(line.text);
    return {};
}

std::string CountedStepText(int added, std::string_view one, std::string_view many) {
    if (added == 1) return std::string(one);
    // The pattern is known only at run time: "+{0} Projectiles" with 3 gives "+3 Projectiles".
    return fmt::format(fmt::runtime(many), added);
}

}  // namespace game
