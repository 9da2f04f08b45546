/*
 * Works out intervals, medians and histogram bins from plain lists of numbers. Bins::Covering
 * fixes the start and count from all lists together, and Tally then counts each list against those
 * same bins, which keeps the counts comparable. Both skip values that aren't finite.
 */
#include "content/BalanceStatistics.h"

#include <algorithm>
#include <cmath>

namespace content::BalanceStatistics {

// For 104 of 200 the centre is about 0.520 and the half width 0.069, giving 0.451 to 0.588.
Interval Wilson(int successes, int trials, double z) {
    if (trials <= 0) return {0.0, 1.0};
    const double n = trials;
    const double p = std::clamp(successes / n, 0.0, 1.0);
    const double z2 = z * z;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = z / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

Bins Bins::Covering(const std::vector<std::vector<double>>& lists, double width) {
    Bins bins;
    bins.width = width > 0.0 ? width : 1.0;
    bool any = false;
    double low = 0.0, high = 0.0;
    for (const auto& list : lists)
        for (double value : list) {
            if (!std::isfinite(value)) continue;
            low = any ? std::min(low, value) : value;
            high = any ? std::max(high, value) : value;
            any = true;
        }
    if (!any) {
        bins.count = 1;
        return bins;
    }
    bins.start = std::floor(low / bins.width) * bins.width;
    // The 1 makes room for the highest value's own bin: 12 to 30 at width 5 starts at 10 and needs
    // floor(20 / 5) + 1 = 5 bins.
    bins.count = static_cast<int>(std::floor((high - bins.start) / bins.width)) + 1;
    return bins;
}

std::vector<int> Bins::Tally(const std::vector<double>& values) const {
    std::vector<int> counts(static_cast<size_t>(std::max(count, 0)), 0);
    for (double value : values) {
        if (!std::isfinite(value)) continue;
        const double place = std::floor((value - start) / width);
        // Tested while still a double, since converting a negative or huge one to size_t is
        // undefined.
        if (place < 0.0 || place >= count) continue;
        ++counts[static_cast<size_t>(place)];
    }
    return counts;
}

double RoundBinWidth(double low, double high, int bins, double smallest) {
    const double span = high - low;
    // Written as a negation so that a NaN span also ends here.
    if (!(span > 0.0) || bins <= 0) return smallest;
    const double rough = span / bins;
    // A span of 47 in 20 bins gives 2.35, so the power is 1 and the first step that reaches it is
    // 5.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= rough) return std::max(step * power, smallest);
    return std::max(10.0 * power, smallest);
}

}  // namespace content::BalanceStatistics
