#include "figures/line_chart.h"

#include <algorithm>
#include <cmath>

#include "figures/answer_readers.h"
#include "figures/figure_document.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr const char* LINE_CLASSES[] = {"kop-c", "kop-c2", "kop-c3", "kop-c4"};
constexpr const char* MARKER_CLASSES[] = {"kop-d", "kop-d2", "kop-d3", "kop-d4"};
constexpr const char* SWATCH_CLASSES[] = {"kop-b", "kop-b2", "kop-b3", "kop-b4"};
constexpr const char* BAND_CLASSES[] = {"kop-s", "kop-s2", "kop-s3", "kop-s4"};

// Above this ratio of the largest to the smallest positive y the axis is
// logarithmic (the bar chart waits for four decades; a line stays readable
// longer on a linear axis, so three are enough here).
constexpr double LOG_AXIS_RATIO = 1000.0;
// Markers only on series this short, unless the x values are positions.
constexpr std::size_t MARKED_SERIES_POINTS = 12;
constexpr std::size_t MAX_MARKERS = 64;
// A jump across zero of more than 0.6 of the plot height is a pole: not joined.
constexpr double POLE_JUMP = 140.4;
constexpr std::size_t MAX_BAND_LEGEND = 4;

// An empty or infinite range around lo: ±1 around 0, else ±10 %.
void widen_empty(double& lo, double& hi) {
    if (lo < hi && std::isfinite(hi - lo)) return;
    const double d = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
    lo -= d;
    hi += d;
}

void pad(double& lo, double& hi) {
    const double p = (hi - lo) * 0.06;
    lo -= p;
    hi += p;
}

ChartAxis x_axis_of(const LineChartFrame& frame) {
    double lo = frame.x_lo;
    double hi = frame.x_hi;
    const bool widen = lo == hi || frame.discrete_x;
    const bool log = frame.log_x && lo > 0.0 && hi > lo;
    if (log) {
        if (widen) {
            lo /= 1.3;
            hi *= 1.3;
        }
    } else {
        widen_empty(lo, hi);
        if (widen) pad(lo, hi);
    }
    return {lo, hi, 96.0, 504.0, log};
}

// The y range of the values (none are NaN, at least one), with outliers of a
// long series cut off unless the marked point needs them.
ChartAxis y_axis_of(std::vector<double> values, const std::optional<ChartPoint>& mark) {
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    double lo = *least;
    double hi = *most;
    if (lo > 0.0 && hi / lo > LOG_AXIS_RATIO) return {lo / 1.3, hi * 1.3, 278.0, 44.0, true};
    if (values.size() >= 10) {
        std::sort(values.begin(), values.end());
        const std::size_t count = values.size();
        const double q1 = values[count / 10];
        const double q9 = values[9 * count / 10];
        if (q1 < q9 && hi - lo > 8.0 * (q9 - q1)) {
            lo = std::max(lo, q1 - (q9 - q1));
            hi = std::min(hi, q9 + (q9 - q1));
            if (mark && !std::isnan(mark->second)) {
                lo = std::min(lo, mark->second);
                hi = std::max(hi, mark->second);
            }
        }
    }
    widen_empty(lo, hi);
    pad(lo, hi);
    return {lo, hi, 278.0, 44.0, false};
}

void append_bands(std::string& body, const std::vector<ChartBand>& bands, const ChartAxis& x_axis) {
    std::vector<std::string> labels;  // distinct, in order of first appearance
    const std::size_t n = bands.size();
    for (std::size_t i = 0; i < n;) {
        if (!bands[i].label) {
            ++i;
            continue;
        }
        const std::string& label = *bands[i].label;
        std::size_t j = i + 1;
        while (j < n && bands[j].label == label)
            ++j;
        auto known = std::find(labels.begin(), labels.end(), label);
        const std::size_t k = static_cast<std::size_t>(known - labels.begin());
        if (known == labels.end()) labels.push_back(label);
        const double left = i == 0 ? bands[0].x : (bands[i - 1].x + bands[i].x) / 2.0;
        const double right = j == n ? bands[j - 1].x : (bands[j - 1].x + bands[j].x) / 2.0;
        const double l = std::max(96.0, axis_position(x_axis, left));
        const double r = std::min(504.0, axis_position(x_axis, right));
        if (r > l)
            body += "<rect class=\"" + std::string(BAND_CLASSES[k % 4]) + "\" x=\"" + coord(l) +
                    "\" y=\"44\" width=\"" + coord(r - l) + "\" height=\"234\"/>";
        i = j;
    }
    // The band legend sits inside the plot, bottom left, its last entry at 270.
    const std::size_t m = std::min(labels.size(), MAX_BAND_LEGEND);
    double y = 270.0 - 16.0 * (static_cast<double>(m) - 1.0);
    for (std::size_t k = 0; k < m; ++k) {
        body += "<rect class=\"" + std::string(BAND_CLASSES[k % 4]) + "\" x=\"104\" y=\"" +
                coord(y - 9.0) +
                "\" width=\"12\" height=\"10\"/><text class=\"kop-lt\" x=\"120\" y=\"" + coord(y) +
                "\">" + xml_escape(cut_text(labels[k], 40)) + "</text>";
        y += 16.0;
    }
}

