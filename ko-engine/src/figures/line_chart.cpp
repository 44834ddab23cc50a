#include "figures/line_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "figures/answer_readers.h"
#include "figures/drawing_box.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"
#include "figures/text_measure.h"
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

constexpr double LARGEST = std::numeric_limits<double>::max();

// An axis end kept within the doubles: every value the chart holds is finite,
// and so is every place it takes on the axis.
double within_doubles(double end) {
    return std::clamp(end, -LARGEST, LARGEST);
}

// An empty range around lo: ±1 around 0, else ±10 %. A range of finite ends
// wider than the largest double stays as it is.
void widen_empty(double& lo, double& hi) {
    if (lo < hi && (std::isfinite(hi - lo) || (std::isfinite(lo) && std::isfinite(hi)))) return;
    const double d = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
    lo = within_doubles(lo - d);
    hi = within_doubles(hi + d);
}

// 6 % of the range beyond each end (of its halves where the range itself
// exceeds a double).
void pad(double& lo, double& hi) {
    const double span = hi - lo;
    const double p = std::isfinite(span) ? span * 0.06 : (hi / 2.0 - lo / 2.0) * 0.12;
    lo = within_doubles(lo - p);
    hi = within_doubles(hi + p);
}

ChartAxis x_axis_of(const LineChartFrame& frame, double left) {
    double lo = frame.x_lo;
    double hi = frame.x_hi;
    const bool widen = lo == hi || frame.discrete_x;
    const bool log = frame.log_x && lo > 0.0 && hi > lo;
    if (log) {
        if (widen) {
            lo /= 1.3;
            hi = within_doubles(hi * 1.3);
        }
    } else {
        widen_empty(lo, hi);
        if (widen) pad(lo, hi);
    }
    return {lo, hi, left, PLOT_RIGHT, log};
}

// The y range of the values (none are NaN, at least one), with outliers of a
// long series cut off unless the marked point needs them.
ChartAxis y_axis_of(std::vector<double> values, const std::optional<ChartPoint>& mark) {
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    double lo = *least;
    double hi = *most;
    if (lo > 0.0 && hi / lo > LOG_AXIS_RATIO)
        return {lo / 1.3, within_doubles(hi * 1.3), 278.0, 44.0, true};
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

// An axis whose ends are numbers: every finite value has a place on it.
bool placeable(const ChartAxis& axis) {
    return std::isfinite(axis.lo) && std::isfinite(axis.hi) && axis.lo < axis.hi;
}

// A point of a series where the axes place it, with its value.
struct Placed {
    double px = 0.0;
    double py = 0.0;
    double y = 0.0;
};

// Each point placed, or nothing where the axes cannot place it.
std::vector<std::optional<Placed>> placed_points(
    const std::vector<std::optional<ChartPoint>>& points, const ChartAxis& x_axis,
    const ChartAxis& y_axis) {
    std::vector<std::optional<Placed>> placed;
    placed.reserve(points.size());
    for (const auto& point : points) {
        std::optional<Placed> one;
        if (point && (!x_axis.log || point->first > 0.0) && (!y_axis.log || point->second > 0.0)) {
            const double px = axis_position(x_axis, point->first);
            const double py = axis_position(y_axis, point->second);
            if (std::isfinite(px) && std::isfinite(py)) one = Placed{px, py, point->second};
        }
        placed.push_back(one);
    }
    return placed;
}

// A jump across zero between points i - 1 and i is a pole only where the
// values on both sides grow in magnitude towards it; a side without a further
// point counts as growing. A line that merely crosses zero steeply is joined.
bool pole_before(const std::vector<std::optional<Placed>>& placed, std::size_t i) {
    const Placed& left = *placed[i - 1];
    const Placed& right = *placed[i];
    if (!(left.y * right.y < 0.0 && std::fabs(left.py - right.py) > POLE_JUMP)) return false;
    const auto grows = [](const std::optional<Placed>& further, const Placed& nearer) {
        return !further || std::fabs(nearer.y) > std::fabs(further->y);
    };
    const bool left_grows = i < 2 || grows(placed[i - 2], left);
    const bool right_grows = i + 1 >= placed.size() || grows(placed[i + 1], right);
    return left_grows && right_grows;
}

struct Pixel {
    double x = 0.0;
    double y = 0.0;
};
using Run = std::vector<Pixel>;

// The drawable points as runs of joined points: a point the axes cannot place
// or a pole ends a run.
std::vector<Run> line_runs(const std::vector<std::optional<ChartPoint>>& points,
                           const ChartAxis& x_axis, const ChartAxis& y_axis) {
    const std::vector<std::optional<Placed>> placed = placed_points(points, x_axis, y_axis);
    std::vector<Run> runs;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i]) continue;
        if (i == 0 || !placed[i - 1] || pole_before(placed, i)) runs.emplace_back();
        runs.back().push_back({placed[i]->px, placed[i]->py});
    }
    return runs;
}

