// The row across the top of the window: the wordmark that leads home, the
// question box with its "Ask" button, and at the right end the theme switch
// and "About".
#pragma once

#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

// Its example is a question the carried model reads and answers.
inline constexpr const char* QUESTION_HINT =
    "Ask in words, e.g. Break-even point with fixed costs = 10000, selling price = 25, variable "
    "cost per unit = 15.";

// The question box's width for the width left in the row after the wordmark:
// (that width - 190, at least 160) - 70.
[[nodiscard]] float question_box_width(float row_width);

// "☀ Light" while dark, "☾ Dark" while light.
[[nodiscard]] const char* theme_switch_label(bool dark);

// Flips the theme, applies it at once, and draws the open page's figures
// again when they are in the other palette.
void switch_theme(DesktopApp& app);

// The wordmark: the overview without the kept reading; the card of an
// unread question stays.
void go_home(DesktopApp& app);

void draw_top_bar(DesktopApp& app, Rgba accent);

}  // namespace korvel::desktop
