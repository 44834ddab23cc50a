// The lower half of a capability page: the compute row at the foot of the
// form, the outcome with its values, the explanation and the figures.
#pragma once

#include <span>

#include "compute/compute_bridge.h"
#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

// The fill of "Compute", the same in both themes.
inline constexpr Rgba COMPUTE_FILL{224, 48, 111, 255};

// "Compute" (disabled while busy), "Reset", the spinner while busy, the note.
void draw_compute_row(bool busy, bool& compute_requested, bool& reset_requested, Rgba muted);

// The caption of the outcome and, for a solved result, its rows and lines;
// otherwise its message.
void draw_outcome(const ResultView& result, const Palette& palette);

// One value in its inset frame's contents: name = value unit, with the exact
// digits as tooltip and "Copy" at the right end.
void draw_result_row(const ResultRow& row, Rgba text, Rgba muted, Rgba accent);
void draw_copy_digits(const ResultRow& row);

// "What this means" and the explanation.
void draw_explanation(const std::string& explanation);

// The figures of the page in rows of cards, or the line that says there are none.
void draw_figures_section(const CapabilityForm& page, const Palette& palette);
void draw_figure_row(int columns, std::span<const ShownFigure> figures, const Palette& palette);
void draw_figure_card(const ShownFigure& figure, Rgba muted, Rgba failure);

}  // namespace korvel::desktop
