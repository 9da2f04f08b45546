#pragma once

#include <limits>
#include <optional>
#include <string>

namespace game {

// Which numbers a field of a data file takes, and what is said about one it doesn't take.
class NumberRange {
public:
    static NumberRange Any() { return {}; }
    // "must be a number >= min"
    static NumberRange AtLeast(float min) { return {min, true, c_NoMax}; }
    // "must be a number > bound"
    static NumberRange Above(float bound) { return {bound, false, c_NoMax}; }
    // "must be a number from min to max", both included
    static NumberRange Between(float min, float max) { return {min, true, max}; }
    // Above `bound` and up to `max`: "must be a number > bound" below, "from bound to max" above.
    static NumberRange AboveUpTo(float bound, float max) { return {bound, false, max}; }

    bool Contains(float value) const;
    // What is reported about `value` (nothing when it is taken); a field that holds no number at
    // all gets ForNonNumber().
    std::optional<std::string> ProblemWith(float value) const;
    std::string ForNonNumber() const;

private:
    static constexpr float c_NoMin = -std::numeric_limits<float>::infinity();
    static constexpr float c_NoMax = std::numeric_limits<float>::infinity();

    NumberRange() = default;
    NumberRange(float min, bool minIncluded, float max) : min_(min), minIncluded_(minIncluded), max_(max) {}

    bool HasMin() const { return min_ != c_NoMin; }
    bool HasMax() const { return max_ != c_NoMax; }
    std::string FromTo() const;
    std::string LowerBound() const;

    float min_ = c_NoMin;
    bool minIncluded_ = true;
    float max_ = c_NoMax;
};

}  // namespace game
