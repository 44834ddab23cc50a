// The engine side of the compute and figure bridge: a compute request's text
// answered (and its answer cached for the figures), and a figure request's
// text answered with its figures as JSON. The desktop and ko-probe both go
// through here.
#pragma once

#include <string>
#include <string_view>

#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// The compact JSON result of a compute request text. A text that is not JSON
// gives UNRECOGNIZED_FORMAT "not a JSON request: {error}" and leaves the cache
// alone; otherwise the answer is stored in this thread's answer cache (or the
// cache emptied) under the request's figure key with the steps it cost.
[[nodiscard]] std::string answer_request(const pack::EnginePack& model, std::string_view request);

struct FigureOptions {
    bool use_cache = true;  // false: the builder computes the answer itself
    RunnerHooks hooks;
};

// The figures of a figure request as a compact JSON array of objects with
// "slug", "title", "svg", "caption"; "[]" for a text that is not JSON.
[[nodiscard]] std::string figures_for_request(const pack::EnginePack& model,
                                              std::string_view request,
                                              const FigureOptions& options = {});

}  // namespace ko::figures
