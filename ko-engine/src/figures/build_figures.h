// The figure builder's entry: from a solved answer and its request to at most
// four figures. The planner draws nothing itself: it reads the answer once
// into a FigureContext and offers the figure kinds their turn in a fixed
// order, all re-runs going through one FigureRunner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// A SOLVED answer computed before, with the runtime steps it cost.
struct CachedAnswer {
    engine::ComputeResult result;
    std::uint64_t steps = 0;
};

// 0 to 4 figures in the order they were kept. A cached answer that is not
// SOLVED is not used: the builder then computes the answer itself, and gives
// no figure when that is not SOLVED either.
[[nodiscard]] std::vector<Figure> build_figures(const pack::EnginePack& model, std::string_view key,
                                                const std::vector<coerce::GivenInput>& given_inputs,
                                                const std::optional<std::string>& target,
                                                std::optional<std::uint64_t> budget,
                                                std::optional<double> ms,
                                                std::optional<CachedAnswer> cached,
                                                RunnerHooks hooks = {});

// The context of an answer: rows, plotted outputs, answer label, declared
// inputs and the text output, for the capability `key`. Empty rows when the
// answer has none.
[[nodiscard]] FigureContext figure_context(const pack::EnginePack& model, std::string_view key,
                                           const engine::ComputeResult& answer,
                                           const std::vector<coerce::GivenInput>& given_inputs,
                                           const std::optional<std::string>& target);

// " Your inputs: a = 1, b = x." for the first eight inputs, each value cut to
// 28 characters ("(list)" for one that is no typed text); empty without inputs.
[[nodiscard]] std::string caption_suffix(const std::vector<coerce::GivenInput>& given_inputs);

// The key with every "_" made "-": ie_eoq gives ie-eoq.
[[nodiscard]] std::string slug_base(std::string_view key);

}  // namespace ko::figures
