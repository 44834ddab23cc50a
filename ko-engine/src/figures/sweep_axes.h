// Which inputs are worth varying: the given inputs turned into candidate axes,
// then probed with a few re-runs each; an axis is live only when changing it
// visibly changes the answer, and the probes tell how to sweep it.
#pragma once

#include <cstdint>
#include <vector>

#include "figures/figure_context.h"
#include "figures/sweep_axis.h"

namespace ko::figures {

// The candidate axes in the order they are worth probing: number and integer
// inputs, then vector entries and whole numbers inside texts, matrix cells only
// when nothing else qualifies; none that is a node label of a network; at most
// max(1, runs_left / 10) of them. Nothing is run.
[[nodiscard]] std::vector<SweepAxis> sweep_candidates(const FigureContext& context,
                                                      std::uint64_t runs_left);

// The whole numbers (at most 6 digits, not part of a decimal) of a text, as
// byte ranges: at most the first two.
struct NumberInText {
    std::size_t start = 0;
    std::size_t end = 0;
};
[[nodiscard]] std::vector<NumberInText> numbers_in_text(std::string_view text);

}  // namespace ko::figures
