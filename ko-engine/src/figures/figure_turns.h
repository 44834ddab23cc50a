// The order in which the planner offers the figure kinds their turn, apart
// from what each kind draws: which sweep gets how many values, where the
// build stops early, and when the answer's own values fill in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "figures/figure_document.h"

namespace ko::figures {

// One figure kind's turn, bound by the planner to its runner and context.
using FigureTurn = std::function<std::optional<FigureDraft>()>;

struct FigureTurns {
    std::size_t live_axes = 0;
    std::function<std::uint64_t()> runs_left;
    // A sweep of the live axis at this position with this many values.
    std::function<std::optional<FigureDraft>(std::size_t axis, std::uint64_t count)> sweep;
    FigureTurn choice_bars;  // nothing when no output is plotted
    FigureTurn truth_table;
    std::function<std::vector<FigureDraft>()> genotypes;
    // Every shape kind draws (some spend runs); the first two drafts are kept.
    std::function<std::vector<std::optional<FigureDraft>>()> shapes;
    FigureTurn two_input_grid;  // nothing when the first two axes do not fit a grid
    FigureTurn prefix;
    std::function<std::optional<FigureDraft>(std::size_t min_outputs)> answer_values;
    std::function<std::optional<FigureDraft>(std::size_t min_entries)> answer_chart;
};

// Sweep #1, the kinds of inputs and shapes, the grid, the further sweeps
// (the build ends once three figures are kept), the prefix figure (it ends
// once two are), and the answer's own values when fewer than two are kept.
void take_figure_turns(const FigureTurns& turns, FigureList& list);

}  // namespace ko::figures
