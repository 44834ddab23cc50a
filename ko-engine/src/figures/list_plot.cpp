/*
 * Turns the answer rows that hold lists of numbers into one figure draft with title, drawing and
 * caption. The rows are first gathered into numeric lists. If one of these rises strictly and has
 * partners of the same length, the partners are drawn as lines against it; otherwise the first
 * list and those related to it are drawn entry by entry, as bars or, when long, as lines. The
 * lists keep pointers to the context's rows, and the series pointers lead into the lists, so both
 * must stay alive and unmoved until the draft is built. The draft itself owns its texts.
 */
#include "figures/list_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "figures/answer_charts.h"
#include "figures/answer_readers.h"
#include "figures/bar_chart.h"
#include "figures/chart_axes.h"
#include "figures/figure_labels.h"
#include "figures/line_chart.h"
#include "figures/value_texts.h"

namespace ko::figures {

namespace {

// A list with fewer than 2 or more than 400 entries is passed over, so the code below may take the
// first and the smallest value without a check for emptiness.
constexpr std::size_t MIN_ENTRIES = 2;
constexpr std::size_t MAX_ENTRIES = 400;
constexpr std::size_t MIN_AGAINST_POINTS = 4;
// Also the length of the three class arrays below, which are indexed by series number: raising it
// needs a further class in each of them.
constexpr std::size_t MAX_SERIES = 3;
// Up to 40 points get a stem each; from 41 on just the dots and the line remain.
constexpr std::size_t MAX_STEMMED_POINTS = 40;
// Dots stop after the first 200 points, while the line still runs through the whole list.
constexpr std::size_t MAX_DOTS = 200;
// From 41 entries on, bars would be too thin: the entries become a line.
constexpr std::size_t MIN_LINE_ENTRIES = 41;
constexpr std::size_t CAPTION_VALUES = 8;
// A name shares this many characters with another to be plotted beside it.
constexpr std::size_t RELATED_AFFIX = 3;

// One index picks the line, the dots and the legend swatch of a series, so the three arrays must
// keep the same order or the legend would point to the wrong line.
constexpr const char* LINE_CLASSES[] = {"kop-c", "kop-c2", "kop-c3"};
constexpr const char* DOT_CLASSES[] = {"kop-d", "kop-d2", "kop-d3"};
constexpr const char* SWATCH_CLASSES[] = {"kop-b", "kop-b2", "kop-b3"};

// An infinite or NaN value counts as not integral, since its difference from its truncation is NaN
// and never equals zero.
bool integral(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return v - std::trunc(v) == 0.0; });
}

// Looks for a neighbouring pair that does not rise. The negated test makes equal neighbours and
// NaN fail as well: 1, 2, 2 is not strictly increasing.
bool strictly_increasing(const std::vector<double>& values) {
    return std::adjacent_find(values.begin(), values.end(), [](double a, double b) { return !(b > a); }) ==
           values.end();
}

// Names shorter than three characters are related to each other but not to longer ones: "x" goes
// with "y", not with "x_max". Longer names must agree in their first or last three characters, as
// "root_a" with "root_b" or "x_max" with "y_max".
bool related_names(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.size() < RELATED_AFFIX && b.size() < RELATED_AFFIX) return true;
    if (a.size() < RELATED_AFFIX || b.size() < RELATED_AFFIX) return false;
    return a.compare(0, RELATED_AFFIX, b, 0, RELATED_AFFIX) == 0 ||
           a.compare(a.size() - RELATED_AFFIX, RELATED_AFFIX, b, b.size() - RELATED_AFFIX, RELATED_AFFIX) == 0;
}

// Keeps the order of the rows, which later decides the x list and the leading series. Rows that
// are no array, or whose array does not read as numbers, are skipped. Each result points to its
// row for name and unit.
std::vector<NumericList> numeric_lists(const std::vector<AnswerRow>& rows) {
    std::vector<NumericList> lists;
    for (const AnswerRow& row : rows) {
        const json::Array* items = row.value.as_array();
        if (!items || items->size() < MIN_ENTRIES || items->size() > MAX_ENTRIES) continue;
        if (auto values = read_number_list(*items)) lists.push_back({&row, std::move(*values)});
    }
    return lists;
}

