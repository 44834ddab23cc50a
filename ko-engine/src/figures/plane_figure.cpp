#include "figures/plane_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "coerce/coerce_input.h"
#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/point_labels.h"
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
// A coefficient of w at most this is taken as zero.
constexpr double TINY = 1e-300;
// The larger span fills 1 / (2 x 0.58) of the plot, leaving room round the points.
constexpr double HALF_SPAN = 0.58;
// The most digits a rounded legend key is tried with.
constexpr unsigned MAX_ROUNDED_DIGITS = 9;
constexpr std::string_view ROUNDED = "\u2248";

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

// Labels of the points: a number, or a text where the label is no number.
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
                labels.texts.emplace_back();
                labels.numbers.emplace_back(finite_number(item).value_or(0.0));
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
            return PointLabels{given.name, std::vector<std::string>(count),
                               {entries->begin(), entries->end()}};
    }
    return std::nullopt;
}

// The points grouped by the value of their label: a colour stands for one
// value, so two labels are one only where their numbers (or, for texts, their
// texts) are equal.
struct LabelValues {
    std::vector<std::size_t> of_point;  // the value of each point, by first appearance
    std::vector<std::string> texts;     // the text keying each value
    std::vector<double> numbers;        // each value, where every one is a number
};

LabelValues label_values(const PointLabels& labels) {
    LabelValues values;
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < labels.texts.size(); ++i) {
        const auto same = [&](std::size_t first) {
            return labels.numbers[first].has_value() == labels.numbers[i].has_value() &&
                   (labels.numbers[i] ? *labels.numbers[first] == *labels.numbers[i]
                                      : labels.texts[first] == labels.texts[i]);
        };
        const auto found = std::find_if(firsts.begin(), firsts.end(), same);
        values.of_point.push_back(static_cast<std::size_t>(found - firsts.begin()));
        if (found == firsts.end()) firsts.push_back(i);
    }
    std::vector<double> numbers;
    for (std::size_t first : firsts)
        if (labels.numbers[first]) numbers.push_back(*labels.numbers[first]);
    const std::vector<std::string> number_keys = key_texts(numbers);
    if (numbers.size() == firsts.size()) values.numbers = numbers;
    std::size_t next_number = 0;
    for (std::size_t first : firsts)
        values.texts.push_back(labels.numbers[first] ? number_keys[next_number++] : labels.texts[first]);
    return values;
}

bool texts_apart(const std::vector<std::string>& texts);

// The key of each of the answer's own numbers that the labels also write
// (the best score among the scores), reconciled with the label above the
// plot so that one value reads one text: an exact key is the text both
// write; a rounded key takes the answer's own text where that is exact,
// else the longer of the two, marked rounded in both places. The written
// values for the label above.
std::vector<WrittenValue> written_once(const FigureContext& context, LabelValues& values) {
    std::vector<WrittenValue> written;
    if (values.numbers.size() != values.texts.size()) return written;
    for (const AnswerRow& row : context.rows) {
        const std::optional<double> v = finite_number(row.value);
        if (!v) continue;
        const auto found = std::find(values.numbers.begin(), values.numbers.end(), *v);
        if (found == values.numbers.end()) continue;
        const std::size_t k = static_cast<std::size_t>(found - values.numbers.begin());
        std::string text = values.texts[k];
        if (text.starts_with(ROUNDED)) {
            const std::string own = label_number(*v);
            const std::string key = text.substr(ROUNDED.size());
            text = reads_as_answer(*v, own) ? own
                   : std::string(ROUNDED) + (significant_digits(own) > significant_digits(key) ? own : key);
            std::vector<std::string> trial = values.texts;
            trial[k] = text;
            if (!texts_apart(trial) || !rounded_texts_clear(values.numbers, trial)) continue;
            values.texts = std::move(trial);
        }
        written.push_back({*v, text});
    }
    // The other keys the label above writes as the legend and labels do.
    for (std::size_t k = 0; k < values.numbers.size(); ++k)
        if (std::none_of(written.begin(), written.end(),
                         [&](const WrittenValue& w) { return w.value == values.numbers[k]; }))
            written.push_back({values.numbers[k], values.texts[k]});
    return written;
}

