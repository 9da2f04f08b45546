#pragma once

#include <optional>
#include <vector>

namespace content {

// The small statistics the balance report draws on.
namespace BalanceStatistics {

struct Interval {
    double low = 0.0;
    double high = 0.0;
};

// The Wilson score interval of a share of `successes` out of `trials` at about 95 %
// (z = 1.96); 0 to 1 when there was no trial. Unlike the plain normal interval it stays inside
// 0 to 1 and is sound for shares near either end and for few trials.
Interval Wilson(int successes, int trials, double z = 1.959963984540054);

// The middle value (the mean of the two middle ones for an even count); none for no value.
std::optional<double> Median(std::vector<double> values);

// Equal bins from `start`, each `width` wide; value v falls in bin floor((v - start) / width).
struct Bins {
    double start = 0.0;
    double width = 1.0;
    int count = 0;

    double Low(int bin) const { return start + width * bin; }
    // Bins that hold every value of each list (one bin when there is no value at all).
    static Bins Covering(const std::vector<std::vector<double>>& lists, double width);
    // How many values fall in each bin; values outside the bins are left out.
    std::vector<int> Tally(const std::vector<double>& values) const;
};

// A round bin width (1, 2 or 5 times a power of ten) that splits `low` to `high` into at most
// about `bins` bins; `smallest` when the span is smaller.
double RoundBinWidth(double low, double high, int bins, double smallest);

}  // namespace BalanceStatistics

}  // namespace content