// Room of 6% beyond the values; an empty or infinite range is first widened.
ChartAxis padded_axis(double lo, double hi, double from, double to) {
    // With lo = hi = 5 the range becomes 4.5 to 5.5 and, padded, 4.44 to 5.56; with both at 0 it
    // becomes -1.12 to 1.12. A range too wide for a double stays infinite here, so callers test
    // the result.
    if (!(lo < hi) || !std::isfinite(hi - lo)) {
        const double w = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
        lo -= w;
        hi += w;
    }
    const double p = 0.06 * (hi - lo);
    return {lo - p, hi + p, from, to, false};
}

std::string joined_names(const std::vector<const NumericList*>& lists, const char* separator) {
    std::string names;
    for (const NumericList* list : lists) names += (names.empty() ? "" : separator) + list->row->name;
    return names;
}

// Expects each list in ys to be as long as x and ys to hold one to MAX_SERIES lists;
// list_plot_figure sees to both. Gives nothing when either axis range overflows.
std::optional<FigureDraft> against_figure(const FigureContext& context, const NumericList& x,
                                          const std::vector<const NumericList*>& ys) {
    const auto [x_least, x_most] = std::minmax_element(x.values.begin(), x.values.end());
    // Starting from 0 instead of the first value brings zero into the range: values from 3 to 5
    // give 0 to 5, padded to -0.3 to 5.3.
    double y_lo = 0.0;
    double y_hi = 0.0;
    for (const NumericList* y : ys)
        for (double v : y->values) {
            y_lo = std::min(y_lo, v);
            y_hi = std::max(y_hi, v);
        }
    // SVG y coordinates grow downwards, so the low end gets the larger coordinate.
    const ChartAxis y_axis = padded_axis(y_lo, y_hi, 278.0, 44.0);
    // Values spread beyond what a double spans have no place on the plot.
    if (!std::isfinite(y_axis.hi - y_axis.lo)) return std::nullopt;
    // The y axis must come first, because the left edge of the plot is worked out from it.
    const ChartAxis x_axis = padded_axis(*x_least, *x_most, plot_left(y_axis), PLOT_RIGHT);
    if (!std::isfinite(x_axis.hi - x_axis.lo)) return std::nullopt;

    const std::string x_title = output_title(context.rows, {std::nullopt, x.row->name});
    const std::string y_title =
        ys.size() == 1 ? output_title(context.rows, {std::nullopt, ys.front()->row->name}) : "Value";
    std::string body;
    std::string colours;  // where the legend could not tell the lines apart
    axes_frame(body, x_axis, y_axis, x_title, y_title, context.answer_label);
    const std::string zero = coord(axis_position(y_axis, 0.0));
    for (std::size_t k = 0; k < ys.size(); ++k) {
        // Each point is present here, which is why the loop below reads them without a test.
        std::vector<std::optional<std::pair<double, double>>> points;
        for (std::size_t i = 0; i < x.values.size(); ++i) points.emplace_back(std::pair{x.values[i], ys[k]->values[i]});
        body += std::string("<path class=\"") + LINE_CLASSES[k] + "\" d=\"" + path_data(points, x_axis, y_axis) + "\"/>";
        for (std::size_t i = 0; i < std::min(points.size(), MAX_DOTS); ++i) {
            const std::string px = coord(axis_position(x_axis, points[i]->first));
            const std::string py = coord(axis_position(y_axis, points[i]->second));
            // The y range always holds 0: a stem from the zero line stays in the frame.
            if (points.size() <= MAX_STEMMED_POINTS)
                body += "<line class=\"kop-g\" x1=\"" + px + "\" y1=\"" + zero + "\" x2=\"" + px + "\" y2=\"" + py + "\"/>";
            body += std::string("<circle class=\"") + DOT_CLASSES[k] + "\" cx=\"" + px + "\" cy=\"" + py + "\" r=\"3.5\"/>";
        }
    }
    if (ys.size() > 1) {
        std::vector<LegendEntry> legend;
        for (std::size_t k = 0; k < ys.size(); ++k) legend.push_back({ys[k]->row->name, SWATCH_CLASSES[k]});
        if (!chart_legend(body, legend)) colours = colours_sentence(legend);
    }
    return FigureDraft{
        cut_text(strip_unit_suffix(y_title), 50) + " against " +
            lower_first_word(cut_text(strip_unit_suffix(x_title), 50)),
        std::move(body),
        "The computed " + joined_names(ys, " and ") + " plotted against " + x.row->name + " (" +
            std::to_string(x.values.size()) + " points, from your inputs)." + colours};
}

