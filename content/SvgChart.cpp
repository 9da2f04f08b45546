/*
 * Builds charts as strings of SVG markup and keeps no state between calls. Columns first finds the
 * highest stack and rounds it up to the top of the scale, then writes the grid, the stacked
 * columns with their labels, the axis titles and the legend. Bars writes one row per bar, measured
 * against a full value from the caller. Text from the caller goes through EscapeHtml before it
 * enters the markup. The look of grid, text and bars hangs on CSS classes that the page has to
 * define.
 */
#include "content/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace content {

// Goes through the text once, byte by byte, so the ampersands it writes are not escaped again and
// UTF-8 letters pass unchanged. Calling it twice on the same text does escape them again.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

namespace SvgChart {

namespace {

// The margins leave a plot 640 - 56 - 16 = 568 wide, in a chart 28 + 200 + 52 = 280 high. The
// legend sits in the top margin, the column labels and the x title in the bottom one.
constexpr double c_Width = 640.0;
constexpr double c_Left = 56.0;
constexpr double c_Right = 16.0;
constexpr double c_Top = 28.0;
constexpr double c_PlotHeight = 200.0;
constexpr double c_Bottom = 52.0;

// A round top for the scale: 1, 2 or 5 times a power of ten at or above `value`.
double RoundTop(double value) {
    // Negated so that NaN ends here too, along with zero and negative values, for which the
    // logarithm below has no use.
    if (!(value > 0.0)) return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    // For 37 the power is 10 and the tries are 10, 20 and 50, so the top is 50; for 70 it is 100.
    // The small allowance keeps a rounding error from pushing a value on to the next step.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= value - 1e-9) return step * power;
    return 10.0 * power;
}

// Rounding to three decimals hides floating-point tails such as 0.6000000000000001. The format
// keeps six significant digits, so 1234567 comes out as 1.23457e+06.
std::string Number(double value) { return fmt::format("{:g}", std::round(value * 1000.0) / 1000.0); }

}  // namespace

std::string Columns(const std::vector<std::string>& labels, const std::vector<Series>& series, std::string_view xTitle,
                    std::string_view yTitle) {
    const size_t columns = labels.size();
    double highest = 0.0;
    for (size_t c = 0; c < columns; ++c) {
        double stack = 0.0;
        // Missing and negative values count as 0. The drawing loop below follows the same rule; if
        // the two differed, a stack could rise above the scale.
        for (const Series& s : series) stack += c < s.values.size() ? std::max(0.0, s.values[c]) : 0.0;
        highest = std::max(highest, stack);
    }
    // Without columns, or with nothing but zeros, this is 1, so the divisions by it below hold.
    const double top = RoundTop(highest);
    const double height = c_Top + c_PlotHeight + c_Bottom;
    const double plotWidth = c_Width - c_Left - c_Right;
    const double step = columns ? plotWidth / static_cast<double>(columns) : plotWidth;
    const double base = c_Top + c_PlotHeight;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" role=\"img\">\n", c_Width,
        height);
    // a round top splits into round steps: 5 of 0.2 for a 1, 4 of 0.5 for a 2, 5 of 1 for a 5
    const double leading = top / std::pow(10.0, std::floor(std::log10(top)));
    // Compared with a margin because the division may not give exactly 2. A top of 20 gets 4 steps
    // of 5, a top of 50 gets 5 steps of 10.
    const int ticks = leading > 1.5 && leading < 2.5 ? 4 : 5;
    for (int tick = 0; tick <= ticks; ++tick) {
        const double value = top * tick / ticks;
        // In SVG y grows downwards, so tick 0 lies at 228 and the last one at 28.
        const double y = base - c_PlotHeight * tick / ticks;
        svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" class=\"grid\"/>", c_Left, y, c_Width - c_Right, y);
        svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" class=\"tick\" text-anchor=\"end\">{}</text>\n", c_Left - 6, y + 4,
                           Number(value));
    }
    // labels thin out so they never overlap
    const size_t labelEvery = std::max<size_t>(1, static_cast<size_t>(std::ceil(36.0 / std::max(step, 1.0))));
    for (size_t c = 0; c < columns; ++c) {
        const double x = c_Left + step * static_cast<double>(c);
        double stacked = 0.0;
        for (const Series& s : series) {
            const double value = c < s.values.size() ? std::max(0.0, s.values[c]) : 0.0;
            if (value <= 0.0) continue;
            const double h = c_PlotHeight * value / top;
            // A rectangle hangs down from its y, so its own height is taken off as well as the
            // parts below it. With a top of 50, a 10 stacked on a 20 is 40 high and starts at 228
            // - 80 - 40 = 108.
            const double y = base - c_PlotHeight * stacked / top - h;
            svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"><title>{}: {}</title></rect>",
                               x + 1, y, std::max(step - 2, 1.0), h, EscapeHtml(s.colour),
                               EscapeHtml(labels[c] + (series.size() > 1 ? " " + s.name : std::string())), Number(value));
            stacked += value;
        }
        if (c % labelEvery == 0)
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"tick\" text-anchor=\"middle\">{}</text>\n", x + step / 2,
                               base + 16, EscapeHtml(labels[c]));
    }
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"middle\">{}</text>", c_Left + plotWidth / 2,
                       base + 40, EscapeHtml(xTitle));
    svg += fmt::format("<text x=\"12\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"middle\" transform=\"rotate(-90 12 {:.1f})\">{}</text>",
                       c_Top + c_PlotHeight / 2, c_Top + c_PlotHeight / 2, EscapeHtml(yTitle));
    if (series.size() > 1) {
        double x = c_Left;
        for (const Series& s : series) {
            svg += fmt::format("<rect x=\"{:.1f}\" y=\"8\" width=\"12\" height=\"12\" fill=\"{}\"/>", x, EscapeHtml(s.colour));
            svg += fmt::format("<text x=\"{:.1f}\" y=\"18\" class=\"tick\">{}</text>", x + 16, EscapeHtml(s.name));
            // The text's width is not measured but estimated at 8 units per byte of the name, plus
            // 24 for the square and the gaps. The entries stay on one line however many there are.
            x += 24 + 8.0 * static_cast<double>(s.name.size());
        }
    }
    svg += "\n</svg>\n";
    return svg;
}

std::string Bars(const std::vector<Bar>& bars, double full) {
    constexpr double rowHeight = 22.0;
    constexpr double labelWidth = 210.0;
    constexpr double textWidth = 150.0;
    const double barSpace = c_Width - labelWidth - textWidth;
    const double height = rowHeight * static_cast<double>(bars.size()) + 8.0;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" role=\"img\">\n", c_Width,
        height);
    // Keeps the division below away from a full value of zero or less.
    const double scale = full > 0.0 ? full : 1.0;
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const double y = 4.0 + rowHeight * static_cast<double>(i);
        // The space for bars is 640 - 210 - 150 = 280, so 30 out of 40 draws 210. A value above
        // `full` stops at 280 and a negative one draws no length.
        const double length = barSpace * std::clamp(bar.value / scale, 0.0, 1.0);
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"tick\" text-anchor=\"end\">{}</text>", labelWidth - 8,
                           y + 15, EscapeHtml(bar.label));
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"16\" class=\"{}\"/>", labelWidth, y + 2,
                           length, bar.flagged ? "bar flagged" : "bar");
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"tick\">{}</text>\n", labelWidth + length + 6, y + 15,
                           EscapeHtml(bar.text));
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace SvgChart

}  // namespace content
