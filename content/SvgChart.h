#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

// Text made safe for HTML and SVG, in element text and in quoted attributes alike.
std::string EscapeHtml(std::string_view text);

// Small charts drawn as inline SVG, for pages that must read offline with nothing from elsewhere.
namespace SvgChart {

struct Series {
    std::string name;
    std::string colour;  // a CSS colour, the program's own (never from outside)
    std::vector<double> values;  // one per column
};

// Columns side by side, the series of each column stacked, with the column labels under them,
// a scale on the left, a legend when there are several series, and the axis titles.
std::string Columns(const std::vector<std::string>& labels, const std::vector<Series>& series, std::string_view xTitle,
                    std::string_view yTitle);

struct Bar {
    std::string label;
    double value = 0.0;     // 0 to `full`
    std::string text;       // written after the bar
    bool flagged = false;   // drawn in the warning colour
};

// One horizontal bar per row, its length in proportion to value / full.
std::string Bars(const std::vector<Bar>& bars, double full);

}  // namespace SvgChart

}  // namespace content
