/*
 * Shows how a text verdict changes over two inputs by re-running the capability on a grid of value
 * pairs and colouring one rectangle per answered pair. The remaining runs set the side of the
 * grid. Each new verdict gets the next index in order of appearance, and that index selects both
 * the cell's colour class and its legend entry. Cells hold indices into the value lists, and the
 * edges are worked out only when drawing, once both axes are known.
 */
#include "figures/two_input_grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figures/answer_readers.h"
#include "figures/chart_axes.h"
#include "figures/figure_labels.h"
#include "figures/sweep_values.h"

namespace ko::figures {

namespace {

constexpr std::size_t MIN_SIDE = 5;
constexpr std::size_t MAX_SIDE = 11;
constexpr std::uint64_t MIN_SHARE = 25;
constexpr double SHARE = 0.6;
// One colour class per verdict; a fifth verdict cannot be told apart.
constexpr std::size_t MAX_CATEGORIES = 4;
constexpr std::size_t MIN_CELLS = 8;
// Indexed by category, so it needs at least MAX_CATEGORIES entries.
constexpr const char* CELL_CLASSES[] = {"kop-b", "kop-b2", "kop-b3", "kop-b4"};

// i points into the x values, j into the y values and category into the list of verdicts.
struct Cell {
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t category = 0;
};

// The axis over the values with 6% room beyond the outermost.
ChartAxis value_axis(const std::vector<double>& values, double from, double to) {
    // Expects at least one value, in ascending order.
    double first = values.front();
    double last = values.back();
    // Equal ends or an overflowing span would leave no usable scale, so the range is widened: a
    // lone 5 becomes 4.5 to 5.5, and 0 becomes -1 to 1.
    if (!(first < last) || !std::isfinite(last - first)) {
        const double w = first == 0.0 ? 1.0 : 0.1 * std::fabs(first);
        first -= w;
        last += w;
    }
    const double p = 0.06 * (last - first);
    return {first - p, last + p, from, to, false};
}

// The cell around values[i] reaches halfway to its neighbours, and as far
// beyond the outermost values as the step next to them.
std::pair<double, double> cell_edges(const std::vector<double>& values, std::size_t i) {
    // The values 1, 2, 4 give the cells 0.5 to 1.5, 1.5 to 3 and 3 to 5, so neighbours meet
    // without a gap. A single value gives an empty cell, which the drawing loop skips.
    const std::size_t n = values.size();
    double low = values[0];
    if (i > 0) low = (values[i - 1] + values[i]) / 2.0;
    else if (n > 1) low = values[0] - (values[1] - values[0]) / 2.0;
    const double before = i > 0 ? values[i - 1] : values[0];
    const double high = i + 1 < n ? (values[i] + values[i + 1]) / 2.0 : values[i] + (values[i] - before) / 2.0;
    return {low, high};
}

}  // namespace

std::optional<FigureDraft> two_input_grid_figure(FigureRunner& runner, const pack::EnginePack& model,
                                                 std::string_view key, const FigureContext& context,
                                                 const SweepAxis& a, const SweepAxis& b) {
    if (!a.category_output) return std::nullopt;
    const std::uint64_t left = runner.runs_left();
    // Takes 60% of the remaining runs, but at least 25 where that many are left: 30 left gives 25
    // and a side of 5, 100 left gives 60 and a side of 7. Below 25 the side falls under MIN_SIDE
    // and there is no figure.
    const std::uint64_t m = std::max(std::min(left, MIN_SHARE), saturating_u64(SHARE * static_cast<double>(left)));
    const auto s = static_cast<std::size_t>(std::sqrt(static_cast<double>(std::min<std::uint64_t>(m, MAX_SIDE * MAX_SIDE))));
    if (s < MIN_SIDE) return std::nullopt;
    const std::size_t k = std::min(s, MAX_SIDE);
    const std::vector<double> xs = thin_values(sweep_values(a, k - 1), k);
    const std::vector<double> ys = thin_values(sweep_values(b, k - 1), k);

    // Rows of y outside, x inside: a grid cut short by the budget is whole
    // in its lower rows.
    std::vector<std::string> categories;
    std::vector<Cell> cells;
    for (std::size_t j = 0; j < ys.size(); ++j) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const auto answer = runner.rerun_with(
                with_varied_input(with_varied_input(context.given_inputs, a, xs[i]), b, ys[j]));
            // A pair without an answer or verdict stays blank; the run is not repeated.
            if (!answer) continue;
            const auto text = row_category_text(collect_input_rows(model, key, *answer), a.category_output);
            if (!text) continue;
            auto found = std::find(categories.begin(), categories.end(), *text);
            if (found == categories.end()) {
                if (categories.size() == MAX_CATEGORIES) return std::nullopt;
                categories.push_back(*text);
                // push_back may move the vector's storage, so the iterator is set again before it
                // is used for the index.
                found = categories.end() - 1;
            }
            cells.push_back({i, j, static_cast<std::size_t>(found - categories.begin())});
        }
    }
    // A single verdict over the whole grid would show no border between regions.
    if (categories.size() < 2 || cells.size() < MIN_CELLS) return std::nullopt;

    // The y axis comes first because the left end of the x axis depends on it. It runs from 278 to
    // 44, since pixel rows count downwards and larger values belong higher up.
    const ChartAxis y_axis = value_axis(ys, 278.0, 44.0);
    const ChartAxis x_axis = value_axis(xs, plot_left(y_axis), PLOT_RIGHT);
    std::string body;
    for (const Cell& cell : cells) {
        const auto [left_edge, right_edge] = cell_edges(xs, cell.i);
        const auto [bottom, top] = cell_edges(ys, cell.j);
        // The outer cells can reach past the axis margin and are clipped to the plot. With 5
        // evenly spaced values half a step is 12.5% of the range against a margin of 6%; with 11
        // it is 5% and fits.
        const double x0 = std::max(axis_position(x_axis, left_edge), x_axis.pixel_from);
        const double x1 = std::min(axis_position(x_axis, right_edge), 504.0);
        // The upper value edge gives the smaller pixel, hence top for y0 and bottom for y1.
        const double y0 = std::max(axis_position(y_axis, top), 44.0);
        const double y1 = std::min(axis_position(y_axis, bottom), 278.0);
        if (!(x1 > x0 && y1 > y0)) continue;
        body += std::string("<rect class=\"") + CELL_CLASSES[cell.category] + "\" x=\"" + coord(x0) +
                "\" y=\"" + coord(y0) + "\" width=\"" + coord(x1 - x0) + "\" height=\"" + coord(y1 - y0) +
                "\"/>";
    }
    axes_frame(body, x_axis, y_axis, axis_title(a), axis_title(b), context.answer_label);
    // The marker sits at the user's exact values, whether or not a grid cell is centred there, and
    // is drawn after the cells so that they do not cover it.
    const std::string cx = coord(axis_position(x_axis, a.user_value));
    const std::string cy = coord(axis_position(y_axis, b.user_value));
    body += "<circle class=\"kop-k\" cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"8\"/><circle class=\"kop-m\" cx=\"" +
            cx + "\" cy=\"" + cy + "\" r=\"4\"/>";
    std::vector<LegendEntry> legend;
    for (std::size_t c = 0; c < categories.size(); ++c) legend.push_back({categories[c], CELL_CLASSES[c]});
    // When chart_legend returns false, the caption explains the colours instead.
    const std::string colours = chart_legend(body, legend) ? "" : colours_sentence(legend);

    const std::string verdict = capitalize_first(row_label(context.rows, *a.category_output));
    // The caption's first number counts the answered pairs and can be smaller than the product of
    // the two sides beside it.
    return FigureDraft{
        cut_text(verdict, 50) + " over " + axis_name(a) + " and " + axis_name(b), std::move(body),
        verdict + " for " + std::to_string(cells.size()) + " combinations (" + std::to_string(xs.size()) +
            " × " + std::to_string(ys.size()) + ") of " + axis_name(a) + " and " + axis_name(b) +
            " around your inputs (the other inputs as entered); the ring marks your inputs, which give " +
            row_category_text(context.rows, a.category_output).value_or("") +
            ". Blank cells admit no answer." + colours};
}

}  // namespace ko::figures
