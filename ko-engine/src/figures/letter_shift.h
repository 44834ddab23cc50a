// For a text input and a text output with as many letters, how far along the
// alphabet each letter moved (a shift cipher's key, letter by letter). Nothing
// is re-run.
#pragma once

#include <optional>

#include "figures/figure_context.h"
#include "figures/figure_document.h"

namespace ko::figures {

// The first pair of a "text" input and a text output whose ASCII letters
// number alike, 2 to 400: one bar per letter pair, at most 40, each the shift
// 0..25 from the input's letter to the output's.
[[nodiscard]] std::optional<FigureDraft> letter_shift_figure(const FigureContext& context);

}  // namespace ko::figures
