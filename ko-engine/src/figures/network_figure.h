// A graph drawn from an edge list: the edges of an "edges" input, or the pairs
// of answer outputs named with "edge". Nodes sit on a ring or at coordinates a
// two-column matrix input gives; nodes the answer names are filled, nodes the
// other inputs name are ringed. Draws from the answer alone: never re-runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_document.h"

namespace ko::figures {

// The pieces of a text between commas, semicolons and spaces, trimmed, empty
// pieces skipped.
[[nodiscard]] std::vector<std::string> split_node_tokens(std::string_view text);

// The network of the first edge source (1 to 60 edges, at most 32 nodes), or
// nothing.
[[nodiscard]] std::optional<FigureDraft> network_figure(const FigureContext& context);

}  // namespace ko::figures