void append_series(std::string& body, const std::vector<ChartSeries>& series,
                   const ChartAxis& x_axis, const ChartAxis& y_axis, bool discrete_x) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        const auto& points = series[i].points;
        const std::string path = path_data(points, x_axis, y_axis);
        if (!path.empty())
            body += "<path class=\"" + std::string(LINE_CLASSES[i % 4]) + "\" d=\"" + path + "\"/>";
        const auto present = static_cast<std::size_t>(std::count_if(
            points.begin(), points.end(), [](const auto& p) { return p.has_value(); }));
        if (!discrete_x && present > MARKED_SERIES_POINTS) continue;
        std::size_t marked = 0;
        for (const auto& point : points) {
            if (!point) continue;
            if (marked++ == MAX_MARKERS) break;
            const double x = axis_position(x_axis, point->first);
            const double y = axis_position(y_axis, point->second);
            // A point a logarithmic axis cannot place has no marker.
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            body += "<circle class=\"" + std::string(MARKER_CLASSES[i % 4]) + "\" cx=\"" +
                    coord(x) + "\" cy=\"" + coord(y) + "\" r=\"3\"/>";
        }
    }
}

void append_mark(std::string& body, const ChartPoint& mark, std::string_view mark_label,
                 const ChartAxis& x_axis, const ChartAxis& y_axis) {
    const double px = axis_position(x_axis, mark.first);
    const double py = axis_position(y_axis, mark.second);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    const std::string label = cut_text(mark_label, 40);
    const double w = 9.0 * static_cast<double>(unicode::count_code_points(label));
    double tx = 0.0;
    const char* anchor = "start";
    if (px + 10.0 + w <= 504.0) {
        tx = px + 10.0;
    } else if (px - 10.0 - w >= 96.0) {
        tx = px - 10.0;
        anchor = "end";
    } else {
        tx = std::clamp(300.0, 96.0 + w / 2.0, 504.0 - w / 2.0);
        anchor = "middle";
    }
    const double ty = py < 74.0 ? py + 22.0 : py - 10.0;
    body += "<circle class=\"kop-m\" cx=\"" + coord(px) + "\" cy=\"" + coord(py) +
            "\" r=\"6\"/><text class=\"kop-mt\" x=\"" + coord(tx) + "\" y=\"" + coord(ty) +
            "\" text-anchor=\"" + anchor + "\">" + xml_escape(label) + "</text>";
}

}  // namespace

std::string path_data(const std::vector<std::optional<ChartPoint>>& points, const ChartAxis& x_axis,
                      const ChartAxis& y_axis) {
    std::string data;
    bool previous_drawn = false;
    double previous_y = 0.0;  // the previous point's value and position, once drawn
    double previous_py = 0.0;
    for (const auto& point : points) {
        bool drawn = false;
        if (point && (!x_axis.log || point->first > 0.0) && (!y_axis.log || point->second > 0.0)) {
            const double px = axis_position(x_axis, point->first);
            const double py = axis_position(y_axis, point->second);
            if (std::isfinite(px) && std::isfinite(py)) {
                const bool pole =
                    previous_y * point->second < 0.0 && std::fabs(previous_py - py) > POLE_JUMP;
                data += (previous_drawn && !pole ? "L" : "M") + coord(px) + "," + coord(py) + " ";
                drawn = true;
                previous_y = point->second;
                previous_py = py;
            }
        }
        previous_drawn = drawn;
    }
    if (!data.empty()) data.pop_back();
    return data;
}

LineChartAxes line_chart_axes(const std::vector<ChartSeries>& series, const LineChartFrame& frame) {
    std::vector<double> ys;
    for (const ChartSeries& one : series)
        for (const auto& point : one.points)
            if (point && !std::isnan(point->second)) ys.push_back(point->second);
    if (frame.mark && !std::isnan(frame.mark->second)) ys.push_back(frame.mark->second);
    LineChartAxes axes{x_axis_of(frame), std::nullopt};
    if (!ys.empty()) axes.y = y_axis_of(ys, frame.mark);
    return axes;
}

std::string line_chart(const std::vector<ChartSeries>& series, const std::vector<ChartBand>& bands,
                       const LineChartFrame& frame) {
    const LineChartAxes axes = line_chart_axes(series, frame);
    const ChartAxis x_axis = axes.x;
    const std::optional<ChartAxis> y_axis = axes.y;

    std::string body;
    if (!bands.empty()) append_bands(body, bands, x_axis);
    axes_frame(body, x_axis, y_axis, frame.x_title, frame.y_title, frame.top_label);
    if (!y_axis) return body;

    body +=
        "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
        "<g clip-path=\"url(#CLIPID)\">";
    append_series(body, series, x_axis, *y_axis, frame.discrete_x);
    body += "</g>";

    if (series.size() > 1) {
        std::vector<LegendEntry> legend;
        for (std::size_t i = 0; i < series.size(); ++i)
            legend.push_back({series[i].name, SWATCH_CLASSES[i % 4]});
        chart_legend(body, legend);
    }
    if (frame.mark && (!y_axis->log || frame.mark->second > 0.0))
        append_mark(body, *frame.mark, frame.mark_label, x_axis, *y_axis);
    return body;
}

}  // namespace ko::figures
