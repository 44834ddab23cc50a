/*
 * Finds the numbers among the given inputs that are worth varying in a chart. Candidates are
 * collected from scalars, vector entries, whole numbers inside texts and, failing those, matrix
 * cells; each becomes an axis that knows how to put a new value back. live_axes then re-runs the
 * engine with a few changed values per candidate, compares the outputs with those already in the
 * context, and returns the axes that changed something, strongest first. All probes draw on the
 * runner's one budget, so earlier candidates can use up the runs of later ones. With few runs
 * left, probing is skipped and the first candidate is taken as it is.
 */
#include "figures/sweep_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coerce/coerce_input.h"
#include "figures/answer_readers.h"
#include "figures/boolean_readers.h"
#include "figures/figure_labels.h"
#include "figures/sweep_values.h"
#include "figures/value_texts.h"

namespace ko::figures {
namespace {

// Applies to the joined list, in which scalars come first.
constexpr std::size_t MAX_CANDIDATES = 10;
constexpr std::size_t MAX_TEXT_BYTES = 400;
constexpr std::size_t MAX_VECTOR_ENTRIES = 64;
constexpr std::size_t VECTOR_CANDIDATES = 6;
constexpr std::size_t MAX_MATRIX_CELLS = 400;
constexpr std::size_t MATRIX_CANDIDATES = 4;
// Longer digit runs are passed over. The limit also keeps the later conversion of the digits far
// from any overflow.
constexpr std::size_t MAX_NUMBER_DIGITS = 6;
constexpr std::size_t NUMBERS_PER_TEXT = 2;
// Below 2^53, so such whole numbers and their neighbours at distance 1 are exact as doubles.
constexpr double MAX_INTEGER_VALUE = 1e15;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A candidate and the declared type it came from (node labels drop only some).
struct Candidate {
    SweepAxis axis;
    std::string type;
};

// Kept apart because they rank differently: scalars go first, entries fill the places left, and
// cells are used only when there is nothing else.
struct CandidateLists {
    std::vector<Candidate> scalars;  // number and integer inputs
    std::vector<Candidate> entries;  // vector entries and numbers in texts
    std::vector<Candidate> cells;    // matrix cells
};

// The pointer refers into the context's own list and is valid only as long as that list is
// unchanged.
const FigureInput* declared(const FigureContext& context, std::string_view name) {
    for (const FigureInput& input : context.declared_inputs)
        if (input.name == name) return &input;
    return nullptr;
}

// The parts common to each kind of axis. The declared meaning serves as label, or the input's name
// when no meaning is given.
SweepAxis base_axis(const FigureInput& input, const std::string& name) {
    SweepAxis axis;
    axis.input_name = name;
    axis.label = input.meaning.empty() ? input.name : input.meaning;
    return axis;
}

void add_scalar(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    const auto text = given_value_text(given.value);
    if (!text) return;
    const auto read = read_number_unit(*text);
    if (!read) return;
    const auto& [x, unit] = *read;
    SweepAxis axis = base_axis(input, given.name);
    axis.user_value = x;
    axis.lower_bound = input.lower_bound;
    axis.upper_bound = input.upper_bound;
    if (input.type == "integer") {
        // An integer with a unit, a fraction or too large a size yields no candidate. NaN is
        // caught by the last test, as it differs from its own truncation.
        if (!unit.empty() || std::fabs(x) > MAX_INTEGER_VALUE || x != std::trunc(x)) return;
        axis.integer = true;
    } else {
        // input_unit keeps exactly what was typed, even if empty, while display_unit falls back to
        // the declared unit. With a declared unit of m and a bare 5 typed, the first stays empty
        // and the second is m.
        axis.input_unit = unit;
        axis.display_unit = unit.empty() ? input.unit : unit;
    }
    lists.scalars.push_back({std::move(axis), input.type});
}

void add_vector(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    if (!input.spec) return;
    const auto value = coerce::coerce_input(*input.spec, given.value);
    if (!value || !value->as_vector()) return;
    const std::vector<double>& entries = *value->as_vector();
    // A longer vector is refused outright, whereas one within the limit offers only its first few
    // entries.
    if (entries.empty() || entries.size() > MAX_VECTOR_ENTRIES) return;
    for (std::size_t k = 0; k < std::min(entries.size(), VECTOR_CANDIDATES); ++k) {
        SweepAxis axis = base_axis(input, given.name);
        axis.label += ", entry " + std::to_string(k + 1);
        axis.axis_kind = AxisKind::entry;
        // The index counts from 0 and the label from 1. The axis also carries all entries, so that
        // one can be replaced while the others stay.
        axis.entry_index = k;
        axis.user_value = entries[k];
        axis.vector_values = entries;
        axis.display_unit = input.unit;
        lists.entries.push_back({std::move(axis), input.type});
    }
}

void add_matrix(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    if (!input.spec) return;
    const auto value = coerce::coerce_input(*input.spec, given.value);
    if (!value || !value->as_matrix()) return;
    const coerce::InputMatrix& rows = *value->as_matrix();
    if (rows.empty() || rows.front().empty()) return;
    const std::size_t columns = rows.front().size();
    // Dividing avoids an overflowing product, and the line above guarantees that columns is not 0.
    // With 30 columns, 400 / 30 = 13 rows are allowed; more than 400 columns allow none.
    if (rows.size() > MAX_MATRIX_CELLS / columns) return;
    // The cells are laid out row by row, so index i is row i / columns and column i % columns.
    // With 3 columns, i = 3 is labelled row 2 column 1. This relies on rows of equal length.
    std::vector<double> cells;
    for (const auto& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    for (std::size_t i = 0; i < std::min(cells.size(), MATRIX_CANDIDATES); ++i) {
        SweepAxis axis = base_axis(input, given.name);
        axis.label += ", row " + std::to_string(i / columns + 1) + " column " +
                      std::to_string(i % columns + 1);
        axis.axis_kind = AxisKind::entry;
        axis.entry_index = i;
        axis.matrix_columns = columns;
        axis.user_value = cells[i];
        axis.vector_values = cells;
        axis.display_unit = input.unit;
        lists.cells.push_back({std::move(axis), input.type});
    }
}

// A text the truth tables vary is no place to look for numbers.
void add_text_numbers(CandidateLists& lists, const FigureInput& input,
                      const coerce::GivenInput& given) {
    const auto text = given_value_text(given.value);
    if (!text || text->size() > MAX_TEXT_BYTES) return;
    if (read_assignment_list(*text) || read_boolean_formula(*text)) return;
    for (const NumberInText& number : numbers_in_text(*text)) {
        const std::string digits = text->substr(number.start, number.end - number.start);
        SweepAxis axis = base_axis(input, given.name);
        // The substring holds one to six digits and nothing else, so the conversion cannot fail.
        axis.user_value = std::stod(digits);
        axis.integer = true;
        // A run of digits carries no sign, hence a whole number with 0 as its lower bound.
        axis.lower_bound = 0.0;
        // The whole text is kept with the byte range of the digits, which is what is needed to
        // write another number in their place.
        axis.number_text = *text;
        axis.number_start = number.start;
        axis.number_end = number.end;
        axis.label = "the number " + std::to_string(static_cast<long long>(axis.user_value)) +
                     " in " + given.name + " (" + cut_text(*text, 24) + ")";
        lists.entries.push_back({std::move(axis), input.type});
    }
}

// Node names of every edges input, in order of first appearance.
std::vector<std::string> node_names(const FigureContext& context) {
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* input = declared(context, given.name);
        if (!input || input->type != "edges" || !input->spec) continue;
        const auto value = coerce::coerce_input(*input->spec, given.value);
        if (!value || !value->as_edges()) continue;
        for (const coerce::InputEdge& edge : *value->as_edges()) {
            add(edge.u);
            add(edge.v);
        }
    }
    return names;
}

// With nodes 1, 2 and 3, a number input of 3 most likely names a node, and varying it would show
// nothing of a quantity. Integer inputs, matrix cells and numbers in texts are left alone. The
// comparison is by text, so a node called 03 does not match 3.
bool is_node_label(const Candidate& candidate, const std::vector<std::string>& nodes) {
    if (candidate.type != "number" && candidate.type != "vector") return false;
    const double v = candidate.axis.user_value;
    // The bound lies below 2^63, so the cast to long long is defined; NaN and infinities are
    // turned away first.
    if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9e18) return false;
    const std::string text = std::to_string(static_cast<long long>(v));
    return std::find(nodes.begin(), nodes.end(), text) != nodes.end();
}

}  // namespace

