#include "figures/build_figures.h"

#include <algorithm>
#include <cmath>

#include "engine/native_solve.h"
#include "figures/answer_charts.h"
#include "figures/answer_readers.h"
#include "figures/choice_bars.h"
#include "figures/complex_roots.h"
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
constexpr std::size_t MAX_LIST_OUTPUT = 6;
constexpr std::size_t MAX_CAPTION_INPUTS = 8;
constexpr std::size_t MAX_SHAPE_FIGURES = 2;
constexpr std::uint64_t FIRST_SWEEP_MAX = 41;
constexpr std::uint64_t FURTHER_SWEEP_MAX = 29;
constexpr std::uint64_t FURTHER_SWEEP_MIN = 5;

const pack::Relation* find_relation(const pack::EnginePack& model, std::string_view key) {
    for (const pack::Relation& relation : model.relations)
        if (relation.key == key) return &relation;
    return nullptr;
}

std::size_t length(std::string_view text) {
    return unicode::count_code_points(text);
}

std::string joined(const std::string& first, const std::string& second) {
    return first.empty() ? second : first + ";  " + second;
}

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
        std::vector<OutputRef> plotted{{std::nullopt, headline->name}};
        const std::string& unit = headline->unit;
        const double h = std::fabs(*finite_number(headline->value));
        if (unit.empty() || unit == "1") return plotted;
        for (const AnswerRow* row : numeric) {
            if (row->name == headline->name || row->unit != unit) continue;
            const double r = std::fabs(*finite_number(row->value));
            if (h > 0.0 && r > 0.0 && std::max(h / r, r / h) <= MAX_GROUP_RATIO &&
                plotted.size() < MAX_GROUPED_OUTPUTS)
                plotted.push_back({std::nullopt, row->name});
        }
        return plotted;
    }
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

std::optional<std::string> text_output(const std::vector<AnswerRow>& rows) {
    for (const AnswerRow& row : rows)
        if (category_text(row.value) && !row.name.ends_with("_exact") &&
            row.name.find("form") == std::string::npos)
            return row.name;
    return std::nullopt;
}

// The label every chart shows on top: the headline's value, and as many other
// values as fit.
std::string answer_label(const std::vector<AnswerRow>& rows, const std::string& primary,
                         const std::vector<OutputRef>& plotted) {
    const AnswerRow* labelled = nullptr;
    for (const AnswerRow& row : rows) {
        if (row.name != primary || !row_value_label(row)) continue;
        labelled = &row;
        break;
    }
    if (!labelled && !plotted.empty() && !plotted.front().index) {
        for (const AnswerRow& row : rows) {
            if (row.name != plotted.front().output_name) continue;
            labelled = &row;
            break;
        }
    }
    if (!labelled) labelled = &rows.front();
    std::string label = row_value_label(*labelled).value_or("");

    auto append_others = [&] {
        for (const AnswerRow& row : rows) {
            if (length(label) >= 35) break;
            if (row.name == labelled->name) continue;
            auto other = row_value_label(row);
            if (other && length(label) + length(*other) <= 55) label = joined(label, *other);
        }
    };
    if (finite_number(labelled->value)) {
        append_others();
    } else {
        const AnswerRow* number = nullptr;
        for (const AnswerRow& row : rows) {
            if (row.name == labelled->name || !finite_number(row.value)) continue;
            number = &row;
            break;
        }
        if (!number) {
            append_others();
        } else {
            const std::string other = *row_value_label(*number);
            // The short numeric label goes first when both would not survive the cut.
            label =
                length(label) + length(other) < 61 ? joined(label, other) : joined(other, label);
        }
    }
    return cut_text(label, 64);
}

