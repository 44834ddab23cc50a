// Series of points drawn as lines on shared axes, with point markers when the
// points are few, shaded bands marking x ranges by a category, a legend of the
// series and one marked point (as a rule the user's own input and answer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/chart_axes.h"

namespace ko::figures {

using ChartPoint = std::pair<double, double>;

// One line; an absent point is a gap. Present points hold finite coordinates.
struct ChartSeries {
    std::string name;  // may be empty
    std::vector<std::optional<ChartPoint>> points;
};

// One sample on the x axis; consecutive samples with one label form one band,
// samples without a label are not shaded.
struct ChartBand {
    double x = 0.0;
    std::optional<std::string> label;
};

// The arguments of line_chart besides the series and bands.
struct LineChartFrame {
    std::string x_title;
    double x_lo = 0.0;
    double x_hi = 1.0;
    std::string y_title;
    std::optional<ChartPoint> mark;
    std::string mark_label;
    std::string top_label;
    bool discrete_x = false;  // separate positions: padded range, markers always drawn
    bool log_x = false;       // a logarithmic x axis is allowed
};

// The axes line_chart draws: no y axis when the series and the mark hold no value.
struct LineChartAxes {
    ChartAxis x;
    std::optional<ChartAxis> y;
};

[[nodiscard]] LineChartAxes line_chart_axes(const std::vector<ChartSeries>& series,
                                            const LineChartFrame& frame);

// The chart's elements, the start of a figure body. The x range is the
// caller's (widened when empty or discrete); the y range follows the data,
// cutting far outliers, and turns logarithmic when the positive data spans
// more than three decades. A point that no other joins gets a marker; the
// band legend stands in the corner of the plot its lines cross least. Axis
// ends stay within the doubles, so every finite value has its place.
[[nodiscard]] std::string line_chart(const std::vector<ChartSeries>& series,
                                     const std::vector<ChartBand>& bands,
                                     const LineChartFrame& frame);

// The chart's elements and what they show, for a caption to tell only that.
struct LineDrawing {
    std::string body;
    bool plotted = false;  // a line, a point marker or a band is drawn
    bool marked = false;   // the marked point is drawn
    // " Colours: ..." where the series legend could not tell the lines
    // apart in its room and was left out, for the caption.
    std::string colours;
};
[[nodiscard]] LineDrawing line_drawing(const std::vector<ChartSeries>& series,
                                       const std::vector<ChartBand>& bands,
                                       const LineChartFrame& frame);

// SVG path data of one series: "M" starts a line, "L" continues it. A point
// that cannot be drawn breaks the line, and so does a pole: a jump across zero
// of more than 0.6 of the plot height that the values on both sides approach
// growing. Segments are clipped to the drawing box.
[[nodiscard]] std::string path_data(const std::vector<std::optional<ChartPoint>>& points,
                                    const ChartAxis& x_axis, const ChartAxis& y_axis);

}  // namespace ko::figures
