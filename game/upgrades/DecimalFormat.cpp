#include "game/upgrades/DecimalFormat.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

std::string FormatOneDecimal(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // A float times ten is exact in a double, so a half stays a half and rounding to nearest
    // (the default mode) settles it on the even digit.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    if (tenths == 0.0) return "0";  // no "-0"
    const bool negative = tenths < 0.0;
    const double magnitude = std::fabs(tenths);
    const double whole = std::floor(magnitude / 10.0);
    const int digit = static_cast<int>(magnitude - whole * 10.0);
    std::string text = fmt::format("{}{:.0f}", negative ? "-" : "", whole);
    if (digit != 0) text += fmt::format(".{}", digit);
    return text;
}

}  // namespace game
