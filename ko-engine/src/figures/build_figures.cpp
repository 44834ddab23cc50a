/*
 * Turns one answer into its figures. The answer comes from the cache or from a fresh run,
 * `figure_context` gathers what the drawing code reads from it, and `live_axes` then probes for
 * the inputs worth sweeping. The figures themselves are made through callbacks handed to
 * `take_figure_turns`, which share one runner and therefore one budget. The context must be
 * complete before the probing, since both the probes and the callbacks read it.
 */
#include "figures/build_figures.h"

#include <algorithm>
#include <cmath>

#include "engine/native_solve.h"
#include "figures/answer_charts.h"
#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/choice_bars.h"
#include "figures/complex_roots.h"
#include "figures/figure_turns.h"
#include "figures/genotype_figures.h"
#include "figures/letter_shift.h"
#include "figures/list_plot.h"
#include "figures/matrix_heat_map.h"
#include "figures/network_figure.h"
#include "figures/plane_figure.h"
#include "figures/prefix_figures.h"
#include "figures/sweep_axes.h"
#include "figures/sweep_figure.h"
#include "figures/truth_table_figure.h"
#include "figures/two_input_grid.h"
#include "figures/value_texts.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr std::size_t MAX_PLOTTED = 4;
constexpr std::size_t MAX_GROUPED_OUTPUTS = 3;
// Outputs drawn together stay within this factor of the headline.
constexpr double MAX_GROUP_RATIO = 30.0;
// A list of five or six numbers still qualifies, but only its first MAX_PLOTTED entries are
// plotted.
constexpr std::size_t MAX_LIST_OUTPUT = 6;
constexpr std::size_t MAX_CAPTION_INPUTS = 8;

// The pointer refers into the model's own relations, so it is good only as long as they stay in
// place; null where no key matches.
const pack::Relation* find_relation(const pack::EnginePack& model, std::string_view key) {
    for (const pack::Relation& relation : model.relations)
        if (relation.key == key) return &relation;
    return nullptr;
}

// Chooses what to draw as numbers. Finite scalar rows come first: the headline is the primary
// output, or the first numeric row where the primary is not a number, and rows of like unit and
// size join it. Only where no row is a finite number is a short list of numbers taken, entry by
// entry. Empty when neither exists.
std::vector<OutputRef> plotted_outputs(const std::vector<AnswerRow>& rows,
                                       const std::string& primary) {
    std::vector<const AnswerRow*> numeric;
    for (const AnswerRow& row : rows)
        if (finite_number(row.value)) numeric.push_back(&row);
    if (!numeric.empty()) {
        const AnswerRow* headline = numeric.front();
        for (const AnswerRow* row : numeric) {
            if (row->name != primary) continue;
            headline = row;
            break;
        }
        // No index marks a scalar output; the list branch below stores the entry's index instead.
        std::vector<OutputRef> plotted{{std::nullopt, headline->name}};
        const std::string& unit = headline->unit;
        const double h = std::fabs(*finite_number(headline->value));
        // Without a real unit nothing shows that two outputs measure comparable things, so the
        // headline stands alone.
        if (unit.empty() || unit == "1") return plotted;
        for (const AnswerRow* row : numeric) {
            if (row->name == headline->name || row->unit != unit) continue;
            const double r = std::fabs(*finite_number(row->value));
            // The ratio is taken both ways, so the larger value may be either one: 3 beside 60
            // gives 20 and is drawn, 3 beside 100 gives about 33 and is not. A zero on either side
            // never joins. The headline counts towards the limit of three.
            if (h > 0.0 && r > 0.0 && std::max(h / r, r / h) <= MAX_GROUP_RATIO &&
                plotted.size() < MAX_GROUPED_OUTPUTS)
                plotted.push_back({std::nullopt, row->name});
        }
        return plotted;
    }
    // The primary output is tried first and the others follow in row order, so a primary that is
    // no usable list does not stop a later row from being drawn.
    std::vector<const AnswerRow*> ordered;
    for (const AnswerRow& row : rows)
        if (row.name == primary) ordered.push_back(&row);
    for (const AnswerRow& row : rows)
        if (row.name != primary) ordered.push_back(&row);
    for (const AnswerRow* row : ordered) {
        const json::Array* items = row->value.as_array();
        if (!items || items->empty() || items->size() > MAX_LIST_OUTPUT ||
            !read_number_list(*items))
            continue;
        std::vector<OutputRef> plotted;
        for (std::size_t i = 0; i < std::min(items->size(), MAX_PLOTTED); ++i)
            plotted.push_back({i, row->name});
        return plotted;
    }
    return {};
}

