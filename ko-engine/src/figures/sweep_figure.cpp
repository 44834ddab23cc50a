#include "figures/sweep_figure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/chart_axes.h"
#include "figures/figure_labels.h"
#include "figures/line_chart.h"
#include "figures/sweep_values.h"
#include "num/float_text.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

// The outward search of an input admissible only near the user's value.
constexpr int OUTWARD_REACH = 400;
constexpr std::size_t OUTWARD_ANSWERS = 16;
constexpr std::size_t OUTWARD_MIN_COUNT = 24;
constexpr std::size_t OUTWARD_RUNS_PER_COUNT = 4;
// The refinement between the unanswered neighbours of an answered window.
constexpr std::uint64_t REFINE_MIN_RUNS = 8;
constexpr std::uint64_t REFINE_MAX_PARTS = 25;
constexpr std::size_t MAX_SHADED_CATEGORIES = 4;
// A y title longer than this gives way to the output's short name.
constexpr std::size_t MAX_FULL_Y_TITLE = 34;
constexpr unsigned SIG_DIGITS = 4;

// One evaluated value of the varied input.
struct SweepRow {
    double x = 0.0;
    std::vector<std::optional<double>> values;  // one per plotted output
    std::optional<std::string> category;

    [[nodiscard]] bool answered() const {
        return category || std::any_of(values.begin(), values.end(),
                                       [](const auto& v) { return v.has_value(); });
    }
};

std::string sig(double x, unsigned digits = SIG_DIGITS) {
    return pyfmt::format_sig(x, digits);
}

bool real_unit(std::string_view unit) {
    return !unit.empty() && unit != "1";
}

const AnswerRow* row_named(const std::vector<AnswerRow>& rows, std::string_view name) {
    for (const AnswerRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

// The rows of one sweep and the values found too slow, filled by re-runs.
class Sweep {
  public:
    Sweep(FigureRunner& runner, const FigureContext& context, const SweepAxis& axis)
        : runner_(runner), context_(context), axis_(axis) {}

    // Steps of 1 either side of the user's value, nearest first, until enough
    // are answered or the search has spent its share.
    void search_outward(std::size_t n) {
        const double v = axis_.user_value;
        rows_.push_back(user_row());
        const std::size_t max_runs = std::max(n, OUTWARD_MIN_COUNT) * OUTWARD_RUNS_PER_COUNT;
        std::size_t runs = 0;
        for (int j = 1; j <= OUTWARD_REACH; ++j) {
            for (const double x : {v - j, v + j}) {
                if (runs >= max_runs || answered_count() >= OUTWARD_ANSWERS ||
                    !runner_.admits_run()) {
                    sort_rows();
                    return;
                }
                if ((axis_.lower_bound && x < *axis_.lower_bound) ||
                    (axis_.upper_bound && x > *axis_.upper_bound))
                    continue;
                evaluate(x);
                ++runs;
            }
        }
        sort_rows();
    }

    // The values in bisection order, so that a pass cut short by the budget
    // still spans the range; the user's value costs no run.
    void sample_pass(const std::vector<double>& values) {
        const double v = axis_.user_value;
        const double near_user = std::max(std::fabs(v), 1e-300) * 1e-12;
        for (const std::size_t position : bisection_order(values.size())) {
            const double x = values[position];
            if (has_row_at(x) ||
                std::find(too_slow_.begin(), too_slow_.end(), x) != too_slow_.end())
                continue;
            if (std::fabs(x - v) <= near_user) {
                if (!has_row_at(v)) rows_.push_back(user_row());
            } else if (runner_.admits_run()) {
                evaluate(x);
            }
        }
        sort_rows();
    }

    // Once: when most rows went unanswered, spend what is left between the
    // unanswered neighbours of the answered window.
    void refine() {
        if (axis_.step || axis_.integer || axis_.explicit_values) return;
        const std::size_t answered = answered_count();
        if (answered == 0 || 2 * answered >= rows_.size()) return;
        const std::uint64_t left = runner_.runs_left();
        if (left < REFINE_MIN_RUNS) return;
        std::size_t first = 0;
        while (!rows_[first].answered())
            ++first;
        std::size_t last = rows_.size() - 1;
        while (!rows_[last].answered())
            --last;
        const double a = rows_[first == 0 ? 0 : first - 1].x;
        const double b = rows_[last + 1 == rows_.size() ? last : last + 1].x;
        const std::uint64_t k =
            std::min(std::max(std::min<std::uint64_t>(left, 8), left / 2), REFINE_MAX_PARTS);
        if (k < 2) return;
        std::vector<double> values;
        for (std::uint64_t i = 1; i < k; ++i)
            values.push_back(a + static_cast<double>(i) * (b - a) / static_cast<double>(k));
        sample_pass(values);
    }

    [[nodiscard]] const std::vector<SweepRow>& rows() const { return rows_; }
    [[nodiscard]] const std::vector<double>& too_slow() const { return too_slow_; }

    [[nodiscard]] std::size_t answered_count() const {
        return static_cast<std::size_t>(std::count_if(
            rows_.begin(), rows_.end(), [](const SweepRow& r) { return r.answered(); }));
    }

  private:
    [[nodiscard]] SweepRow row_of(double x, const std::vector<AnswerRow>& answer_rows) const {
        SweepRow row{x, {}, row_category_text(answer_rows, axis_.category_output)};
        for (const OutputRef& ref : axis_.plotted_outputs)
            row.values.push_back(read_output_value(answer_rows, ref));
        return row;
    }

    // The user's own point comes from the answer already computed.
    [[nodiscard]] SweepRow user_row() const { return row_of(axis_.user_value, context_.rows); }

    [[nodiscard]] bool has_row_at(double x) const {
        return std::any_of(rows_.begin(), rows_.end(), [x](const SweepRow& r) { return r.x == x; });
    }

    // A failed run is data: a value the inputs admit no answer for, or one
    // that was too slow to compute within the step limit.
    void evaluate(double x) {
        const auto answer = runner_.rerun_with(with_varied_input(context_.given_inputs, axis_, x));
        if (answer) {
            rows_.push_back(row_of(x, collect_input_rows(runner_.model(), runner_.key(), *answer)));
        } else if (runner_.last_exhausted()) {
            too_slow_.push_back(x);
        } else {
            rows_.push_back(SweepRow{
                x, std::vector<std::optional<double>>(axis_.plotted_outputs.size()), std::nullopt});
        }
    }

    void sort_rows() {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const SweepRow& a, const SweepRow& b) { return a.x < b.x; });
    }

    FigureRunner& runner_;
    const FigureContext& context_;
    const SweepAxis& axis_;
    std::vector<SweepRow> rows_;
    std::vector<double> too_slow_;
};