// Returns byte ranges, the end exclusive. In "3.14 and 20" the 3 is followed by decimals and the
// 14 follows a point, so only the 20 at 9 to 11 is taken. A full stop after a number does no harm,
// as no digit follows it.
std::vector<NumberInText> numbers_in_text(std::string_view text) {
    std::vector<NumberInText> numbers;
    std::size_t at = 0;
    while (at < text.size() && numbers.size() < NUMBERS_PER_TEXT) {
        if (!is_digit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && is_digit(text[at]))
            ++at;
        const bool after_point = start > 0 && text[start - 1] == '.';
        const bool before_decimals =
            at + 1 < text.size() && text[at] == '.' && is_digit(text[at + 1]);
        // A rejected run does not use up one of the places, so the scan goes on to later numbers.
        if (!after_point && !before_decimals && at - start <= MAX_NUMBER_DIGITS)
            numbers.push_back({start, at});
    }
    return numbers;
}

// The result is in order of preference, and live_axes relies on that when it takes the front one
// without probing.
std::vector<SweepAxis> sweep_candidates(const FigureContext& context, std::uint64_t runs_left) {
    CandidateLists lists;
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* input = declared(context, given.name);
        if (!input) continue;
        if (input->type == "number" || input->type == "integer")
            add_scalar(lists, *input, given);
        else if (input->type == "vector")
            add_vector(lists, *input, given);
        else if (input->type == "matrix")
            add_matrix(lists, *input, given);
        else if (input->type == "text")
            add_text_numbers(lists, *input, given);
    }
    std::vector<Candidate> candidates = lists.scalars;
    if (candidates.size() < MAX_CANDIDATES) {
        // At most 8 entries are added and never more than there is room for: 3 scalars and 9
        // entries give min(8, 7, 9) = 7.
        const std::size_t from_entries =
            std::min({std::size_t{8}, MAX_CANDIDATES - candidates.size(), lists.entries.size()});
        candidates.insert(candidates.end(), lists.entries.begin(),
                          lists.entries.begin() + static_cast<std::ptrdiff_t>(from_entries));
    }
    if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);
    if (candidates.empty()) {
        candidates = lists.cells;
        if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);
    }
    // Labels are removed after the list has been cut to size, so a dropped one is not replaced by
    // a further entry.
    const std::vector<std::string> nodes = node_names(context);
    if (!nodes.empty())
        std::erase_if(candidates, [&](const Candidate& c) { return is_node_label(c, nodes); });
    // One axis per ten runs left, and at least one: 35 runs keep 3 axes, 7 runs keep 1.
    const std::size_t kept = std::max<std::uint64_t>(1, runs_left / 10);
    std::vector<SweepAxis> axes;
    for (const Candidate& c : candidates)
        if (axes.size() < kept) axes.push_back(c.axis);
    return axes;
}

}  // namespace ko::figures