void append_point(std::string& data, char command, Pixel at) {
    data += command;
    data += coord(at.x) + "," + coord(at.y) + " ";
}

// The run as "M" and "L" commands, each with a trailing blank, its segments
// clipped to the drawing box; a part that leaves the box and comes back
// starts again with "M".
void append_run(std::string& data, const Run& run) {
    if (run.size() == 1) {
        if (inside_drawing_box(run[0].x, run[0].y)) append_point(data, 'M', run[0]);
        return;
    }
    bool pen_down = false;  // the pen stands at `pen`, where the last part ended
    Pixel pen;
    for (std::size_t k = 1; k < run.size(); ++k) {
        const auto inside =
            clip_to_box(DRAWING_BOX, {run[k - 1].x, run[k - 1].y, run[k].x, run[k].y});
        if (!inside) {
            pen_down = false;
            continue;
        }
        const Pixel start{inside->x1, inside->y1};
        if (!pen_down || pen.x != start.x || pen.y != start.y) append_point(data, 'M', start);
        pen = {inside->x2, inside->y2};
        pen_down = true;
        append_point(data, 'L', pen);
    }
}

std::string path_text(const std::vector<Run>& runs) {
    std::string data;
    for (const Run& run : runs)
        append_run(data, run);
    if (!data.empty()) data.pop_back();
    return data;
}

constexpr double LEGEND_ROW = 16.0;
constexpr double LEGEND_CHARACTER = 7.0;  // an estimate at 13 px

// How often the lines pass through the box.
std::size_t crossings(const std::vector<std::vector<Run>>& lines, const Box& box) {
    std::size_t count = 0;
    for (const std::vector<Run>& runs : lines)
        for (const Run& run : runs) {
            if (run.size() == 1 && inside_box(box, run[0].x, run[0].y)) ++count;
            for (std::size_t k = 1; k < run.size(); ++k)
                if (clip_to_box(box, {run[k - 1].x, run[k - 1].y, run[k].x, run[k].y})) ++count;
        }
    return count;
}

// The band legend's box at the corner that the lines cross least, bottom left
// when that is free; its entries stand 16 apart from the box's top.
Box band_legend_box(const std::vector<std::string>& labels,
                    const std::vector<std::vector<Run>>& lines, double plot_left) {
    std::size_t longest = 0;
    for (const std::string& label : labels)
        longest = std::max(longest, unicode::count_code_points(cut_text(label, 40)));
    const double width = 16.0 + LEGEND_CHARACTER * static_cast<double>(longest);
    const double height = LEGEND_ROW * static_cast<double>(labels.size()) - 6.0;
    const auto at = [&](std::size_t corner) {
        const bool left = corner < 2;
        const bool bottom = corner % 2 == 0;
        const double x = left ? plot_left + 8.0 : 496.0 - width;
        const double y = bottom ? 271.0 - height : 52.0;
        return Box{x, y, x + width, y + height};
    };
    Box best = at(0);
    std::size_t fewest = crossings(lines, best);
    for (std::size_t corner = 1; corner < 4 && fewest > 0; ++corner) {
        const Box box = at(corner);
        const std::size_t count = crossings(lines, box);
        if (count < fewest) {
            best = box;
            fewest = count;
        }
    }
    return best;
}