std::string y_title(const FigureContext& context, const SweepAxis& axis, std::size_t series_count) {
    if (series_count == 0) return {};
    const OutputRef& first = axis.plotted_outputs.front();
    const AnswerRow* row = row_named(context.rows, first.output_name);
    if (axis.plotted_outputs.size() == 1 || series_count == 1) {
        std::string title = output_title(context.rows, first);
        if (unicode::count_code_points(title) <= MAX_FULL_Y_TITLE) return title;
        title = output_short_name(first);
        if (row && real_unit(row->unit)) title += " (" + row->unit + ")";
        return title;
    }
    if (first.index || !row || !real_unit(row->unit)) return "Value";
    return "Value (" + row->unit + ")";
}

// What the answered rows show: their x range, whether the outputs moved,
// and the verdicts met along the range.
struct Findings {
    std::size_t answered = 0;
    double x_first = INFINITY;
    double x_last = -INFINITY;
    bool flat = true;
    std::vector<std::string> categories;  // distinct, in order of first appearance

    // Two to four verdicts: enough to shade by, few enough to tell apart.
    [[nodiscard]] bool shading() const {
        return categories.size() >= 2 && categories.size() <= MAX_SHADED_CATEGORIES;
    }
};

Findings findings_of(const std::vector<SweepRow>& rows) {
    Findings found;
    std::vector<double> values;
    for (const SweepRow& row : rows) {
        if (!row.answered()) continue;
        ++found.answered;
        found.x_first = std::min(found.x_first, row.x);
        found.x_last = std::max(found.x_last, row.x);
        for (const auto& value : row.values)
            if (value) values.push_back(*value);
        auto& seen = found.categories;
        if (row.category && std::find(seen.begin(), seen.end(), *row.category) == seen.end())
            seen.push_back(*row.category);
    }
    if (!values.empty()) {
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        found.flat = *most - *least <= 1e-12 * std::max(std::fabs(*least), std::fabs(*most));
    }
    return found;
}

// The code K of an output whose meaning ends in "(K = none)" or "(K = never)":
// K there says that no such value exists, and drawn as a value it would show
// one ("a signal at sample 0").
struct NoValueCode {
    double value = 0.0;
    std::string text;  // "0"
    std::string word;  // "none"
};

