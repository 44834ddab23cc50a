// The plotted output for every choice of a boolean or choice input, the
// user's own choice highlighted: each other choice is one re-run, the user's
// comes from the answer.
#pragma once

#include <optional>
#include <string_view>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// The first given choice input (2 to 12 choices, all but one fitting the runs
// left) whose choices give different values of the first plotted output;
// nothing when none does or nothing is plotted.
[[nodiscard]] std::optional<FigureDraft> choice_bars_figure(FigureRunner& runner,
                                                            const pack::EnginePack& model,
                                                            std::string_view key,
                                                            const FigureContext& context);

}  // namespace ko::figures