// The bands and their legend; whether a band was drawn.
bool append_bands(std::string& body, const std::vector<ChartBand>& bands, const ChartAxis& x_axis,
                  const std::vector<std::vector<Run>>& lines) {
    bool drawn = false;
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
        const double l = std::max(x_axis.pixel_from, axis_position(x_axis, left));
        const double r = std::min(504.0, axis_position(x_axis, right));
        if (r > l) {
            body += "<rect class=\"" + std::string(BAND_CLASSES[k % 4]) + "\" x=\"" + coord(l) +
                    "\" y=\"44\" width=\"" + coord(r - l) + "\" height=\"234\"/>";
            drawn = true;
        }
        i = j;
    }
    // The swatches are opaque: a band's own tint laid over another band would
    // show neither colour.
    labels.resize(std::min(labels.size(), MAX_BAND_LEGEND));
    const Box legend = band_legend_box(labels, lines, x_axis.pixel_from);
    double y = legend.top + 9.0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        body += "<rect class=\"" + std::string(MARKER_CLASSES[k % 4]) + "\" x=\"" +
                coord(legend.left) + "\" y=\"" + coord(y - 9.0) +
                "\" width=\"12\" height=\"10\"/><text class=\"kop-lt\" x=\"" +
                coord(legend.left + 16.0) + "\" y=\"" + coord(y) + "\">" +
                xml_escape(cut_text(labels[k], 40)) + "</text>";
        y += LEGEND_ROW;
    }
    return drawn;
}

// Appends each series' line and point markers; the markers' boxes go to
// `discs`.
void append_series(std::string& body, const std::vector<ChartSeries>& series,
                   const std::vector<std::vector<Run>>& lines, const ChartAxis& x_axis,
                   const ChartAxis& y_axis, bool discrete_x, std::vector<Box>& discs) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        const auto& points = series[i].points;
        const std::string path = path_text(lines[i]);
        if (!path.empty())
            body += "<path class=\"" + std::string(LINE_CLASSES[i % 4]) + "\" d=\"" + path + "\"/>";
        const auto marker = [&](double x, double y) {
            body += "<circle class=\"" + std::string(MARKER_CLASSES[i % 4]) + "\" cx=\"" +
                    coord(x) + "\" cy=\"" + coord(y) + "\" r=\"3\"/>";
            discs.push_back({x - 3.0, y - 3.0, x + 3.0, y + 3.0});
        };
        const auto present = static_cast<std::size_t>(std::count_if(
            points.begin(), points.end(), [](const auto& p) { return p.has_value(); }));
        if (!discrete_x && present > MARKED_SERIES_POINTS) {
            // A point joined to no other would be an invisible move.
            for (const Run& run : lines[i])
                if (run.size() == 1 && inside_drawing_box(run[0].x, run[0].y))
                    marker(run[0].x, run[0].y);
            continue;
        }
        std::size_t marked = 0;
        for (const auto& point : points) {
            if (!point) continue;
            if (marked++ == MAX_MARKERS) break;
            const double x = axis_position(x_axis, point->first);
            const double y = axis_position(y_axis, point->second);
            // A point a logarithmic axis cannot place has no marker, nor one
            // far outside the plot.
            if (!inside_drawing_box(x, y)) continue;
            marker(x, y);
        }
    }
}

constexpr std::size_t MARK_LABEL_LENGTH = 40;
constexpr int FARTHER_ROWS = 8;
// How far a label may move to get clear of a line (a row beyond the point's
// own, and no further from the point than this): further out it would no
// longer read as the point's.
constexpr int CLEAR_ROWS = 1;
constexpr double NEAR_MARK = 30.0;
constexpr double ROW_STEP = 16.0;
constexpr double PLOT_TOP = 44.0;
constexpr double PLOT_BOTTOM = 278.0;
constexpr double MARK_SIZE = 15.0;  // kop-mt, monospace
constexpr double MARK_CHARACTER = 0.602 * MARK_SIZE;
// The marker's radius and half its edge's stroke (kop-m).
constexpr double MARKER_REACH = 6.5;

// Whether `text` cut to `cut` ends between two words.
bool cut_between_words(std::string_view text, std::string_view cut) {
    const std::string_view head = cut.substr(0, cut.size() - 3);  // without the "..."
    return head.size() < text.size() && text[head.size()] == ' ';
}