std::optional<NoValueCode> no_value_code(const std::vector<AnswerRow>& rows, const OutputRef& ref) {
    const AnswerRow* row = row_named(rows, ref.output_name);
    if (!row) return std::nullopt;
    const std::string_view meaning = row->meaning;
    for (const std::string_view word : {"none", "never"}) {
        const std::string ending = " = " + std::string(word) + ")";
        if (!meaning.ends_with(ending)) continue;
        const std::size_t open = meaning.rfind('(');
        if (open == std::string_view::npos) return std::nullopt;
        const std::string_view code =
            meaning.substr(open + 1, meaning.size() - ending.size() - open - 1);
        const auto value = num::parse_float_text(code);
        if (!value) return std::nullopt;
        return NoValueCode{*value, std::string(code), std::string(word)};
    }
    return std::nullopt;
}

bool is_code(const std::optional<NoValueCode>& code, double y) {
    return code && y == code->value;
}

// One line per output with at least two values among the kept rows; a
// no-value code is a gap.
std::vector<ChartSeries> series_of(const std::vector<const SweepRow*>& kept,
                                   const std::vector<OutputRef>& outputs,
                                   const std::vector<AnswerRow>& rows) {
    std::vector<ChartSeries> series;
    for (std::size_t j = 0; j < outputs.size(); ++j) {
        ChartSeries line{output_short_name(outputs[j]), {}};
        const std::optional<NoValueCode> code = no_value_code(rows, outputs[j]);
        std::size_t present = 0;
        for (const SweepRow* row : kept) {
            const bool drawn = row->values[j] && !is_code(code, *row->values[j]);
            if (drawn) ++present;
            line.points.push_back(drawn ? std::optional(ChartPoint{row->x, *row->values[j]})
                                        : std::nullopt);
        }
        if (present >= 2) series.push_back(std::move(line));
    }
    return series;
}

// The label of the varied input in a sweep's title is cut to this many characters.
constexpr std::size_t SWEEP_TITLE_LABEL = 50;

// The varied input as the title names it, in at most 50 characters. Told
// apart from another input titled alike, an entry keeps its ", entry k" (its
// meaning is cut before it) and a whole input adds its name.
std::string title_label(const SweepAxis& axis, bool tell_apart) {
    if (!tell_apart) return plain_title_label(axis);
    std::string_view base = axis.label;
    std::string suffix = " (" + axis_name(axis) + ")";
    if (axis.axis_kind == AxisKind::entry) {
        const std::size_t at = base.rfind(axis.matrix_columns ? ", row " : ", entry ");
        if (at != std::string_view::npos) {
            suffix = base.substr(at);
            base = base.substr(0, at);
        }
    }
    const std::size_t suffix_length = unicode::count_code_points(suffix);
    return cut_text(base,
                    SWEEP_TITLE_LABEL > suffix_length + 3 ? SWEEP_TITLE_LABEL - suffix_length : 3) +
           suffix;
}

}  // namespace

std::string plain_title_label(const SweepAxis& axis) {
    return cut_text(axis.label, SWEEP_TITLE_LABEL);
}