namespace ko::figures {
namespace {

// Below this number of runs, live_axes spends none on probing.
constexpr std::uint64_t PROBE_RUNS_LEFT = 10;
constexpr std::uint64_t MIN_RUNS_TO_PROBE = 3;
// Counted per candidate and checked between sets, so it does not interrupt a set that has begun.
constexpr int MAX_PROBE_RUNS = 14;
constexpr int UNIT_STEP_ANSWERS = 8;
constexpr int UNIT_STEP_REACH = 40;
constexpr std::size_t MAX_SWEEP_OUTPUTS = 12;
constexpr std::size_t MAX_CATEGORY_OUTPUTS = 4;
// Smallest relative change that counts as movement; anything at or below it is treated as rounding
// noise.
constexpr double MOVES = 1e-9;

// How the values of a set are spread. Apart from plain, the kind or step of the set that succeeds
// is copied to the axis, so the later sweep can use the same spread.
enum class ProbeKind { plain, step, signed_range, logarithmic, unit_step };

struct ProbeSet {
    std::vector<double> values;
    std::optional<double> step;
    ProbeKind kind = ProbeKind::plain;
};

// Two pairs of parallel lists: the baseline at index j belongs to the output or category at index
// j. An empty baseline means that the context's rows hold no such value.
struct Watched {
    std::vector<OutputRef> outputs;
    std::vector<std::optional<double>> baselines;
    std::vector<std::string> categories;
    std::vector<std::optional<std::string>> category_baselines;
};

// What one probe set showed: the largest relative change per sweep output and
// which verdicts changed.
struct ProbeOutcome {
    bool answered = false;
    std::vector<double> change;
    std::vector<bool> category_changed;