// The keys whose value the label above also writes.
std::vector<std::size_t> written_keys(const LabelValues& values, const FigureContext& context) {
    std::vector<std::size_t> keys;
    if (values.numbers.size() != values.texts.size()) return keys;
    for (const AnswerRow& row : context.rows)
        if (const std::optional<double> v = finite_number(row.value)) {
            const auto found = std::find(values.numbers.begin(), values.numbers.end(), *v);
            if (found != values.numbers.end()) keys.push_back(static_cast<std::size_t>(found - values.numbers.begin()));
        }
    return keys;
}

// No two texts alike, a rounded mark aside.
bool texts_apart(const std::vector<std::string>& texts) {
    std::vector<std::string> plain;
    for (const std::string& text : texts)
        plain.push_back(text.starts_with(ROUNDED) ? text.substr(ROUNDED.size()) : text);
    std::sort(plain.begin(), plain.end());
    return std::adjacent_find(plain.begin(), plain.end()) == plain.end();
}

// The legend of the label values in colour order: "<source> <text>" where the
// entries fit whole; else the texts alone, the caption naming the source;
// else, for numbers, the most digits that fit, marked rounded where they are
// not the value, as long as different values read apart, a value the label
// above writes too never with fewer digits than that label gives it. Whether
// a legend was drawn; the texts keying the values are those it shows.
bool label_legend(std::string& body, const std::string& source, LabelValues& values,
                  const std::vector<const char*>& palette,
                  const std::vector<std::size_t>& also_written) {
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < values.texts.size(); ++k)
        entries.push_back({source + " " + values.texts[k], palette[k]});
    if (chart_legend(body, entries)) return true;
    for (std::size_t k = 0; k < values.texts.size(); ++k) entries[k].name = values.texts[k];
    if (chart_legend(body, entries)) return true;
    if (values.numbers.size() != values.texts.size()) return false;
    for (unsigned digits = MAX_ROUNDED_DIGITS; digits >= 1; --digits) {
        const auto rounded = rounded_key_texts(values.numbers, digits);
        if (!rounded) return false;
        // A value the figure writes elsewhere too keeps at least those digits.
        std::vector<std::string> texts = *rounded;
        for (std::size_t k : also_written) {
            const std::string own = label_number(values.numbers[k]);
            if (significant_digits(texts[k]) < significant_digits(own))
                texts[k] = reads_as_answer(values.numbers[k], own) ? own : std::string(ROUNDED) + own;
        }
        if (!texts_apart(texts) || !rounded_texts_clear(values.numbers, texts)) continue;
        for (std::size_t k = 0; k < texts.size(); ++k) entries[k].name = texts[k];
        if (chart_legend(body, entries)) {
            values.texts = std::move(texts);
            return true;
        }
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

// The dashed line as drawn.
std::string separating_line(const Segment& inside) {
    return "<line class=\"kop-c4\" stroke-dasharray=\"6 4\" x1=\"" + coord(inside.x1) + "\" y1=\"" +
           coord(inside.y1) + "\" x2=\"" + coord(inside.x2) + "\" y2=\"" + coord(inside.y2) + "\"/>";
}

std::string clip_group_start(const ChartAxis& x_axis) {
    return "<clipPath id=\"CLIPID\">" + plot_rect(x_axis.pixel_from) +
           "</clipPath><g clip-path=\"url(#CLIPID)\">";
}

struct Tip {
    double x = 0.0;
    double y = 0.0;
};

// Where a label may stand beside its tip: above right (first choice), above
// left, below right, below left.
struct LabelPlace {
    double dx;
    double dy;
    TextAnchor anchor;
};
constexpr LabelPlace LABEL_PLACES[] = {{7.0, -7.0, TextAnchor::start},
                                       {-7.0, -7.0, TextAnchor::end},
                                       {7.0, 18.0, TextAnchor::start},
                                       {-7.0, 18.0, TextAnchor::end}};
constexpr double LABEL_SIZE = 13.0;  // kop-bt
constexpr double TIP_RADIUS = 4.5;   // a vector's tip disc

// Each text beside its tip, at the first place where it stays in the view
// box and clear of `placed`, of every tip's disc and of the labels placed
// before it; the indices of those with no such place are added to
// `unplaced`, their element left empty.
std::vector<std::string> labels_beside(const std::vector<std::string>& texts,
                                       const std::vector<Tip>& tips, std::vector<Box> placed,
                                       std::vector<std::size_t>& unplaced) {
    const std::vector<Box> frame_texts = placed;
    for (const Tip& tip : tips)
        placed.push_back({tip.x - TIP_RADIUS, tip.y - TIP_RADIUS, tip.x + TIP_RADIUS, tip.y + TIP_RADIUS});
    std::vector<std::string> elements(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const auto box_at = [&](const LabelPlace& at) {
            return text_box(texts[k], TextFace::sans_bold, LABEL_SIZE, tips[k].x + at.dx,
                            tips[k].y + at.dy, at.anchor);
        };
        const auto place = std::find_if(std::begin(LABEL_PLACES), std::end(LABEL_PLACES), [&](const LabelPlace& at) {
            return clear_of(box_at(at), placed) && apart_on_its_line(box_at(at), frame_texts);
        });
        if (place == std::end(LABEL_PLACES)) {
            unplaced.push_back(k);
            continue;
        }
        placed.push_back(box_at(*place));
        elements[k] = "<text class=\"kop-bt\" x=\"" + coord(tips[k].x + place->dx) + "\" y=\"" +
                      coord(tips[k].y + place->dy) + "\"" +
                      (place->anchor == TextAnchor::end ? " text-anchor=\"end\"" : "") + ">" +
                      xml_escape(texts[k]) + "</text>";
    }
    return elements;
}

// The vectors' labels, "name (x, y)" or the name alone, beside their tips
// clear of the frame's texts and of each other; the names of those with no
// place are added to `unlabelled`.
std::vector<std::string> vector_labels(const std::vector<PlaneVector>& vectors,
                                       const std::vector<std::string>& pairs,
                                       const std::vector<Tip>& tips, const std::vector<Box>& placed,
                                       bool with_values, std::vector<std::string>& unlabelled) {
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < vectors.size(); ++k)
        texts.push_back(with_values ? vectors[k].name + " " + pairs[k] : vectors[k].name);
    std::vector<std::size_t> unplaced;
    std::vector<std::string> elements = labels_beside(texts, tips, placed, unplaced);
    for (std::size_t k : unplaced) unlabelled.push_back(vectors[k].name);
    return elements;
}