std::vector<FigureInput> declared_inputs(const pack::EnginePack& model, std::string_view key) {
    std::vector<FigureInput> inputs;
    if (const pack::ProcedureSpec* spec = engine::find_capability(model.procedures, key)) {
        for (const pack::InputSpec& declared : spec->inputs) {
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
            input.spec = std::move(copy);
            inputs.push_back(std::move(input));
        }
        return inputs;
    }
    if (const pack::Relation* relation = find_relation(model, key)) {
        for (const pack::RelationSymbol& symbol : relation->symbols) {
            FigureInput input;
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

// Every shape kind has drawn (the complex sweep spends its runs whether or
// not it is shown); the first two drafts are kept, in the kinds' order.
void push_shape_figures(FigureList& list, std::vector<std::optional<FigureDraft>> drafts) {
    std::size_t pushed = 0;
    for (std::optional<FigureDraft>& draft : drafts) {
        if (!draft || pushed == MAX_SHAPE_FIGURES) continue;
        push_figure(list, std::move(draft));
        ++pushed;
    }
}

// The grid over two inputs needs a verdict that the first moves, and two
// plain numbers: an entry of a list or a number inside a text has no
// neighbours to fill a cell with.
bool grid_axes(const std::vector<SweepAxis>& axes) {
    return axes.size() >= 2 && axes[0].category_output && axes[0].axis_kind == AxisKind::scalar &&
           axes[1].axis_kind == AxisKind::scalar && !axes[0].number_text && !axes[1].number_text;
}

// Earlier figures get the larger share of the runs left: sweep #1 about 0.4
// of them (at least 9 when that many are left, at most 41), later sweeps 0.6
// (at most 29, none below 5).
std::uint64_t first_sweep_count(std::uint64_t left) {
    return std::min(
        std::max(std::min<std::uint64_t>(left, 9), saturating_u64(0.4 * static_cast<double>(left))),
        FIRST_SWEEP_MAX);
}

std::uint64_t further_sweep_count(std::uint64_t left) {
    return std::max(std::min<std::uint64_t>(left, 9),
                    saturating_u64(0.6 * static_cast<double>(left)));
}

// Sweep #1 on the axis that moves the answer most; true when it drew.
bool sweep_first_axis(FigureRunner& runner, const FigureContext& context,
                      const std::vector<SweepAxis>& axes, FigureList& list) {
    if (axes.empty()) return false;
    auto draft = sweep_figure(runner, context, axes[0], first_sweep_count(runner.runs_left()));
    const bool drawn = draft.has_value();
    push_figure(list, std::move(draft));
    return drawn;
}

// Sweeps of the next axes from `s` on (the first again when sweep #1 drew
// nothing), while runs are left: at most one figure, tried on two axes. False
// when three figures are kept already and the build ends here.
bool sweep_further_axes(FigureRunner& runner, const FigureContext& context,
                        const std::vector<SweepAxis>& axes, std::size_t s, FigureList& list) {
    if (axes.size() <= s) return true;
    if (list.figures.size() >= 3) return false;
    for (std::size_t i = s; i < std::min(s + 2, axes.size()); ++i) {
        const std::uint64_t n = further_sweep_count(runner.runs_left());
        if (n < FURTHER_SWEEP_MIN) return true;
        auto draft = sweep_figure(runner, context, axes[i], std::min(n, FURTHER_SWEEP_MAX));
        const bool drawn = draft.has_value();
        push_figure(list, std::move(draft));
        if (drawn) return true;
    }
    return true;
}

}  // namespace

std::string slug_base(std::string_view key) {
    std::string base(key);
    std::replace(base.begin(), base.end(), '_', '-');
    return base;
}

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
    if (context.rows.empty()) return context;
    if (const pack::ProcedureSpec* spec = engine::find_capability(model.procedures, key))
        context.primary_output = spec->primary;
    else
        context.primary_output = target.value_or("");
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
    if (cached && cached->result.outcome == engine::OUTCOME_SOLVED) {
        answer = std::move(cached->result);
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
    const bool first_sweep_drawn = sweep_first_axis(runner, context, axes, list);

    if (!context.plotted_outputs.empty())
        push_figure(list, choice_bars_figure(runner, model, key, context));

    push_figure(list, truth_table_figure(runner, model, key, context));
    for (FigureDraft& draft : genotype_figures(runner, model, key, context)) push_figure(list, std::move(draft));

    {
        std::vector<std::optional<FigureDraft>> shapes;
        shapes.push_back(network_figure(context));
        shapes.push_back(plane_figure(context));
        shapes.push_back(complex_roots_figure(runner, model, key, context, axes));
        shapes.push_back(list_plot_figure(context));
        shapes.push_back(matrix_heat_map_figure(context));
        shapes.push_back(answer_chart_figure(context, 2));
        shapes.push_back(letter_shift_figure(context));
        push_shape_figures(list, std::move(shapes));
    }

    if (grid_axes(axes))
        push_figure(list, two_input_grid_figure(runner, model, key, context, axes[0], axes[1]));

    if (list.figures.size() >= 2) return std::move(list.figures);
    push_figure(list, prefix_figure(runner, model, key, context));

    if (!sweep_further_axes(runner, context, axes, first_sweep_drawn ? 1 : 0, list))
        return std::move(list.figures);

    // When nothing else explains the answer, its own values do.
    if (list.figures.size() < 2) push_figure(list, answer_values_figure(context, 2));
    if (list.figures.empty()) push_figure(list, answer_chart_figure(context, 1));
    if (list.figures.empty()) push_figure(list, answer_values_figure(context, 1));
    return std::move(list.figures);
}

}  // namespace ko::figures