// The first row with a category text wins. The name test looks for "form" anywhere, so a name such
// as "transform" is passed over too.
std::optional<std::string> text_output(const std::vector<AnswerRow>& rows) {
    for (const AnswerRow& row : rows)
        if (category_text(row.value) && !row.name.ends_with("_exact") &&
            row.name.find("form") == std::string::npos)
            return row.name;
    return std::nullopt;
}

// A procedure takes precedence over a relation with the same key; a key that is neither gives an
// empty list.
std::vector<FigureInput> declared_inputs(const pack::EnginePack& model, std::string_view key) {
    std::vector<FigureInput> inputs;
    if (const pack::ProcedureSpec* spec = engine::find_capability(model.procedures, key)) {
        for (const pack::InputSpec& declared : spec->inputs) {
            // The model is const, so the missing type and the choices of a boolean are filled in
            // on a copy.
            pack::InputSpec copy = declared;
            if (copy.type.empty()) copy.type = "number";
            if (copy.type == "boolean") copy.choices = {"true", "false"};
            FigureInput input;
            if (copy.min) input.lower_bound = copy.min->value;
            if (copy.max) input.upper_bound = copy.max->value;
            input.name = copy.symbol;
            input.meaning = copy.meaning;
            input.type = copy.type;
            input.unit = std::string(engine::kind_unit_text(model, copy.kind));
            input.choices = copy.choices;
            // Must stay the last use of the copy: the fields above are read from it before it is
            // moved away.
            input.spec = std::move(copy);
            inputs.push_back(std::move(input));
        }
        return inputs;
    }
    if (const pack::Relation* relation = find_relation(model, key)) {
        for (const pack::RelationSymbol& symbol : relation->symbols) {
            FigureInput input;
            // A relation states only a sign, so at most a lower bound of 0 is known; the upper
            // bound stays unset.
            if (symbol.sign == "nonnegative" || symbol.sign == "positive") input.lower_bound = 0.0;
            input.name = symbol.name;
            input.meaning = symbol.desc;
            input.type = "number";
            input.unit = std::string(engine::kind_unit_text(model, symbol.kind));
            inputs.push_back(std::move(input));
        }
    }
    return inputs;
}

// The grid over two inputs needs a verdict that the first moves, and two
// plain numbers: an entry of a list or a number inside a text has no
// neighbours to fill a cell with.
bool grid_axes(const std::vector<SweepAxis>& axes) {
    // The size is tested first, which keeps the two indexes valid.
    return axes.size() >= 2 && axes[0].category_output && axes[0].axis_kind == AxisKind::scalar &&
           axes[1].axis_kind == AxisKind::scalar && !axes[0].number_text && !axes[1].number_text;
}

// The sweeps run on the first three axes at most. Two of them whose labels
// read alike in a title would give two figures of one title: each is told
// apart (by its entry, else by its input's name).
bool titled_alike(const std::vector<SweepAxis>& axes, std::size_t i) {
    constexpr std::size_t SWEPT_AXES = 3;
    // An axis is not compared with itself, as its label would always match.
    for (std::size_t j = 0; j < std::min(axes.size(), SWEPT_AXES); ++j)
        if (j != i && plain_title_label(axes[j]) == plain_title_label(axes[i])) return true;
    return false;
}

}  // namespace

std::string slug_base(std::string_view key) {
    std::string base(key);
    std::replace(base.begin(), base.end(), '_', '-');
    return base;
}

// Starts with a space so that it can follow a caption directly: texts "2" and "3" for a and b give
// " Your inputs: a = 2, b = 3." Inputs after the eighth are not mentioned, and a value without a
// text of its own is written "(list)".
std::string caption_suffix(const std::vector<coerce::GivenInput>& given_inputs) {
    if (given_inputs.empty()) return {};
    std::string items;
    for (std::size_t i = 0; i < std::min(given_inputs.size(), MAX_CAPTION_INPUTS); ++i) {
        const coerce::GivenInput& input = given_inputs[i];
        auto text = given_value_text(input.value);
        items += (i ? ", " : "") + input.name + " = " + cut_text(text.value_or("(list)"), 28);
    }
    return " Your inputs: " + items + ".";
}

