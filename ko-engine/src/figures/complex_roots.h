// The answer's complex outputs as points of the complex plane, with the path
// each root takes while the most moving input varies.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "figures/sweep_axis.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// Nothing when the answer has no output {"re": .., "im": ..}. With a live
// axis the capability is re-run over up to 31 of its values, whether or not
// the figure is kept.
[[nodiscard]] std::optional<FigureDraft> complex_roots_figure(FigureRunner& runner,
                                                              const pack::EnginePack& model,
                                                              std::string_view key,
                                                              const FigureContext& context,
                                                              const std::vector<SweepAxis>& axes);

}  // namespace ko::figures
