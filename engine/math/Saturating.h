#pragma once

#include <limits>

namespace engine::math {

// a + b, held at the largest or smallest int instead of overflowing: for counters read from
// stored files, which may hold any value an int can.
constexpr int SaturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

}  // namespace engine::math