// Needs at least one list. The first is the reference: its length, unit and name set the entry
// count, the axis title and the order in the caption.
std::optional<FigureDraft> entry_figure(const FigureContext& context, const std::vector<NumericList>& lists) {
    const std::vector<const NumericList*> plotted = related_lists(lists, lists.front());
    const NumericList& first = *plotted.front();
    const std::size_t n = first.values.size();

    std::vector<std::string> labels;
    // The first row with exactly n entries, all of them strings, names the entries; without one
    // they are numbered from 1.
    for (const AnswerRow& row : context.rows) {
        const json::Array* items = row.value.as_array();
        if (!items || items->size() != n) continue;
        if (!std::all_of(items->begin(), items->end(), [](const json::Value& item) { return item.as_string(); }))
            continue;
        for (const json::Value& item : *items)
            labels.push_back(*item.as_string());
        break;
    }
    // Named entries name every bar; numbered ones may keep every k-th number.
    const BarNaming naming = labels.empty() ? BarNaming::thinned : BarNaming::every_bar;
    if (labels.empty())
        for (std::size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));

    // Related lists share one unit, so the first one's holds for the whole axis.
    const std::string& unit = first.row->unit;
    const std::string y_title = plotted.size() == 1 ? output_title(context.rows, {std::nullopt, first.row->name})
                                : unit.empty() || unit == "1" ? "Value"
                                                              : "Value (" + unit + ")";
    std::string body;
    std::string told;  // what the bars could not show, for the caption
    std::vector<BarSeries> series;
    for (const NumericList* list : plotted)
        series.push_back({list->row->name, {list->values.begin(), list->values.end()}});
    // The bars, the caption and the label above write each value with one text.
    const std::vector<std::vector<std::string>> texts_of = bar_value_texts(series);
    const std::string top = label_above(context, bar_written_values(series));
    if (n < MIN_LINE_ENTRIES) {
        BarDrawing drawing = bar_drawing(labels, series, {}, "Entry", y_title, top, naming);
        body = std::move(drawing.body);
        if (drawing.keyed) told += bar_keys_sentence(labels);
        told += drawing.colours;
        // Every value left off its bar is told, series by series in their
        // order; the first series' leading values the caption lists anyway.
        std::vector<BarDrawing::LeftOut> left_out = drawing.values_left_out;
        // Too many bars for a label over each: beside a second series no value
        // is read off a bar, so every one the caption's list leaves is told.
        if (!drawing.value_labels && series.size() > 1)
            for (std::size_t k = 0; k < n; ++k)
                for (std::size_t i = 0; i < series.size(); ++i)
                    if (k < series[i].values.size() && series[i].values[k]) left_out.push_back({k, i});
        std::string unwritten;
        for (std::size_t i = 0; i < series.size(); ++i) {
            const std::vector<std::string>& texts = texts_of[i];
            // A piece reads "entry 9 = 4.2" for numbered entries and "name = 4.2" for named ones;
            // with several series the pieces follow the series' name and a colon.
            std::string own;
            for (const BarDrawing::LeftOut& left : left_out)
                if (left.series == i && (i > 0 || left.category >= CAPTION_VALUES))
                    own += std::string(own.empty() ? "" : ", ") +
                           (naming == BarNaming::thinned ? "entry " : "") + labels[left.category] +
                           " = " + texts[left.category];
            if (own.empty()) continue;
            if (series.size() > 1) own = series[i].name + ": " + own;
            unwritten += (unwritten.empty() ? "" : "; ") + own;
        }
        if (!unwritten.empty()) told += " Not written over their bars: " + unwritten + ".";
    } else {
        // Entries sit at x = 1 to n, matching the range passed to the frame below, so the first
        // entry is 1 and not 0.
        std::vector<ChartSeries> lines;
        for (const NumericList* list : plotted) {
            ChartSeries line{list->row->name, {}};
            for (std::size_t i = 0; i < list->values.size(); ++i)
                line.points.emplace_back(std::pair{static_cast<double>(i + 1), list->values[i]});
            lines.push_back(std::move(line));
        }
        LineDrawing drawing =
            line_drawing(lines, {},
                         LineChartFrame{"Entry", 1.0, static_cast<double>(n), y_title, std::nullopt,
                                        "", top, true, false});
        body = std::move(drawing.body);
        told += drawing.colours;
    }
    if (body.empty()) return std::nullopt;

    std::string values;
    const std::vector<std::string>& first_texts = texts_of.front();
    for (std::size_t i = 0; i < std::min(n, CAPTION_VALUES); ++i)
        values += (i ? ", " : "") + first_texts[i];
    return FigureDraft{plotted.size() == 1 ? computed_title(strip_unit_suffix(y_title))
                                           : "The computed " + joined_names(plotted, ", "),
                       std::move(body),
                       "Every entry of " + joined_names(plotted, ", ") +
                           " as computed for your inputs (" + std::to_string(n) + " entries" +
                           (plotted.size() > 1 ? ", " + first.row->name + " first" : "") + ": " +
                           values + (n > CAPTION_VALUES ? " ..." : "") + ")." + told};
}

}  // namespace