    // A relative change is at most 1 and a changed verdict adds 1, so an axis that flips a verdict
    // ranks at least level with one that only moves numbers.
    [[nodiscard]] double score() const {
        double best = 0;
        for (double c : change)
            best = std::max(best, c);
        const bool verdict = std::find(category_changed.begin(), category_changed.end(), true) !=
                             category_changed.end();
        return best + (verdict ? 1.0 : 0.0);
    }
};

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

Watched watched_outputs(const FigureContext& context) {
    Watched w;
    // When the plotted output is an indexed one, only the plotted outputs are watched. Otherwise
    // the finite rows are watched up to the limit, so that an unplotted output that moves can be
    // found too.
    if (!context.plotted_outputs.empty() && context.plotted_outputs.front().index) {
        w.outputs = context.plotted_outputs;
    } else {
        for (const AnswerRow& row : context.rows)
            if (w.outputs.size() < MAX_SWEEP_OUTPUTS && finite_number(row.value))
                w.outputs.push_back({std::nullopt, row.name});
    }
    for (const OutputRef& ref : w.outputs)
        w.baselines.push_back(read_output_value(context.rows, ref));
    // The context's text output goes first because live_axes takes the first category that
    // changed.
    if (context.text_output) w.categories.push_back(*context.text_output);
    for (const AnswerRow& row : context.rows) {
        if (w.categories.size() >= MAX_CATEGORY_OUTPUTS) break;
        if (!category_text(row.value) || ends_with(row.name, "_exact")) continue;
        if (std::find(w.categories.begin(), w.categories.end(), row.name) == w.categories.end())
            w.categories.push_back(row.name);
    }
    for (const std::string& name : w.categories)
        w.category_baselines.push_back(row_category_text(context.rows, name));
    return w;
}

ProbeSet plain_set(double a, double b) {
    return {{a, b}, std::nullopt, ProbeKind::plain};
}

// The sets are in order of preference, since probing stops at the first one that changes
// something.
std::vector<ProbeSet> probe_sets(const SweepAxis& axis) {
    const double v = axis.user_value;
    const bool plain_scalar = axis.axis_kind == AxisKind::scalar && !axis.number_text;
    std::vector<ProbeSet> sets;
    if (axis.integer) {
        // A step of about 40 percent, but at least 1: for 20 it is 8, giving 12 and 28. Small
        // steps follow for outputs that react only to certain neighbours.
        const double d = std::max(std::round(0.4 * std::fabs(v)), 1.0);
        for (double e : {d, 1.0, 2.0, 3.0, 4.0, 6.0})
            sets.push_back(plain_set(v - e, v + e));
        // Walks outwards one by one, nearest values first: 19, 21, 18, 22 and so on for 20. The
        // list is long because many of these values may give no answer; run_probe_set stops after
        // enough of them do.
        if (std::fabs(v) >= 10 && plain_scalar) {
            ProbeSet unit{{}, std::nullopt, ProbeKind::unit_step};
            for (int k = 1; k <= UNIT_STEP_REACH; ++k) {
                unit.values.push_back(v - k);
                unit.values.push_back(v + k);
            }
            sets.push_back(std::move(unit));
        }
        return sets;
    }
    // Relative steps from wide to narrow: 50 is tried at 30 and 70, then 45 and 55, then 49.5 and
    // 50.5. Scaling 0 would give 0 again, so it gets absolute steps.
    if (v != 0) {
        sets.push_back(plain_set(0.6 * v, 1.4 * v));
        sets.push_back(plain_set(0.9 * v, 1.1 * v));
        sets.push_back(plain_set(0.99 * v, 1.01 * v));
    } else {
        sets.push_back(plain_set(-0.5, 0.5));
        sets.push_back(plain_set(-0.05, 0.05));
    }
    // Values on the half grid may belong to a quantity that is defined only there: 2.5 is tried at
    // 2 and 3, then at 1.5 and 3.5.
    if (std::fabs(v) <= 50 && 2 * v == std::trunc(2 * v) && plain_scalar) {
        sets.push_back({{v - 0.5, v + 0.5}, 0.5, ProbeKind::step});
        sets.push_back({{v - 1, v + 1}, 1.0, ProbeKind::step});
    }
    // Twice the magnitude always reaches across zero: 4 is tried at -4 and 12, and -4 at -12 and
    // 4.
    const double d = v == 0 ? 3.0 : 2 * std::fabs(v);
    sets.push_back({{v - d, v + d}, std::nullopt, ProbeKind::signed_range});
    // Only a positive value can sit on a logarithmic scale. For 6 the values are 0.6, 60, 2 and
    // 18.
    if (v > 0 && !axis.number_text && !axis.matrix_columns)
        sets.push_back({{v / 10, 10 * v, v / 3, 3 * v}, std::nullopt, ProbeKind::logarithmic});
    return sets;
}

// The bounds themselves are inside, and a missing bound sets no limit.
bool outside(const std::optional<double>& lower, const std::optional<double>& upper, double x) {
    return (lower && x < *lower) || (upper && x > *upper);
}

// Runs one probe set; `probe_runs` counts this candidate's re-runs.
ProbeOutcome run_probe_set(FigureRunner& runner, const pack::EnginePack& model,
                           std::string_view key, const FigureContext& context,
                           const SweepAxis& axis, const ProbeSet& set, const Watched& watched,
                           int& probe_runs) {
    ProbeOutcome outcome;
    // Sized like the watched lists, because the index j is shared between them even when no run
    // answers.
    outcome.change.assign(watched.outputs.size(), 0.0);
    outcome.category_changed.assign(watched.categories.size(), false);
    const auto [lo, hi] = sweep_range(axis);
    int answers = 0;
    for (double x : set.values) {
        // Unit steps are limited by the declared bounds and by the number of answers, not by the
        // sweep range. Values without an answer are passed over and do not count towards the
        // eight.
        if (set.kind == ProbeKind::unit_step) {
            if (answers >= UNIT_STEP_ANSWERS || runner.runs_left() < MIN_RUNS_TO_PROBE) break;
            if (outside(axis.lower_bound, axis.upper_bound, x)) continue;
        } else if (axis.integer && (x < lo || x > hi || x == axis.user_value)) {
            continue;
        }
        const auto answer = runner.rerun_with(with_varied_input(context.given_inputs, axis, x));
        // Counted before the answer is checked, since a run without an answer has used the budget
        // as well.
        ++probe_runs;
        if (!answer) continue;
        ++answers;
        outcome.answered = true;
        const std::vector<AnswerRow> rows = collect_input_rows(model, key, *answer);
        for (std::size_t j = 0; j < watched.outputs.size(); ++j) {
            const auto a = read_output_value(rows, watched.outputs[j]);
            const auto& b = watched.baselines[j];
            // The change is the difference over the sum of the magnitudes: 10 against 30 gives 20
            // / 40 = 0.5, and opposite signs give 1. The tiny term avoids 0 / 0 when both are 0.
            if (a && b)
                outcome.change[j] =
                    std::max(outcome.change[j],
                             std::fabs(*a - *b) / (std::fabs(*a) + std::fabs(*b) + 1e-300));
        }
        // The texts are compared as optionals, so a category that disappears or newly appears
        // counts as changed.
        for (std::size_t j = 0; j < watched.categories.size(); ++j)
            if (row_category_text(rows, watched.categories[j]) != watched.category_baselines[j])
                outcome.category_changed[j] = true;
    }
    return outcome;
}

// The sweep output that moved most (the later one on a tie), when any moved.
std::vector<OutputRef> most_moved(const Watched& watched, const ProbeOutcome& outcome) {
    std::optional<std::size_t> best;
    for (std::size_t j = 0; j < outcome.change.size(); ++j)
        if (outcome.change[j] > MOVES && (!best || outcome.change[j] >= outcome.change[*best]))
            best = j;
    if (!best) return {};
    return {watched.outputs[*best]};
}

// The outputs already plotted are kept when they are indexed or when the first of them moved.
// Otherwise the one that moved most replaces them, and the list is empty if only a verdict
// changed.
std::vector<OutputRef> outputs_to_plot(const FigureContext& context, const Watched& watched,
                                       const ProbeOutcome& outcome) {
    const std::vector<OutputRef>& plotted = context.plotted_outputs;
    if (plotted.empty()) return most_moved(watched, outcome);
    if (plotted.front().index) return plotted;
    const std::string first = output_short_name(plotted.front());
    for (std::size_t j = 0; j < watched.outputs.size(); ++j)
        if (output_short_name(watched.outputs[j]) == first && outcome.change[j] > MOVES)
            return plotted;
    return most_moved(watched, outcome);
}

// With few runs left only a couple of values can be afforded: below the user's
// value for a large whole number, either side of it otherwise.
std::optional<std::vector<double>> few_run_values(const SweepAxis& axis, std::uint64_t left) {
    const double v = axis.user_value;
    if (axis.integer && axis.axis_kind == AxisKind::scalar && v >= 16 && !axis.number_text) {
        // Nothing means that no explicit values are set on the axis.
        if (left > 2) return std::nullopt;
        const double floor_value = axis.lower_bound.value_or(0.0);
        std::vector<double> values;
        // The half and the quarter come first, so a short run budget meets the most telling
        // values. For 16 the result is 8, 4, 12, 2, 6, 1, 14; the last fraction rounds to 1 again
        // and is skipped.
        for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
            const double x = std::round(f * v);
            if (x >= floor_value && x < v &&
                std::find(values.begin(), values.end(), x) == values.end())
                values.push_back(x);
        }
        return values;
    }
    // Two values, 30 percent to either side: 7 and 13 for 10. At 0 both would coincide with the
    // user's value, hence the condition.
    if (!axis.integer && v != 0 && left < 6) return std::vector<double>{0.7 * v, 1.3 * v};
    return std::nullopt;
}

}  // namespace

