// Figures of the answer's own values, for answers that no sweep or shape
// figure explains: an object output as one bar per entry, and the scalar
// outputs of one unit side by side. Neither re-runs the capability.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "figures/figure_context.h"
#include "figures/figure_document.h"

namespace ko::figures {

// The first object output (not a complex number) of at most 30 entries with at
// least max(m, 1) finite numbers, one bar per number in key order.
[[nodiscard]] std::optional<FigureDraft> answer_chart_figure(const FigureContext& context,
                                                             std::size_t m);

// The largest group of finite scalar outputs sharing a unit (the first met
// among equals), when it has at least m members; at most 12 bars.
[[nodiscard]] std::optional<FigureDraft> answer_values_figure(const FigureContext& context,
                                                              std::size_t m);

// "The computed reorder point", or "The rate, as computed" for a label that
// starts with "the ".
[[nodiscard]] std::string computed_title(std::string_view label);

}  // namespace ko::figures