// The reference comes first wherever it stands in the lists. It is skipped by address, so it must
// be an element of the lists itself; a copy would be plotted twice.
std::vector<const NumericList*> related_lists(const std::vector<NumericList>& lists, const NumericList& reference) {
    std::vector<const NumericList*> related{&reference};
    const bool whole = integral(reference.values);
    for (const NumericList& list : lists) {
        if (related.size() == MAX_SERIES) break;
        if (&list == &reference) continue;
        // Whole-number lists go with whole-number lists and others with others, so counts and
        // measured values do not share an axis.
        if (list.values.size() == reference.values.size() && list.row->unit == reference.row->unit &&
            integral(list.values) == whole && related_names(list.row->name, reference.row->name))
            related.push_back(&list);
    }
    return related;
}

// Tries the lists as x in row order and takes the first that finds a partner. That figure's result
// is final, even when it is empty because a range overflows.
std::optional<FigureDraft> list_plot_figure(const FigureContext& context) {
    const std::vector<NumericList> lists = numeric_lists(context.rows);
    if (lists.empty()) return std::nullopt;
    for (const NumericList& x : lists) {
        if (x.values.size() < MIN_AGAINST_POINTS || !strictly_increasing(x.values)) continue;
        std::vector<const NumericList*> ys;
        for (const NumericList& y : lists) {
            if (ys.size() == MAX_SERIES) break;
            // The name test also keeps x from being its own partner. Whole-number lists are no
            // partners: with v = 0.5, 0.7, 0.9, 1.2 listed before t = 0, 1, 2, 3, v as x finds
            // none, then t as x takes v.
            if (y.row->name == x.row->name || y.values.size() != x.values.size() || integral(y.values)) continue;
            ys.push_back(&y);
        }
        if (!ys.empty()) return against_figure(context, x, ys);
    }
    return entry_figure(context, lists);
}

}  // namespace ko::figures
