// How one output depends on every combination of 0 and 1 written into free-text
// inputs: an assignment list ("a = 1, b = 0") rewritten row by row, or the
// variables of up to three boolean formulas replaced by constants. The
// capability computes every row; nothing here evaluates a formula.
#pragma once

#include <optional>
#include <string_view>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// A truth table (up to four variables) or a Karnaugh map (five or six), or
// nothing when no text input carries boolean content or too few rows computed.
[[nodiscard]] std::optional<FigureDraft> truth_table_figure(FigureRunner& runner,
                                                            const pack::EnginePack& model,
                                                            std::string_view key,
                                                            const FigureContext& context);

}  // namespace ko::figures