FigureContext figure_context(const pack::EnginePack& model, std::string_view key,
                             const engine::ComputeResult& answer,
                             const std::vector<coerce::GivenInput>& given_inputs,
                             const std::optional<std::string>& target) {
    FigureContext context;
    context.rows = collect_input_rows(model, key, answer);
    // Without rows the rest of the context stays at its defaults, so callers test the rows before
    // using anything else.
    if (context.rows.empty()) return context;
    // A procedure names its own primary output; otherwise it is the target asked for, or empty,
    // which makes the first numeric row the headline.
    if (const pack::ProcedureSpec* spec = engine::find_capability(model.procedures, key))
        context.primary_output = spec->primary;
    else
        context.primary_output = target.value_or("");
    // The order matters: the plotted outputs depend on the primary output, and the label on both.
    context.plotted_outputs = plotted_outputs(context.rows, context.primary_output);
    context.text_output = text_output(context.rows);
    context.answer_label =
        answer_label(context.rows, context.primary_output, context.plotted_outputs);
    context.declared_inputs = declared_inputs(model, key);
    context.given_inputs = given_inputs;
    return context;
}

std::vector<Figure> build_figures(const pack::EnginePack& model, std::string_view key,
                                  const std::vector<coerce::GivenInput>& given_inputs,
                                  const std::optional<std::string>& target,
                                  std::optional<std::uint64_t> budget, std::optional<double> ms,
                                  std::optional<CachedAnswer> cached, RunnerHooks hooks) {
    FigureRunner runner(model, key, target, budget, ms, std::move(hooks));
    std::optional<engine::ComputeResult> answer;
    // A cached answer counts only if it was solved; any other is dropped and the inputs are run
    // again, as if nothing had been cached.
    if (cached && cached->result.outcome == engine::OUTCOME_SOLVED) {
        answer = std::move(cached->result);
        // The runner did not make this run itself, so the steps recorded with it are handed over.
        runner.take_cached_steps(cached->steps);
    } else {
        cached.reset();
        answer = runner.rerun_with(given_inputs);
    }
    if (!answer) return {};

    const FigureContext context = figure_context(model, key, *answer, given_inputs, target);
    if (context.rows.empty()) return {};
    FigureList list{slug_base(key), caption_suffix(given_inputs), {}};

    // Probing spends part of the budget first, so that only inputs that
    // really move the answer are swept.
    const std::vector<SweepAxis> axes = live_axes(runner, model, key, context);
    // The callbacks hold references to the runner, the context and the axes of this call, so they
    // must not be kept after it returns.
    FigureTurns turns;
    turns.live_axes = axes.size();
    turns.runs_left = [&] { return runner.runs_left(); };
    // The index is not checked here: it must be below `live_axes`.
    turns.sweep = [&](std::size_t i, std::uint64_t n) {
        return sweep_figure(runner, context, axes[i], n, titled_alike(axes, i));
    };
    turns.choice_bars = [&]() -> std::optional<FigureDraft> {
        if (context.plotted_outputs.empty()) return std::nullopt;
        return choice_bars_figure(runner, model, key, context);
    };
    turns.truth_table = [&] { return truth_table_figure(runner, model, key, context); };
    turns.genotypes = [&] { return genotype_figures(runner, model, key, context); };
    // One call builds all of these in this order, and a shape that does not apply keeps its place
    // as an empty entry. Only the complex roots are given the runner; the others draw from the
    // context alone.
    turns.shapes = [&] {
        std::vector<std::optional<FigureDraft>> shapes;
        shapes.push_back(network_figure(context));
        shapes.push_back(plane_figure(context));
        shapes.push_back(complex_roots_figure(runner, model, key, context, axes));
        shapes.push_back(list_plot_figure(context));
        shapes.push_back(matrix_heat_map_figure(context));
        shapes.push_back(answer_chart_figure(context, 2));
        shapes.push_back(letter_shift_figure(context));
        return shapes;
    };
    turns.two_input_grid = [&]() -> std::optional<FigureDraft> {
        // Must come before the call below, which takes the first two axes without checking that
        // they exist.
        if (!grid_axes(axes)) return std::nullopt;
        return two_input_grid_figure(runner, model, key, context, axes[0], axes[1]);
    };
    turns.prefix = [&] { return prefix_figure(runner, model, key, context); };
    // This figure and the answer chart get no runner, so they can be drawn when no runs are left.
    turns.answer_values = [&](std::size_t n) { return answer_values_figure(context, n); };
    turns.answer_chart = [&](std::size_t n) { return answer_chart_figure(context, n); };
    take_figure_turns(turns, list);
    // A member of a local object is not moved on return by itself; without std::move the figures
    // would be copied.
    return std::move(list.figures);
}

}  // namespace ko::figures
