#include "game/data/NumberRange.h"

#include <fmt/format.h>

namespace game {

bool NumberRange::Contains(float value) const {
    const bool aboveMin = minIncluded_ ? value >= min_ : value > min_;
    return aboveMin && value <= max_;
}

std::string NumberRange::FromTo() const { return fmt::format("must be a number from {} to {}", min_, max_); }

std::string NumberRange::LowerBound() const {
    if (!HasMin()) return "must be a number";
    return fmt::format("must be a number {} {}", minIncluded_ ? ">=" : ">", min_);
}

std::string NumberRange::ForNonNumber() const { return HasMax() ? FromTo() : LowerBound(); }

std::optional<std::string> NumberRange::ProblemWith(float value) const {
    if (Contains(value)) return std::nullopt;
    if (value > max_) return FromTo();
    // an open lower bound is worth naming as such: 0 is not a radius, though it is "from 0"
    return HasMax() && minIncluded_ ? FromTo() : LowerBound();
}

}  // namespace game