// The marked label in at most 40 characters, cut only between words: a name,
// a number or an entry index cut short reads as another one ("... at
// production_rate = 1...." for 1.5e+09). Where the cut would fall inside a
// word, the input's part (" at ...") goes whole; failing that, the output's
// name is cut between its words and its value kept.
std::string cut_mark_label(std::string_view text) {
    const std::string cut = cut_text(text, MARK_LABEL_LENGTH);
    const std::size_t equals = text.find(" = ");
    const std::size_t at = text.find(" at ");
    const bool value_kept =
        equals == std::string_view::npos || cut.find(" = ") != std::string::npos;
    // A cut just after the output's value would read as its digits cut
    // ("= 1675572..."): the input's part goes whole instead.
    const bool after_value = at != std::string_view::npos && cut.size() == at + 3;
    if (cut == text || (cut_between_words(text, cut) && value_kept && !after_value)) return cut;
    if (at != std::string_view::npos &&
        unicode::count_code_points(text.substr(0, at)) <= MARK_LABEL_LENGTH)
        return std::string(text.substr(0, at));
    if (equals == std::string_view::npos) return cut;
    // The output's name is cut between its words; its value stays whole, the
    // input's part giving way to it.
    const std::string_view name = text.substr(0, equals);
    const std::string_view value = at != std::string_view::npos && at > equals
                                       ? text.substr(equals, at - equals)
                                       : text.substr(equals);
    const std::size_t value_length = unicode::count_code_points(value);
    if (value_length + 4 > MARK_LABEL_LENGTH) return cut;
    const double room = MARK_CHARACTER * static_cast<double>(MARK_LABEL_LENGTH - value_length);
    return fit_between_words(name, TextFace::monospace, MARK_SIZE, room)
               .value_or(cut_text(name, MARK_LABEL_LENGTH - value_length)) +
           std::string(value);
}

struct MarkText {
    double x = 0.0;
    double y = 0.0;
    TextAnchor anchor = TextAnchor::start;
};

// How far the label's descenders reach below its baseline; a round letter's
// overshoot, a fraction of a unit, is left to the room above the point.
double ink_depth(const std::string& label) {
    const double below = text_box(label, TextFace::monospace, MARK_SIZE, 0.0, 0.0, TextAnchor::start).bottom;
    return below > 1.0 ? below : 0.0;
}

// Where the marked label may stand: right of the point, left of it, or
// centred on the plot; above the point, or below it near the top. Centred
// above it, the label rises by its descenders' `depth`, which would otherwise
// reach down to the point. The first is the place a plot of nothing else
// would give it.
std::vector<MarkText> mark_places(double px, double py, double w, double depth, double left) {
    std::vector<MarkText> places;
    const double above = py - 10.0;
    const double below = py + 22.0;
    const std::array<double, 2> rows =
        py < 74.0 ? std::array{below, above} : std::array{above, below};
    for (double ty : rows) {
        if (px + 10.0 + w <= PLOT_RIGHT) places.push_back({px + 10.0, ty, TextAnchor::start});
        if (px - 10.0 - w >= left) places.push_back({px - 10.0, ty, TextAnchor::end});
        places.push_back(
            {std::clamp(300.0, left + w / 2.0, PLOT_RIGHT - w / 2.0), ty == above ? ty - depth : ty,
             TextAnchor::middle});
    }
    return places;
}

// Whether a series' line runs through the box, its stroke's half-width
// around it included.
bool crossed_by(const Box& box, const std::vector<std::vector<Run>>& lines) {
    constexpr double STROKE = 1.5;
    const Box wide{box.left - STROKE, box.top - STROKE, box.right + STROKE, box.bottom + STROKE};
    for (const auto& runs : lines)
        for (const Run& run : runs)
            for (std::size_t k = 1; k < run.size(); ++k)
                if (clip_segment(wide, run[k - 1].x, run[k - 1].y, run[k].x - run[k - 1].x,
                                 run[k].y - run[k - 1].y))
                    return true;
    return false;
}

