// The frame every chart with axes draws: the plot area x 96..504, y 44..278 of
// the 520 x 340 document, grid lines with tick labels, axis titles, the top
// label and the legend above the plot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <optional>

namespace ko::figures {

// One axis: `lo` is drawn at `pixel_from`, `hi` at `pixel_to`.
struct ChartAxis {
    double lo = 0.0;
    double hi = 1.0;
    double pixel_from = 0.0;
    double pixel_to = 0.0;
    bool log = false;
};

struct LegendEntry {
    std::string name;
    std::string class_name;  // the swatch's class
};

// A coordinate computed from data: fixed, one decimal, correctly rounded.
[[nodiscard]] std::string coord(double x);

// Where v lies on the axis (linear, or on log10 of the values); not clamped.
[[nodiscard]] double axis_position(const ChartAxis& axis, double v);

// Linear: multiples of a 1-2-5 step near a fifth of the span, by repeated
// addition, at most 12; a tick within a billionth of a step of 0 is exactly 0.
// Logarithmic: powers of ten inside the range, at most about 6.
[[nodiscard]] std::vector<double> axis_ticks(const ChartAxis& axis);

// The significant digits that write every tick so that its label, read back
// as a number, lies within 1 % of the tick step of it: 4, or more (up to 17)
// where 4 would write two ticks alike ("1" seven times on an axis from
// 0.99997 to 1) or read another scale ("1000", "1001", "1002" for 1000.5,
// 1001, 1001.5). On a logarithmic axis the step is one of log10. A lone tick
// keeps 4.
[[nodiscard]] unsigned tick_digits(const std::vector<double>& ticks, bool log = false);

// tick_digits of the axis's ticks: the digits a value read off it is written with.
[[nodiscard]] unsigned axis_digits(const ChartAxis& axis);

// The plot's edges along x: the frame runs from 96 to 504 unless the y tick
// labels are too wide for the margin.
constexpr double PLOT_LEFT = 96.0;
constexpr double PLOT_RIGHT = 504.0;

// Where the plot starts along x: 96, or further right where the widest y tick
// label, ending 6 left of the plot, would reach the y title. Every chart with
// a y axis draws its x axis from here.
[[nodiscard]] double plot_left(const std::optional<ChartAxis>& y_axis);

// The plot's rectangle from `left` to 504, y 44..278, with the class when one is given.
[[nodiscard]] std::string plot_rect(double left, std::string_view class_name = {});

// Grid lines and tick labels of the present axes (every k-th x tick where
// their labels would overlap; a label kept inside the view box), the frame
// from the x axis's start (else plot_left), the titles (each cut between
// words where it would leave the view box) and the top label; empty texts
// are left out.
void axes_frame(std::string& body, const std::optional<ChartAxis>& x_axis,
                const std::optional<ChartAxis>& y_axis, std::string_view x_title,
                std::string_view y_title, std::string_view label);

// The texts of the last four named entries, right to left, as the legend
// draws them: whole where they fit above the plot, else the widest cut
// between words, measured whole, and only where the cut begins no other
// entry's name; nothing where two are alike or no such cut makes them fit.
[[nodiscard]] std::optional<std::vector<std::string>> legend_labels(
    const std::vector<LegendEntry>& entries);

// The legend along the plot's top edge, each entry advancing by its measured
// width, the last one rightmost; nothing where legend_labels gives nothing.
// Whether it is drawn: where it is not, the caption names the colours.
bool chart_legend(std::string& body, const std::vector<LegendEntry>& entries);

// The colour a swatch or marker class draws, in words: red, green, violet, grey.
[[nodiscard]] std::string colour_name(std::string_view class_name);

// " Colours: red for a, green for b." for the named entries, in their order.
[[nodiscard]] std::string colours_sentence(const std::vector<LegendEntry>& entries);

// The label above the plot, not shortened; nothing for an empty text.
void top_label(std::string& body, std::string_view text);

}  // namespace ko::figures
