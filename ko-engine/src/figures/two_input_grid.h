// Where a verdict of the capability (yes/no, or a named state) takes which
// value as two inputs vary together around the user's values: a grid of up
// to 11 x 11 re-runs, each cell in the colour of its verdict, a ring on the
// user's own combination.
#pragma once

#include <optional>
#include <string_view>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "figures/sweep_axis.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// `a` varies across and owns the verdict (its category_output), `b` varies
// up. Nothing when fewer than 5 x 5 runs are left, when a fifth verdict turns
// up, or when fewer than 8 cells and 2 verdicts result.
[[nodiscard]] std::optional<FigureDraft> two_input_grid_figure(FigureRunner& runner,
                                                               const pack::EnginePack& model,
                                                               std::string_view key,
                                                               const FigureContext& context,
                                                               const SweepAxis& a,
                                                               const SweepAxis& b);

}  // namespace ko::figures