bool append_mark(std::string& body, const ChartPoint& mark, std::string_view mark_label,
                 const ChartAxis& x_axis, const ChartAxis& y_axis, const std::vector<Box>& discs,
                 const std::vector<std::vector<Run>>& lines) {
    const double px = axis_position(x_axis, mark.first);
    const double py = axis_position(y_axis, mark.second);
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    // The label where it stands clear of every text and swatch drawn before,
    // of the series' points (a point under it would hide in its ink) and of
    // their lines (a line through it crosses out its letters); failing that
    // where only a line runs through it; failing that without the input's
    // part; failing that where the plot alone would put it.
    std::vector<Box> placed = drawn_boxes(body);
    placed.insert(placed.end(), discs.begin(), discs.end());
    // Its own marker too, edge included: nearer, the halo beneath a
    // descender would bite into the marker.
    placed.push_back({px - MARKER_REACH, py - MARKER_REACH, px + MARKER_REACH, py + MARKER_REACH});
    std::vector<std::string> labels{cut_mark_label(mark_label)};
    if (const std::size_t at = labels.front().find(" at "); at != std::string::npos)
        labels.push_back(labels.front().substr(0, at));
    std::optional<std::pair<std::string, MarkText>> chosen;
    // Beside the point, else in the next row above or below it, inside the
    // plot; the whole label before the one without the input's part.
    for (const std::string& label : labels)
        for (int row = 0; !chosen && row <= CLEAR_ROWS; ++row) {
            const double w = text_width(label, TextFace::monospace, MARK_SIZE);
            for (MarkText place : mark_places(px, py, w, ink_depth(label), x_axis.pixel_from)) {
                if (row > 0) {
                    place.y += (place.y < py ? -ROW_STEP : ROW_STEP) * row;
                    if (place.y - MARK_SIZE < PLOT_TOP || place.y > PLOT_BOTTOM) continue;
                }
                const Box box = text_box(label, TextFace::monospace, MARK_SIZE, place.x, place.y, place.anchor);
                const double away = std::hypot(std::max({box.left - px, 0.0, px - box.right}),
                                               std::max({box.top - py, 0.0, py - box.bottom}));
                if (away > NEAR_MARK || !clear_of(box, placed) || crossed_by(box, lines)) continue;
                chosen = {label, place};
                break;
            }
            if (chosen) break;
        }
    for (const std::string& label : labels) {
        if (chosen) break;
        const double w = text_width(label, TextFace::monospace, MARK_SIZE);
        for (const MarkText& place : mark_places(px, py, w, ink_depth(label), x_axis.pixel_from)) {
            if (!clear_of(
                    text_box(label, TextFace::monospace, MARK_SIZE, place.x, place.y, place.anchor),
                    placed))
                continue;
            chosen = {label, place};
            break;
        }
        if (chosen) break;
    }
    // Among dense points, a row further above or below the point, inside the
    // plot, rather than a label over the points.
    for (int row = 1; !chosen && row <= FARTHER_ROWS; ++row)
        for (const std::string& label : labels) {
            const double w = text_width(label, TextFace::monospace, MARK_SIZE);
            for (const double ty : {py - 10.0 - ROW_STEP * row, py + 22.0 + ROW_STEP * row}) {
                if (ty - MARK_SIZE < PLOT_TOP || ty > PLOT_BOTTOM) continue;
                for (MarkText place : mark_places(px, py, w, ink_depth(label), x_axis.pixel_from)) {
                    place.y = ty;
                    if (clear_of(text_box(label, TextFace::monospace, MARK_SIZE, place.x, place.y, place.anchor),
                                 placed)) {
                        chosen = {label, place};
                        break;
                    }
                }
                if (chosen) break;
            }
            if (chosen) break;
        }
    if (!chosen) {
        const std::string& label = labels.front();
        const double w = 9.0 * static_cast<double>(unicode::count_code_points(label));
        MarkText place{0.0, py < 74.0 ? py + 22.0 : py - 10.0, TextAnchor::start};
        if (px + 10.0 + w <= PLOT_RIGHT) {
            place.x = px + 10.0;
        } else if (px - 10.0 - w >= x_axis.pixel_from) {
            place = {px - 10.0, place.y, TextAnchor::end};
        } else {
            place = {std::clamp(300.0, x_axis.pixel_from + w / 2.0, PLOT_RIGHT - w / 2.0),
                     place.y < py ? place.y - ink_depth(label) : place.y, TextAnchor::middle};
        }
        chosen = {label, place};
    }
    const auto& [label, place] = *chosen;
    const char* anchor = place.anchor == TextAnchor::start ? "start"
                         : place.anchor == TextAnchor::end ? "end"
                                                           : "middle";
    body += "<circle class=\"kop-m\" cx=\"" + coord(px) + "\" cy=\"" + coord(py) +
            "\" r=\"6\"/><text class=\"kop-mt\" x=\"" + coord(place.x) + "\" y=\"" +
            coord(place.y) + "\" text-anchor=\"" + anchor + "\">" + xml_escape(label) + "</text>";
    return true;
}

}  // namespace

