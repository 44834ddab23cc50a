/*
 * Charts how the first plotted output changes over the choices of one given input, trying the
 * inputs in their given order until one yields a chart. For a candidate it collects one value per
 * choice, reading the user's own from the answer and the others from re-runs through the shared
 * runner. Those values then feed the bars, the label above and the caption. A candidate whose
 * values are alike is passed over only after its re-runs, so later candidates are checked against
 * what the runner has left.
 */
#include "figures/choice_bars.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/bar_chart.h"
#include "figures/figure_labels.h"
#include "figures/value_texts.h"
#include "unicode/case_mapping.h"
#include "unicode/trim.h"

namespace ko::figures {

namespace {

constexpr std::size_t MIN_CHOICES = 2;
constexpr std::size_t MAX_CHOICES = 12;
// Values closer than this, relative to the larger, are the same answer.
constexpr double SAME_VALUE = 1e-12;

// Missing values are skipped, so a single readable value counts as alike and gives no chart. The
// tolerance scales with the larger magnitude: 5 and 5 + 1e-13 are alike (limit 5e-12), 0 and 1e-15
// are not (limit 1e-27).
bool all_alike(const std::vector<std::optional<double>>& values) {
    double least = INFINITY;
    double most = -INFINITY;
    for (const auto& v : values) {
        if (!v) continue;
        least = std::min(least, *v);
        most = std::max(most, *v);
    }
    if (least > most) return true;  // no value at all
    return most - least <= SAME_VALUE * std::max(std::fabs(most), std::fabs(least));
}

}  // namespace

std::optional<FigureDraft> choice_bars_figure(FigureRunner& runner, const pack::EnginePack& model,
                                              std::string_view key, const FigureContext& context) {
    if (context.plotted_outputs.empty()) return std::nullopt;
    const OutputRef& r = context.plotted_outputs.front();
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* input = declared_input(context, given.name);
        if (!input || (input->type != "boolean" && input->type != "choice")) continue;
        const std::size_t c = input->choices.size();
        // The lower bound is tested first, so c - 1 cannot wrap below zero. With 4 choices, 3 runs
        // must be left.
        if (c < MIN_CHOICES || c > MAX_CHOICES || c - 1 > runner.runs_left()) continue;

        const std::string users = unicode::to_lower(
            unicode::trim_white_space(given_value_text(given.value).value_or("")));
        // values[k] belongs to choices[k]: a failed re-run still pushes an empty entry, or later
        // bars would stand under the wrong choice.
        std::vector<std::optional<double>> values;
        std::optional<std::size_t> highlighted;
        for (std::size_t k = 0; k < c; ++k) {
            const std::string& choice = input->choices[k];
            if (unicode::to_lower(choice) == users) {
                // The user's own choice: its value is the answer's.
                values.push_back(read_output_value(context.rows, r));
                highlighted = k;
                continue;
            }
            const auto answer = runner.rerun_with(with_input_text(context.given_inputs, given.name, choice));
            values.push_back(answer ? read_output_value(collect_input_rows(model, key, *answer), r)
                                    : std::nullopt);
        }
        if (all_alike(values)) continue;

        const std::string y = output_title(context.rows, r);
        const std::string m = cut_text(input->meaning, 50);
        std::string listed;
        for (const std::string& line : value_lines(input->choices, values))
            listed += (listed.empty() ? "" : "; ") + line;
        // The user's choice is the answer: the label above writes it as its bar does.
        const std::string top = label_above(context, bar_written_values({BarSeries{"", values}}));
        std::string body = highlight_bar_chart(input->choices, BarSeries{"", values}, highlighted,
                                               capitalize_first(m), y, top);
        if (body.empty()) continue;
        return FigureDraft{
            cut_text(strip_unit_suffix(y), 60) + " for each choice of " + lower_first_word(m), std::move(body),
            capitalize_first(strip_unit_suffix(y)) + " for every choice of " + given.name +
                ", every other input as you entered it (highlighted: your choice). " + listed + "."};
    }
    return std::nullopt;
}

}  // namespace ko::figures
