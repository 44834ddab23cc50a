// The overview of a model: its header card and a grid of topic cards, each
// listing the topic's capabilities as buttons that open them.
#pragma once

#include <string_view>

#include "data/model_index.h"
#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

inline constexpr float TOPIC_CARD_MIN_WIDTH = 360.0F;

// Topic cards per row for a column width: floor(width / 360), from 1 to 3.
[[nodiscard]] int overview_columns(float width);

// "{} capabilities in {} topics · version {}".
[[nodiscard]] std::string overview_counts_line(const IndexModel& model);

// Nothing but space for a model the index does not hold.
void draw_overview_page(DesktopApp& app, const Palette& palette, std::string_view model_id,
                        float width);

}  // namespace korvel::desktop
