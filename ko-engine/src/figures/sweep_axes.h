// Which inputs are worth varying: the given inputs turned into candidate axes,
// then probed with a few re-runs each; an axis is live only when changing it
// visibly changes the answer, and the probes tell how to sweep it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_runner.h"
#include "figures/sweep_axis.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// The candidate axes in the order they are worth probing: number and integer
// inputs, then vector entries and whole numbers inside texts, matrix cells only
// when nothing else qualifies; none that is a node label of a network; at most
// max(1, runs_left / 10) of them. Nothing is run.
[[nodiscard]] std::vector<SweepAxis> sweep_candidates(const FigureContext& context,
                                                      std::uint64_t runs_left);

// The live axes, most moving first: each candidate probed with a few re-runs
// until one set of values moves an output or a verdict. With fewer than 10
// runs left the first candidate is taken unprobed. Empty when the probing left
// the runner no further run.
[[nodiscard]] std::vector<SweepAxis> live_axes(FigureRunner& runner, const pack::EnginePack& model,
                                               std::string_view key, const FigureContext& context);

// The whole numbers (at most 6 digits, not part of a decimal) of a text, as
// byte ranges: at most the first two.
struct NumberInText {
    std::size_t start = 0;
    std::size_t end = 0;
};
[[nodiscard]] std::vector<NumberInText> numbers_in_text(std::string_view text);

}  // namespace ko::figures