std::optional<FigureDraft> sweep_figure(FigureRunner& runner, const FigureContext& context,
                                        const SweepAxis& axis, std::size_t n, bool tell_apart) {
    const std::vector<OutputRef>& outputs = axis.plotted_outputs;
    if (outputs.empty() && !axis.category_output) return std::nullopt;
    const double v = axis.user_value;

    Sweep sweep(runner, context, axis);
    if (axis.unit_steps) {
        sweep.search_outward(n);
    } else {
        sweep.sample_pass(sweep_values(axis, std::max<std::size_t>(n, 3)));
        sweep.refine();
    }
    const Findings found = findings_of(sweep.rows());
    if (found.answered < (axis.integer || axis.step ? 2u : 3u)) return std::nullopt;
    if (found.flat && !found.shading()) return std::nullopt;

    // Unanswered values beyond the answered ones are not drawn.
    const double x_lo = std::min(found.x_first, v);
    const double x_hi = std::max(found.x_last, v);
    std::vector<const SweepRow*> kept;
    for (const SweepRow& row : sweep.rows())
        if (x_lo <= row.x && row.x <= x_hi) kept.push_back(&row);

    const std::vector<ChartSeries> series =
        found.flat ? std::vector<ChartSeries>{} : series_of(kept, outputs, context.rows);
    std::vector<ChartBand> bands;
    if (found.shading())
        for (const SweepRow* row : kept)
            bands.push_back({row->x, row->category});

    const std::optional<double> y0 =
        outputs.empty() ? std::nullopt : read_output_value(context.rows, outputs.front());
    const std::string short_name =
        outputs.empty() ? std::string() : output_short_name(outputs.front());
    const std::optional<NoValueCode> code =
        outputs.empty() ? std::nullopt : no_value_code(context.rows, outputs.front());
    const bool user_code = y0 && is_code(code, *y0);
    const bool marked = !found.flat && y0.has_value() && !user_code;
    const double y_user = y0.value_or(0.0);

    LineChartFrame frame;
    frame.x_title = axis_title(axis);
    frame.x_lo = x_lo;
    frame.x_hi = x_hi;
    frame.y_title = y_title(context, axis, series.size());
    // The marked values and the swept range are written with the digits of
    // their axes' ticks, so that they tell apart what the ticks do.
    if (marked) frame.mark = ChartPoint{v, y_user};
    const LineChartAxes axes = line_chart_axes(series, frame);
    const unsigned x_digits = axis_digits(axes.x);
    const unsigned y_digits = axes.y ? axis_digits(*axes.y) : SIG_DIGITS;
    // The marked output reads one text throughout the figure: the top
    // label's or the axis's digits, whichever shows more.
    const std::string y_text = written_value(context.rows, y_user, y_digits);
    if (marked) {
        frame.mark_label =
            short_name + " = " + y_text + " at " + axis_name(axis) + " = " + sig(v, x_digits);
    } else {
        frame.mark_label = "your " + axis_name(axis) + " = " + sig(v, x_digits);
    }
    frame.top_label =
        marked ? label_above(context, {WrittenValue{y_user, y_text}}) : context.answer_label;
    frame.discrete_x = axis.integer || axis.step.has_value();
    frame.log_x = axis.logarithmic;

    std::string plotted;  // what the figure shows, in words
    if (!outputs.empty() && !found.flat)
        plotted = output_title(context.rows, outputs.front());
    else if (axis.category_output)
        plotted = row_label(context.rows, *axis.category_output);

    FigureDraft draft;
    draft.title = capitalize_first(cut_text(strip_unit_suffix(plotted), 60)) + " as " +
                  lower_first_word(title_label(axis, tell_apart)) + " varies";
    LineDrawing drawing = line_drawing(series, bands, frame);
    // A chart that places none of its values is no figure.
    if (!drawing.plotted) return std::nullopt;
    draft.body = std::move(drawing.body);

    const std::string unit = real_unit(axis.display_unit) ? " " + axis.display_unit : "";
    std::string caption =
        capitalize_first(strip_unit_suffix(plotted)) + " as " + axis_name(axis) + " runs from " +
        sig(found.x_first, x_digits) + " to " + sig(found.x_last, x_digits) + unit +
        ", every other input as you entered it (" + std::to_string(found.answered) + " solutions).";
    const auto unanswered = std::count_if(kept.begin(), kept.end(),
                                          [](const SweepRow* row) { return !row->answered(); });
    if (unanswered > 0)
        caption += " Values in this range where the inputs admit no answer (" +
                   std::to_string(unanswered) + " of " + std::to_string(kept.size()) +
                   ") are left out.";
    const auto slow = std::count_if(sweep.too_slow().begin(), sweep.too_slow().end(),
                                    [&](double x) { return x_lo <= x && x <= x_hi; });
    if (slow > 0)
        caption += " " + std::to_string(slow) + (slow == 1 ? " value" : " values") +
                   " that would take too long to compute here " + (slow == 1 ? "is" : "are") +
                   " left out.";
    if (drawing.marked)
        caption += " Marked: your " + axis_name(axis) + " = " + sig(v, x_digits) + unit +
                   " gives " + short_name + " = " + y_text + ".";
    const bool code_met = code && std::any_of(kept.begin(), kept.end(), [&](const SweepRow* row) {
                              return !row->values.empty() && row->values.front() &&
                                     is_code(code, *row->values.front());
                          });
    if (code_met && !found.flat) {
        caption += " Where " + short_name + " is " + code->text + " (" + code->word +
                   ") no point is drawn";
        caption += user_code
                       ? ", as for your " + axis_name(axis) + " = " + sig(v, x_digits) + unit + "."
                       : ".";
    }
    if (found.shading()) {
        caption +=
            " Shaded by " + lower_first_word(row_label(context.rows, *axis.category_output)) + ": ";
        for (std::size_t i = 0; i < found.categories.size(); ++i)
            caption += (i ? ", " : "") + found.categories[i];
        caption += ".";
    }
    caption += drawing.colours;
    draft.caption = std::move(caption);
    return draft;
}

}  // namespace ko::figures