std::string path_data(const std::vector<std::optional<ChartPoint>>& points, const ChartAxis& x_axis,
                      const ChartAxis& y_axis) {
    return path_text(line_runs(points, x_axis, y_axis));
}

LineChartAxes line_chart_axes(const std::vector<ChartSeries>& series, const LineChartFrame& frame) {
    std::vector<double> ys;
    for (const ChartSeries& one : series)
        for (const auto& point : one.points)
            if (point && !std::isnan(point->second)) ys.push_back(point->second);
    if (frame.mark && !std::isnan(frame.mark->second)) ys.push_back(frame.mark->second);
    std::optional<ChartAxis> y;
    if (!ys.empty()) y = y_axis_of(ys, frame.mark);
    // A y range that cannot be placed draws no y axis: no labels to make room for.
    const bool drawn_y = y && placeable(*y);
    return {x_axis_of(frame, drawn_y ? plot_left(y) : PLOT_LEFT), y};
}

LineDrawing line_drawing(const std::vector<ChartSeries>& series,
                         const std::vector<ChartBand>& bands, const LineChartFrame& frame) {
    const LineChartAxes axes = line_chart_axes(series, frame);
    const ChartAxis x_axis = axes.x;
    std::optional<ChartAxis> y_axis = axes.y;
    LineDrawing drawing;
    std::string& body = drawing.body;
    // A range that no double can hold places nothing: only the frame.
    if (!placeable(x_axis)) {
        axes_frame(body, std::nullopt, std::nullopt, frame.x_title, frame.y_title, frame.top_label);
        return drawing;
    }
    if (y_axis && !placeable(*y_axis)) y_axis.reset();

    std::vector<std::vector<Run>> lines;
    if (y_axis)
        for (const ChartSeries& one : series)
            lines.push_back(line_runs(one.points, x_axis, *y_axis));

    if (!bands.empty()) drawing.plotted = append_bands(body, bands, x_axis, lines);
    axes_frame(body, x_axis, y_axis, frame.x_title, frame.y_title, frame.top_label);
    if (!y_axis) return drawing;

    body += "<clipPath id=\"CLIPID\">" + plot_rect(x_axis.pixel_from) +
            "</clipPath><g clip-path=\"url(#CLIPID)\">";
    const std::size_t before = body.size();
    std::vector<Box> discs;
    append_series(body, series, lines, x_axis, *y_axis, frame.discrete_x, discs);
    drawing.plotted = drawing.plotted || body.size() > before;
    body += "</g>";

    if (series.size() > 1) {
        std::vector<LegendEntry> legend;
        for (std::size_t i = 0; i < series.size(); ++i)
            legend.push_back({series[i].name, SWATCH_CLASSES[i % 4]});
        if (!chart_legend(body, legend)) drawing.colours = colours_sentence(legend);
    }
    if (frame.mark && (!y_axis->log || frame.mark->second > 0.0))
        drawing.marked = append_mark(body, *frame.mark, frame.mark_label, x_axis, *y_axis, discs, lines);
    return drawing;
}

std::string line_chart(const std::vector<ChartSeries>& series, const std::vector<ChartBand>& bands,
                       const LineChartFrame& frame) {
    return line_drawing(series, bands, frame).body;
}

}  // namespace ko::figures