// The box a mark of this half size covers round its centre.
Box mark_box(const Tip& at, double half) {
    return {at.x - half, at.y - half, at.x + half, at.y + half};
}

// The marker classes the label values may take: the four colours, less the
// grey where squares, markers of their own, draw in it.
std::vector<const char*> point_palette(bool grey_drawn) {
    std::vector<const char*> palette(std::begin(MARKER_CLASSES), std::end(MARKER_CLASSES));
    if (grey_drawn) palette.pop_back();
    return palette;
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

    // A colour for each value of the labels while the palette lasts; beyond
    // it one colour, each point labelled with its value beside it, or the
    // values listed in the caption where the labels do not fit.
    const std::vector<const char*> palette = point_palette(!squares.empty());
    std::optional<LabelValues> values =
        labels ? std::optional(label_values(*labels)) : std::nullopt;
    const bool coloured = values && values->texts.size() <= palette.size();
    // The legend is chosen first: the label above then writes its values as
    // the legend does.
    std::string legend;
    if (values) written_once(context, *values);
    const bool legend_drawn = coloured && label_legend(legend, labels->source, *values, palette,
                                                       written_keys(*values, context));
    std::vector<WrittenValue> written;
    if (values) written = written_once(context, *values);
    const std::string top = label_above(context, written);

    std::string body;
    std::vector<Segment> lines;  // data drawn as lines, which no leader crosses
    axes_frame(body, axes.x, axes.y, "First column", "Second column", top);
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
        // Cut to the drawing box; nothing where an end lies beyond every
        // number or the line misses the box.
        if (ends)
            if (const auto inside = clip_to_box(DRAWING_BOX, {px(ends->first.first), py(ends->first.second),
                                                              px(ends->second.first), py(ends->second.second)})) {
                body += separating_line(*inside);
                lines.push_back(*inside);
            }
    }
    std::vector<Tip> tips;
    for (const auto& [x, y] : points.points) tips.push_back({px(x), py(y)});
    for (std::size_t i = 0; i < tips.size(); ++i)
        body += circle(coloured ? palette[values->of_point[i]] : "kop-d", tips[i].x, tips[i].y, "5");
    std::vector<Box> marks;  // of the squares and stars
    for (const PointSet& set : squares)
        for (std::size_t i = 0; i < std::min(set.points.size(), MAX_SQUARES_DRAWN); ++i) {
            const Tip at{px(set.points[i].first), py(set.points[i].second)};
            marks.push_back(mark_box(at, 6.0));
            body += "<rect class=\"kop-k\" x=\"" + coord(at.x - 6.0) + "\" y=\"" + coord(at.y - 6.0) +
                    "\" width=\"12\" height=\"12\"/>";
        }
    for (const PlaneVector* star : stars) {
        const Tip at{px(star->first), py(star->second)};
        marks.push_back(mark_box(at, 9.0));
        const std::pair<double, double> corners[] = {{at.x, at.y - 9.0},
                                                     {at.x + 8.0, at.y + 6.0},
                                                     {at.x - 8.0, at.y - 3.0},
                                                     {at.x + 8.0, at.y - 3.0},
                                                     {at.x - 8.0, at.y + 6.0}};
        body += "<path class=\"kop-m\" d=\"";
        for (std::size_t k = 0; k < std::size(corners); ++k)
            body += (k ? " L" : "M") + coord(corners[k].first) + "," + coord(corners[k].second);
        body += " Z\"/>";
    }
    body += "</g>";
    std::string keyed;  // what the caption says of the colours or the values
    if (coloured) {
        keyed = ", coloured by " + labels->source + ".";
        // Where the legend cannot tell the colours apart, the caption does.
        body += legend;
        if (!legend_drawn) {
            std::vector<LegendEntry> entries;
            for (std::size_t k = 0; k < values->texts.size(); ++k)
                entries.push_back({values->texts[k], palette[k]});
            keyed += colours_sentence(entries);
        }
    } else if (values) {
        std::vector<std::string> texts;
        for (std::size_t value : values->of_point) texts.push_back(values->texts[value]);
        std::vector<Box> placed = drawn_boxes(body);
        placed.insert(placed.end(), marks.begin(), marks.end());
        // The values are handed over smallest first: a place holding several
        // lists them so, whatever order their rows came in.
        std::vector<std::size_t> ascending(values->texts.size());
        std::iota(ascending.begin(), ascending.end(), std::size_t{0});
        const bool numbers = values->numbers.size() == values->texts.size();
        std::stable_sort(ascending.begin(), ascending.end(), [&](std::size_t a, std::size_t b) {
            return numbers ? values->numbers[a] < values->numbers[b] : values->texts[a] < values->texts[b];
        });
        std::vector<std::size_t> rank(ascending.size());
        std::vector<std::string> ranked_texts;
        for (std::size_t r = 0; r < ascending.size(); ++r) {
            rank[ascending[r]] = r;
            ranked_texts.push_back(values->texts[ascending[r]]);
        }
        std::vector<LabelledPoint> labelled;
        for (std::size_t i = 0; i < tips.size(); ++i)
            labelled.push_back({tips[i].x, tips[i].y, rank[values->of_point[i]]});
        const PointLabelling labelling = label_points(labelled, ranked_texts, std::move(placed), lines);
        body += labelling.elements;
        if (labelling.unlabelled.empty()) {
            keyed = ". Each point labelled with its " + labels->source + ".";
        } else if (labelling.unlabelled.size() == tips.size()) {
            keyed = ". The points' " + labels->source + " in row order: " + joined(texts, ", ") + ".";
        } else {
            // Those that fit are labelled; only the others are listed.
            std::vector<std::string> rows;
            for (std::size_t i : labelling.unlabelled)
                rows.push_back("row " + std::to_string(i + 1) + " = " + texts[i]);
            keyed = ". Each point labelled with its " + labels->source + " but these, in row order: " +
                    joined(rows, ", ") + ".";
        }
    } else {
        keyed = ".";
    }

    std::string caption = "The " + std::to_string(points.points.size()) + " rows of " + points.name +
                          " as points (first column across, second up)" + keyed;
    for (const PointSet& set : squares)
        caption += " Squares: " + set.name + " (" + std::to_string(set.points.size()) + " points).";
    for (const PlaneVector* star : stars)
        caption += " Star: " + star->name + " = " + pair_text(star->first, star->second) + ".";
    if (line) caption += " Line: where w.x + b = 0.";
    return FigureDraft{"The points of " + points.name + " in the plane", std::move(body),
                       std::move(caption)};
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

    // The entries at 4 digits, with more wherever two different ones would
    // read alike; the label above writes them as the arrows' labels do.
    std::vector<double> entries;
    for (const PlaneVector& vector : vectors) {
        entries.push_back(vector.first);
        entries.push_back(vector.second);
    }
    std::vector<std::string> entry_texts;
    for (double v : entries)
        entry_texts.push_back(sig(v));
    for (std::size_t a = 0; a < entries.size(); ++a)
        for (std::size_t b = a + 1; b < entries.size(); ++b)
            if (entry_texts[a] == entry_texts[b] && entries[a] != entries[b]) {
                entry_texts = apart_texts(entries);
                break;
            }
    std::vector<std::string> pairs;
    std::vector<WrittenValue> written;
    for (std::size_t k = 0; k < vectors.size(); ++k) {
        pairs.push_back("(" + entry_texts[2 * k] + ", " + entry_texts[2 * k + 1] + ")");
        written.push_back({entries[2 * k], entry_texts[2 * k]});
        written.push_back({entries[2 * k + 1], entry_texts[2 * k + 1]});
    }

    std::string body;
    axes_frame(body, axes.x, axes.y, "First entry", "Second entry", label_above(context, written));
    std::vector<Tip> tips;
    for (const PlaneVector& vector : vectors)
        tips.push_back({axis_position(axes.x, vector.first), axis_position(axes.y, vector.second)});
    // Each label where it stands clear; where one cannot, every label gives
    // its name only, the caption giving the values.
    const std::vector<Box> frame_texts = drawn_boxes(body);
    std::vector<std::string> unlabelled;
    std::vector<std::string> labels =
        vector_labels(vectors, pairs, tips, frame_texts, true, unlabelled);
    if (!unlabelled.empty()) {
        unlabelled.clear();
        labels = vector_labels(vectors, pairs, tips, frame_texts, false, unlabelled);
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
                circle(marker, px, py, coord(TIP_RADIUS));
        listed += (k ? ", " : "") + vector.name + " = " + pairs[k];
    }
    // The labels after every arrow, so that an arrow running through a label
    // passes beneath its halo rather than over its letters.
    for (const std::string& label : labels) body += label;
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
