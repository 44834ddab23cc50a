#include "figures/plane_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "coerce/coerce_input.h"
#include "figures/answer_readers.h"
#include "figures/drawing_box.h"
#include "figures/text_boxes.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {

namespace {

using Point = std::pair<double, double>;

struct PointSet {
    std::string name;
    std::vector<Point> points;
};

constexpr std::size_t MIN_POINTS = 3;
constexpr std::size_t MAX_POINTS = 400;
constexpr std::size_t MAX_MATRIX_SIDE = 40;
constexpr std::size_t MAX_INPUT_SQUARES = 20;
constexpr std::size_t MAX_SQUARES_DRAWN = 40;
constexpr std::size_t MAX_VECTORS_DRAWN = 5;
constexpr std::size_t MAX_LEGEND_LABELS = 4;
// A coefficient of w at most this is taken as zero.
constexpr double TINY = 1e-300;
// The larger span fills 1 / (2 x 0.58) of the plot, leaving room round the points.
constexpr double HALF_SPAN = 0.58;

constexpr const char* LINE_CLASSES[] = {"kop-c", "kop-c2", "kop-c3", "kop-c4"};
constexpr const char* MARKER_CLASSES[] = {"kop-d", "kop-d2", "kop-d3", "kop-d4"};

// The given input read under its declaration, when it has one with a spec.
std::optional<coerce::InputValue> coerced(const FigureContext& context,
                                          const coerce::GivenInput& given) {
    const FigureInput* input = declared_input(context, given.name);
    if (!input || !input->spec) return std::nullopt;
    auto value = coerce::coerce_input(*input->spec, given.value);
    if (!value) return std::nullopt;
    return std::move(*value);
}

std::string sig(double x) {
    return pyfmt::format_sig(x, 4);
}

std::string pair_text(double a, double b) {
    return "(" + sig(a) + ", " + sig(b) + ")";
}

// A range left empty or not finite gets room on both sides.
void widen(double& lo, double& hi) {
    if (hi > lo && std::isfinite(hi - lo)) return;
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= p;
    hi += p;
}

// The least and the largest of the values that are not NaN.
std::pair<double, double> extent(const std::vector<double>& values) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (double v : values) {
        if (std::isnan(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

// Labels of the points, each text with the number it writes where it is one.
struct PointLabels {
    std::string source;
    std::vector<std::string> texts;
    std::vector<std::optional<double>> numbers;
};

// Labels of the points: an answer list of numbers or texts as long as the
// points, else an input vector as long.
std::optional<PointLabels> point_labels(const FigureContext& context, std::size_t count) {
    for (const AnswerRow& row : context.rows) {
        const json::Array* items = row.value.as_array();
        if (!items || items->size() != count) continue;
        PointLabels labels{row.name, {}, {}};
        for (const json::Value& item : *items) {
            if (const std::string* text = item.as_string()) {
                labels.texts.push_back(*text);
                labels.numbers.emplace_back();
            } else if (item.as_number()) {
                const double number = finite_number(item).value_or(0.0);
                labels.texts.push_back(sig(number));
                labels.numbers.emplace_back(number);
            } else {
                break;
            }
        }
        if (labels.texts.size() == count) return labels;
    }
    for (const coerce::GivenInput& given : context.given_inputs) {
        auto value = coerced(context, given);
        const std::vector<double>* entries = value ? value->as_vector() : nullptr;
        if (entries && entries->size() == count)
            return PointLabels{given.name, number_texts(*entries), {entries->begin(), entries->end()}};
    }
    return std::nullopt;
}

// The legend of the label texts in colour order: "<source> <text>" where the
// entries fit whole; else the texts alone, the caption naming the source, a
// number with fewer digits where that is what fits and the texts stay apart.
// Whether a legend was drawn.
bool label_legend(std::string& body, const std::string& source,
                  const std::vector<std::string>& distinct,
                  const std::vector<std::optional<double>>& numbers) {
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < distinct.size(); ++k)
        entries.push_back({source + " " + distinct[k], MARKER_CLASSES[k % 4]});
    if (chart_legend(body, entries)) return true;
    const bool all_numbers = std::all_of(numbers.begin(), numbers.end(),
                                         [](const auto& number) { return number.has_value(); });
    for (unsigned digits = 4; digits >= 1; --digits) {
        for (std::size_t k = 0; k < distinct.size(); ++k)
            entries[k].name = all_numbers ? pyfmt::format_sig(*numbers[k], digits) : distinct[k];
        if (legend_labels(entries)) return chart_legend(body, entries);
        if (!all_numbers) break;
    }
    return false;
}

std::vector<Point> two_column_points(const std::vector<std::vector<double>>& rows) {
    std::vector<Point> points;
    for (const auto& row : rows) points.emplace_back(row[0], row[1]);
    return points;
}

std::string circle(const char* class_name, double cx, double cy, std::string_view r) {
    return std::string("<circle class=\"") + class_name + "\" cx=\"" + coord(cx) + "\" cy=\"" +
           coord(cy) + "\" r=\"" + std::string(r) + "\"/>";
}

// The dashed line between two ends, cut to the drawing box; nothing when an
// end lies beyond every number or the line misses the box.
std::string separating_line(double x1, double y1, double x2, double y2) {
    const auto inside = clip_to_box(DRAWING_BOX, {x1, y1, x2, y2});
    if (!inside) return {};
    return "<line class=\"kop-c4\" stroke-dasharray=\"6 4\" x1=\"" + coord(inside->x1) + "\" y1=\"" +
           coord(inside->y1) + "\" x2=\"" + coord(inside->x2) + "\" y2=\"" + coord(inside->y2) + "\"/>";
}

std::string clip_group_start(const ChartAxis& x_axis) {
    return "<clipPath id=\"CLIPID\">" + plot_rect(x_axis.pixel_from) +
           "</clipPath><g clip-path=\"url(#CLIPID)\">";
}

std::optional<FigureDraft> points_figure(const FigureContext& context, const PointSet& points,
                                         std::size_t points_input,
                                         const std::vector<PlaneVector>& vectors) {
    const auto labels = point_labels(context, points.points.size());

    std::vector<PointSet> squares;
    for (const AnswerRow& row : context.rows) {
        auto matrix = read_matrix_value(row.value);
        if (matrix && matrix->front().size() == 2) squares.push_back({row.name, two_column_points(*matrix)});
    }
    for (std::size_t i = 0; i < context.given_inputs.size(); ++i) {
        if (i == points_input) continue;
        auto value = coerced(context, context.given_inputs[i]);
        const coerce::InputMatrix* matrix = value ? value->as_matrix() : nullptr;
        if (matrix && !matrix->empty() && matrix->front().size() == 2 &&
            matrix->size() <= MAX_INPUT_SQUARES)
            squares.push_back({context.given_inputs[i].name, two_column_points(*matrix)});
    }

    std::vector<const PlaneVector*> stars;
    const PlaneVector* w = nullptr;
    for (const PlaneVector& vector : vectors) {
        if (vector.name != "w") stars.push_back(&vector);
        else if (!w) w = &vector;
    }
    std::optional<double> b;
    for (const coerce::GivenInput& given : context.given_inputs) {
        if (given.name != "b") continue;
        if (auto text = given_value_text(given.value))
            if (auto number = read_number_unit(*text)) b = number->first;
        break;
    }
    const bool line = w && b;

    std::vector<double> xs;
    std::vector<double> ys;
    auto add = [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    };
    for (const auto& [x, y] : points.points) add(x, y);
    for (const PointSet& set : squares)
        for (const auto& [x, y] : set.points) add(x, y);
    for (const PlaneVector* star : stars) add(star->first, star->second);
    const std::optional<PlaneAxes> plane = plane_axes(xs, ys);
    if (!plane) return std::nullopt;
    const PlaneAxes& axes = *plane;
    auto px = [&](double x) { return axis_position(axes.x, x); };
    auto py = [&](double y) { return axis_position(axes.y, y); };

    std::string body;
    axes_frame(body, axes.x, axes.y, "First column", "Second column", context.answer_label);
    body += clip_group_start(axes.x);
    if (line) {
        const double wx = w->first;
        const double wy = w->second;
        std::optional<std::pair<Point, Point>> ends;
        if (std::fabs(wy) > TINY) {
            ends = {{axes.x.lo, -(wx * axes.x.lo + *b) / wy}, {axes.x.hi, -(wx * axes.x.hi + *b) / wy}};
        } else if (std::fabs(wx) > TINY) {
            ends = {{-*b / wx, axes.y.lo}, {-*b / wx, axes.y.hi}};
        }
        if (ends) body += separating_line(px(ends->first.first), py(ends->first.second),
                                          px(ends->second.first), py(ends->second.second));
    }
    std::vector<std::string> distinct;
    std::vector<std::optional<double>> distinct_numbers;
    for (std::size_t i = 0; i < points.points.size(); ++i) {
        std::size_t marker = 0;
        if (labels) {
            const std::string& text = i < labels->texts.size() ? labels->texts[i] : std::string();
            auto found = std::find(distinct.begin(), distinct.end(), text);
            marker = static_cast<std::size_t>(found - distinct.begin());
            if (found == distinct.end()) {
                distinct.push_back(text);
                distinct_numbers.push_back(labels->numbers[i]);
            }
        }
        body += circle(MARKER_CLASSES[marker % 4], px(points.points[i].first),
                       py(points.points[i].second), "5");
    }
    for (const PointSet& set : squares)
        for (std::size_t i = 0; i < std::min(set.points.size(), MAX_SQUARES_DRAWN); ++i)
            body += "<rect class=\"kop-k\" x=\"" + coord(px(set.points[i].first) - 6.0) + "\" y=\"" +
                    coord(py(set.points[i].second) - 6.0) + "\" width=\"12\" height=\"12\"/>";
    for (const PlaneVector* star : stars) {
        const double x = px(star->first);
        const double y = py(star->second);
        const std::pair<double, double> corners[] = {
            {x, y - 9.0}, {x + 8.0, y + 6.0}, {x - 8.0, y - 3.0}, {x + 8.0, y - 3.0}, {x - 8.0, y + 6.0}};
        body += "<path class=\"kop-m\" d=\"";
        for (std::size_t k = 0; k < std::size(corners); ++k)
            body += (k ? " L" : "M") + coord(corners[k].first) + "," + coord(corners[k].second);
        body += " Z\"/>";
    }
    body += "</g>";
    // Where the legend cannot tell the colours apart, the caption does.
    std::string colours;
    if (labels && distinct.size() <= MAX_LEGEND_LABELS &&
        !label_legend(body, labels->source, distinct, distinct_numbers)) {
        std::vector<LegendEntry> legend;
        for (std::size_t k = 0; k < distinct.size(); ++k)
            legend.push_back({distinct[k], MARKER_CLASSES[k % 4]});
        colours = colours_sentence(legend);
    }

    std::string caption = "The " + std::to_string(points.points.size()) + " rows of " + points.name +
                          " as points (first column across, second up)";
    if (labels) caption += ", coloured by " + labels->source;
    caption += "." + colours;
    for (const PointSet& set : squares)
        caption += " Squares: " + set.name + " (" + std::to_string(set.points.size()) + " points).";
    for (const PlaneVector* star : stars)
        caption += " Star: " + star->name + " = " + pair_text(star->first, star->second) + ".";
    if (line) caption += " Line: where w.x + b = 0.";
    return FigureDraft{"The points of " + points.name + " in the plane", std::move(body),
                       std::move(caption)};
}

struct Tip {
    double x = 0.0;
    double y = 0.0;
};

// Where a vector's label may stand beside its tip: above right (first
// choice), above left, below right, below left.
struct LabelPlace {
    double dx;
    double dy;
    TextAnchor anchor;
};
constexpr LabelPlace LABEL_PLACES[] = {{7.0, -7.0, TextAnchor::start},
                                       {-7.0, -7.0, TextAnchor::end},
                                       {7.0, 18.0, TextAnchor::start},
                                       {-7.0, 18.0, TextAnchor::end}};
constexpr double VECTOR_LABEL_SIZE = 13.0;  // kop-bt

// The vectors' labels, "name (x, y)" or the name alone, each at the first
// place beside its tip where it stays in the view box and clear of the frame's
// texts and the labels placed before it; the names of those with no such
// place are added to `unlabelled`.
std::vector<std::string> vector_labels(const std::vector<PlaneVector>& vectors,
                                       const std::vector<Tip>& tips, std::vector<Box> placed,
                                       bool with_values, std::vector<std::string>& unlabelled) {
    std::vector<std::string> elements(vectors.size());
    for (std::size_t k = 0; k < vectors.size(); ++k) {
        const PlaneVector& vector = vectors[k];
        const std::string text =
            with_values ? vector.name + " " + pair_text(vector.first, vector.second) : vector.name;
        bool labelled = false;
        for (const LabelPlace& place : LABEL_PLACES) {
            const double x = tips[k].x + place.dx;
            const double y = tips[k].y + place.dy;
            const Box box =
                text_box(text, TextFace::sans_bold, VECTOR_LABEL_SIZE, x, y, place.anchor);
            if (!clear_of(box, placed)) continue;
            placed.push_back(box);
            elements[k] = "<text class=\"kop-bt\" x=\"" + coord(x) + "\" y=\"" + coord(y) + "\"" +
                          (place.anchor == TextAnchor::end ? " text-anchor=\"end\"" : "") + ">" +
                          xml_escape(text) + "</text>";
            labelled = true;
            break;
        }
        if (!labelled) unlabelled.push_back(vector.name);
    }
    return elements;
}

std::optional<FigureDraft> vectors_figure(const FigureContext& context,
                                          std::vector<PlaneVector> vectors) {
    bool any_answer = false;
    for (const AnswerRow& row : context.rows) {
        const json::Array* items = row.value.as_array();
        if (!items || items->size() != 2) continue;
        auto numbers = read_number_list(*items);
        if (!numbers) continue;
        vectors.push_back({row.name, (*numbers)[0], (*numbers)[1], true});
        any_answer = true;
    }
    if (any_answer) {
        // The first answer vector's unit, taken as same_vector_unit takes it.
        const auto reference = std::find_if(vectors.begin(), vectors.end(),
                                            [](const PlaneVector& vector) { return vector.from_answer; });
        std::string unit;
        for (const AnswerRow& row : context.rows)
            if (row.name == reference->name) {
                unit = row.unit;
                break;
            }
        std::erase_if(vectors,
                      [&](const PlaneVector& vector) { return !same_vector_unit(context, unit, vector); });
    }
    std::vector<std::string> zero_names;
    std::erase_if(vectors, [&](const PlaneVector& vector) {
        // -0 counts as zero; NaN does not.
        const bool zero = vector.first == 0.0 && vector.second == 0.0;
        if (zero) zero_names.push_back(vector.name);
        return zero;
    });
    const bool answer_left = std::any_of(vectors.begin(), vectors.end(),
                                         [](const PlaneVector& vector) { return vector.from_answer; });
    if (vectors.size() < 2 || !answer_left) return std::nullopt;
    if (vectors.size() > MAX_VECTORS_DRAWN) vectors.resize(MAX_VECTORS_DRAWN);

    std::vector<double> xs{0.0};
    std::vector<double> ys{0.0};
    for (const PlaneVector& vector : vectors) {
        xs.push_back(vector.first);
        ys.push_back(vector.second);
    }
    const std::optional<PlaneAxes> plane = plane_axes(xs, ys);
    if (!plane) return std::nullopt;
    const PlaneAxes& axes = *plane;
    const double x0 = axis_position(axes.x, 0.0);
    const double y0 = axis_position(axes.y, 0.0);

    std::string body;
    axes_frame(body, axes.x, axes.y, "First entry", "Second entry", context.answer_label);
    std::vector<Tip> tips;
    for (const PlaneVector& vector : vectors)
        tips.push_back({axis_position(axes.x, vector.first), axis_position(axes.y, vector.second)});
    // Each label where it stands clear; where one cannot, every label gives
    // its name only, the caption giving the values.
    const std::vector<Box> frame_texts = drawn_boxes(body);
    std::vector<std::string> unlabelled;
    std::vector<std::string> labels = vector_labels(vectors, tips, frame_texts, true, unlabelled);
    if (!unlabelled.empty()) {
        unlabelled.clear();
        labels = vector_labels(vectors, tips, frame_texts, false, unlabelled);
    }
    std::string listed;
    for (std::size_t k = 0; k < vectors.size(); ++k) {
        const PlaneVector& vector = vectors[k];
        // The answer's arrows in the series colours, the inputs' in grey.
        const char* line = vector.from_answer ? LINE_CLASSES[k % 3] : "kop-c4";
        const char* marker = vector.from_answer ? MARKER_CLASSES[k % 3] : "kop-d4";
        const auto [px, py] = tips[k];
        body += std::string("<line class=\"") + line + "\" x1=\"" + coord(x0) + "\" y1=\"" +
                coord(y0) + "\" x2=\"" + coord(px) + "\" y2=\"" + coord(py) + "\"/>" +
                circle(marker, px, py, "4.5") + labels[k];
        listed += (k ? ", " : "") + vector.name + " = " + pair_text(vector.first, vector.second);
    }
    std::string caption = "Each vector drawn from the origin: " + listed + " (answers drawn bold).";
    if (!unlabelled.empty()) {
        std::string names;
        for (const std::string& name : unlabelled)
            names += (names.empty() ? "" : ", ") + name;
        caption += " No room to label " + names + " in the figure.";
    }
    if (!zero_names.empty()) {
        std::string names;
        for (const std::string& name : zero_names) names += (names.empty() ? "" : ", ") + name;
        caption += " Zero (not drawn): " + names + ".";
    }
    return FigureDraft{"The vectors in the plane", std::move(body), std::move(caption)};
}

}  // namespace

std::optional<PlaneAxes> plane_axes(const std::vector<double>& xs, const std::vector<double>& ys) {
    auto [xmin, xmax] = extent(xs);
    auto [ymin, ymax] = extent(ys);
    const double span = std::max({xmax - xmin, ymax - ymin, TINY});
    const double cx = (xmin + xmax) / 2.0;
    const double cy = (ymin + ymax) / 2.0;
    const double h = HALF_SPAN * span;
    double ylo = cy - h;
    double yhi = cy + h;
    widen(ylo, yhi);
    if (!std::isfinite(yhi - ylo)) return std::nullopt;
    const ChartAxis y{ylo, yhi, 278.0, 44.0, false};
    // The plot starts where the y tick labels leave room, one scale kept on
    // both axes over the width left.
    const double left = plot_left(y);
    const double hx = h * (PLOT_RIGHT - left) / 234.0;
    double xlo = cx - hx;
    double xhi = cx + hx;
    widen(xlo, xhi);
    if (!std::isfinite(xhi - xlo)) return std::nullopt;
    return PlaneAxes{{xlo, xhi, left, PLOT_RIGHT, false}, y};
}

std::optional<std::vector<std::vector<double>>> read_matrix_value(const json::Value& value) {
    const json::Array* rows = value.as_array();
    if (!rows || rows->empty() || rows->size() > MAX_MATRIX_SIDE) return std::nullopt;
    std::vector<std::vector<double>> matrix;
    for (const json::Value& row : *rows) {
        const json::Array* items = row.as_array();
        if (!items) return std::nullopt;
        auto numbers = read_number_list(*items);
        if (!numbers) return std::nullopt;
        if (matrix.empty() && (numbers->empty() || numbers->size() > MAX_MATRIX_SIDE)) return std::nullopt;
        if (!matrix.empty() && numbers->size() != matrix.front().size()) return std::nullopt;
        matrix.push_back(std::move(*numbers));
    }
    return matrix;
}

std::vector<std::string> number_texts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(sig(v));
    return texts;
}

bool same_vector_unit(const FigureContext& context, std::string_view unit, const PlaneVector& vector) {
    if (vector.from_answer) {
        for (const AnswerRow& row : context.rows)
            if (row.name == vector.name) return row.unit == unit;
    } else if (const FigureInput* input = declared_input(context, vector.name)) {
        return input->unit == unit;
    }
    return unit.empty();
}

std::optional<FigureDraft> plane_figure(const FigureContext& context) {
    std::vector<PlaneVector> vectors;
    std::optional<PointSet> points;
    std::size_t points_input = 0;
    for (std::size_t i = 0; i < context.given_inputs.size(); ++i) {
        const coerce::GivenInput& given = context.given_inputs[i];
        const FigureInput* declared = declared_input(context, given.name);
        // A network's inputs are the network figure's to draw.
        if (declared && declared->type == "edges") return std::nullopt;
        auto value = coerced(context, given);
        if (!value) continue;
        if (const std::vector<double>* entries = value->as_vector()) {
            if (entries->size() == 2) vectors.push_back({given.name, (*entries)[0], (*entries)[1], false});
        } else if (const coerce::InputMatrix* matrix = value->as_matrix()) {
            if (!points && !matrix->empty() && matrix->front().size() == 2 &&
                matrix->size() >= MIN_POINTS &&
                matrix->size() <= MAX_POINTS) {
                points = PointSet{given.name, two_column_points(*matrix)};
                points_input = i;
            }
        }
    }
    if (points) return points_figure(context, *points, points_input, vectors);
    return vectors_figure(context, std::move(vectors));
}

}  // namespace ko::figures