// Spends runs of the shared runner. Each returned axis carries the outputs to plot and, where
// found, the category to show.
std::vector<SweepAxis> live_axes(FigureRunner& runner, const pack::EnginePack& model,
                                 std::string_view key, const FigureContext& context) {
    const std::uint64_t left = runner.runs_left();
    std::vector<SweepAxis> candidates = sweep_candidates(context, left);
    std::vector<SweepAxis> live;
    if (left < PROBE_RUNS_LEFT) {
        if (!candidates.empty()) {
            SweepAxis axis = candidates.front();
            // Without probes there is no evidence of what moves, so the context's own choice of
            // outputs is used.
            axis.plotted_outputs = context.plotted_outputs;
            axis.category_output = context.text_output;
            axis.explicit_values = few_run_values(axis, left);
            live.push_back(std::move(axis));
        }
    } else {
        const Watched watched = watched_outputs(context);
        std::vector<std::pair<double, SweepAxis>> scored;
        for (SweepAxis& axis : candidates) {
            int probe_runs = 0;
            for (const ProbeSet& set : probe_sets(axis)) {
                // Leaves only this candidate's loop, but later candidates meet the same check and
                // so run nothing either.
                if (runner.runs_left() < MIN_RUNS_TO_PROBE) break;
                if (probe_runs >= MAX_PROBE_RUNS && set.kind != ProbeKind::unit_step) break;
                const ProbeOutcome outcome =
                    run_probe_set(runner, model, key, context, axis, set, watched, probe_runs);
                // A set that gave no answer or moved nothing leaves the axis untouched, and the
                // next spread is tried.
                if (!outcome.answered || outcome.score() <= MOVES) continue;
                axis.step = set.step;
                axis.signed_values = set.kind == ProbeKind::signed_range;
                axis.logarithmic = set.kind == ProbeKind::logarithmic;
                axis.unit_steps = set.kind == ProbeKind::unit_step;
                axis.plotted_outputs = outputs_to_plot(context, watched, outcome);
                // The default choice, replaced below by the first watched category that this probe
                // changed.
                axis.category_output = context.text_output;
                for (std::size_t j = 0; j < watched.categories.size(); ++j) {
                    if (!outcome.category_changed[j]) continue;
                    axis.category_output = watched.categories[j];
                    break;
                }
                // The axis is moved away here, so the break that follows is needed: another set
                // would work on an emptied axis.
                scored.push_back({outcome.score(), std::move(axis)});
                break;
            }
        }
        // The stable sort keeps axes of equal score in candidate order, with scalars ahead of
        // entries.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [score, axis] : scored)
            live.push_back(std::move(axis));
    }
    // Asked after probing, because the probes may have used up the budget. If no further run is
    // admitted, the axes could not be swept and an empty list is returned.
    if (!runner.admits_run()) return {};
    return live;
}

}  // namespace ko::figures
