/*
 * Shows how an output changes as a typed word grows from its first letters to its full length. The
 * first plotted output is followed, and the number of suitable text inputs decides between a line
 * over one word's prefixes and a heat map over two. Each shorter prefix costs one re-run through
 * the shared runner, so the runs left set how finely the lengths are spread. The full input is
 * never re-run: its value is read from the rows already in the context, which ties the figure to
 * the answer shown.
 */
#include "figures/prefix_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/answer_readers.h"
#include "figures/figure_labels.h"
#include "figures/heat_map.h"
#include "figures/line_chart.h"
#include "figures/value_texts.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr std::size_t MIN_LETTERS = 3;
constexpr std::size_t MAX_LETTERS = 400;
// Upper limit on the lengths in the line, even when more runs are left.
constexpr std::size_t MAX_LINE_POINTS = 40;
constexpr std::size_t MIN_GRID_SIDE = 3;
// Keeps the grid to at most 10 by 10 cells.
constexpr std::size_t MAX_GRID_SIDE = 10;
constexpr std::size_t LABEL_LENGTH = 6;
// Values closer than this, relative to the larger, are the same answer.
constexpr double SAME_VALUE = 1e-12;
// Letters of every script start above the Latin-1 punctuation and signs.
constexpr char32_t FIRST_WIDE_LETTER = 0xAA;

bool is_letter_or_blank(char32_t c) {
    if (c == U' ') return true;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    return c >= FIRST_WIDE_LETTER && unicode::is_alphabetic(c);
}

// k counts code points while substr counts bytes, so the offset is converted first and no
// character is split. The first 2 characters of a word starting with n and a two-byte letter are 3
// bytes. When no offset is found the whole text is returned.
std::string first_characters(std::string_view text, std::size_t k) {
    return std::string(text.substr(0, unicode::code_point_offset(text, k).value_or(text.size())));
}

// The spread is compared with the larger magnitude, so the test works at any scale. The comparison
// is strict, so values that are all 0 do not count as moving.
bool moves(const std::vector<double>& present) {
    if (present.empty()) return false;
    const auto [least, most] = std::minmax_element(present.begin(), present.end());
    return *most - *least > SAME_VALUE * std::max(std::fabs(*most), std::fabs(*least));
}

// Costs one re-run. A run without an answer and an answer without this output both give nothing,
// and callers treat the two alike.
std::optional<double> value_of(FigureRunner& runner, const pack::EnginePack& model, std::string_view key,
                               const std::vector<coerce::GivenInput>& inputs, const OutputRef& r) {
    const auto answer = runner.rerun_with(inputs);
    if (!answer) return std::nullopt;
    return read_output_value(collect_input_rows(model, key, *answer), r);
}

std::optional<FigureDraft> prefix_line(FigureRunner& runner, const pack::EnginePack& model, std::string_view key,
                                       const FigureContext& context, const LetterTextInput& input,
                                       const OutputRef& r) {
    // The minimum is taken in 64 bits before the cast, so a large number of runs cannot be
    // truncated. With 9 runs left and a longer word there are 9 lengths but only 8 re-runs, the
    // full word being free.
    const std::vector<std::size_t> lengths =
        prefix_lengths(input.count, static_cast<std::size_t>(std::min<std::uint64_t>(runner.runs_left(), MAX_LINE_POINTS)));
    ChartSeries series{"", {}};
    std::vector<double> present;
    for (std::size_t k : lengths) {
        const std::optional<double> v =
            k == input.count ? read_output_value(context.rows, r)  // the user's own word
                             : value_of(runner, model, key,
                                        with_input_text(context.given_inputs, input.name, first_characters(input.text, k)), r);
        if (v) {
            series.points.emplace_back(std::pair{static_cast<double>(k), *v});
            present.push_back(*v);
        } else {
            // A length without a value keeps its slot as an empty point, but does not count
            // towards the values that must be present.
            series.points.emplace_back(std::nullopt);
        }
    }
    const std::optional<double> users = read_output_value(context.rows, r);
    // Three values are the least that make a line. The user's own value is required as well, since
    // the chart marks it at (n, value) and the caption quotes it.
    if (present.size() < 3 || !moves(present) || !users) return std::nullopt;

    const std::string y = output_title(context.rows, r);
    const double n = static_cast<double>(input.count);
    return FigureDraft{
        cut_text(strip_unit_suffix(y), 50) + " for growing prefixes of " + input.name,
        line_chart({series}, {},
                   LineChartFrame{"Length of the prefix of " + input.name, 1.0, n, y,
                                  ChartPoint{n, *users}, "your full input", context.answer_label,
                                  true, false}),
        capitalize_first(strip_unit_suffix(y)) + " for the first 1, 2, ... letters of " +
            input.name + "; the last point is your full input (" + output_short_name(r) + " = " +
            label_number(*users) + ")."};
}

