// The figure most answers get: how the plotted outputs change while one input
// runs over a range around the user's value, every other input as entered.
#pragma once

#include <cstddef>
#include <optional>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "figures/sweep_axis.h"

namespace ko::figures {

// About n re-runs (at least 3 sample values) over the axis's range, drawn as
// lines with the user's point marked and the background shaded where a
// verdict changes; values without an answer and values too slow to compute
// are told in the caption. Nothing when the axis has nothing to plot, too few
// values answered, or nothing moves. With `tell_apart` the title tells the
// input from another whose label reads alike: by its entry, else its name.
[[nodiscard]] std::optional<FigureDraft> sweep_figure(FigureRunner& runner,
                                                      const FigureContext& context,
                                                      const SweepAxis& axis, std::size_t n,
                                                      bool tell_apart = false);

// The varied input as a sweep's title names it when it need not be told
// apart from another: its label cut to 50 characters.
[[nodiscard]] std::string plain_title_label(const SweepAxis& axis);

}  // namespace ko::figures
