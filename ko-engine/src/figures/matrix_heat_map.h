// A matrix-valued output of the answer, cell by cell, as a heat map. Nothing
// is re-run.
#pragma once

#include <optional>

#include "figures/figure_context.h"
#include "figures/figure_document.h"

namespace ko::figures {

// The first output (its name without "edge") holding a matrix of more than
// one cell, rows and columns numbered from 1; nothing when there is none.
[[nodiscard]] std::optional<FigureDraft> matrix_heat_map_figure(const FigureContext& context);

}  // namespace ko::figures