std::optional<FigureDraft> prefix_grid(FigureRunner& runner, const pack::EnginePack& model,
                                       std::string_view key, const FigureContext& context,
                                       const LetterTextInput& a, const LetterTextInput& b,
                                       const OutputRef& r) {
    // A square grid of side s needs at most s * s runs, so the side is the whole part of the root:
    // 20 runs left give 4, for 16 cells and 15 re-runs. Fewer than 9 runs give no grid.
    const auto s = static_cast<std::size_t>(std::sqrt(static_cast<double>(runner.runs_left())));
    if (s < MIN_GRID_SIDE) return std::nullopt;
    const std::size_t k = std::min(s, MAX_GRID_SIDE);
    const std::vector<std::size_t> rows = prefix_lengths(a.count, k);
    const std::vector<std::size_t> columns = prefix_lengths(b.count, k);

    std::vector<std::vector<double>> cells;
    std::size_t finite = 0;
    for (std::size_t i : rows) {
        std::vector<double>& row = cells.emplace_back();
        for (std::size_t j : columns) {
            std::optional<double> v;
            if (i == a.count && j == b.count) {
                v = read_output_value(context.rows, r);  // the user's own words
            } else {
                v = value_of(runner, model, key,
                             with_input_text(with_input_text(context.given_inputs, a.name, first_characters(a.text, i)),
                                             b.name, first_characters(b.text, j)),
                             r);
            }
            // NaN stands in for a missing value so that each row keeps one cell per column and the
            // labels still match.
            row.push_back(v.value_or(std::numeric_limits<double>::quiet_NaN()));
            if (v) ++finite;
        }
    }
    if (finite < 4) return std::nullopt;

    const std::string y = strip_unit_suffix(output_title(context.rows, r));
    return FigureDraft{
        cut_text(y, 50) + " for the prefixes of " + a.name + " and " + b.name,
        heat_map(cells, prefix_labels(rows, a.text), prefix_labels(columns, b.text), context.answer_label),
        "Each cell: " + lower_first_word(y) + " for the first letters of " + a.name +
            " (row, its last letters shown) and of " + b.name +
            " (column); the bottom-right cell is your full input."};
}

}  // namespace

// Follows the order in which the inputs were given, which also decides which one becomes the
// grid's rows and which its columns.
std::vector<LetterTextInput> letter_text_inputs(const FigureContext& context) {
    std::vector<LetterTextInput> found;
    for (const coerce::GivenInput& given : context.given_inputs) {
        if (found.size() == 2) break;
        const FigureInput* input = declared_input(context, given.name);
        if (!input || input->type != "text") continue;
        auto text = given_value_text(given.value);
        if (!text) continue;
        const std::size_t count = unicode::count_code_points(*text);
        if (count < MIN_LETTERS || count > MAX_LETTERS) continue;
        bool letters = true;
        // One malformed UTF-8 sequence or one other character, such as a digit, rejects the whole
        // text. Once `letters` is false, the short circuit skips the remaining tests.
        for (auto it = unicode::code_points(*text).begin(); it != std::default_sentinel; ++it)
            letters = letters && it.valid() && is_letter_or_blank(*it);
        if (letters) found.push_back({given.name, std::move(*text), count});
    }
    return found;
}

// An n of 0 gives an empty list. Otherwise the list ends with n, so the callers' comparison with
// the full count meets the user's own input.
std::vector<std::size_t> prefix_lengths(std::size_t n, std::size_t m) {
    std::vector<std::size_t> lengths;
    if (m >= n) {
        for (std::size_t k = 1; k <= n; ++k) lengths.push_back(k);
    } else if (m >= 2) {
        // Exact in integers: i (n - 1) / (m - 1) + 1 runs from 1 to n.
        for (std::size_t i = 0; i < m; ++i) {
            // Multiplying before dividing keeps the last length at n. For n = 6 and m = 4 this
            // gives 1, 2, 4, 6; dividing 5 by 3 first would stop at 4.
            const std::size_t k = i * (n - 1) / (m - 1) + 1;
            if (lengths.empty() || lengths.back() != k) lengths.push_back(k);
        }
    } else {
        lengths.push_back(n);
    }
    return lengths;
}

std::vector<std::string> prefix_labels(const std::vector<std::size_t>& lengths, std::string_view text) {
    std::vector<std::string> labels;
    // The cut is made on the left because neighbouring prefixes share their beginning and differ
    // in their last letters.
    for (std::size_t k : lengths) labels.push_back(cut_text_left(first_characters(text, k), LABEL_LENGTH));
    return labels;
}

// The cheap checks come first, so no run is spent when nothing is plotted or no text qualifies.
std::optional<FigureDraft> prefix_figure(FigureRunner& runner, const pack::EnginePack& model,
                                         std::string_view key, const FigureContext& context) {
    if (context.plotted_outputs.empty()) return std::nullopt;
    const OutputRef& r = context.plotted_outputs.front();
    const std::vector<LetterTextInput> inputs = letter_text_inputs(context);
    if (inputs.empty()) return std::nullopt;
    if (inputs.size() == 1) return prefix_line(runner, model, key, context, inputs[0], r);
    return prefix_grid(runner, model, key, context, inputs[0], inputs[1], r);
}

}  // namespace ko::figures
