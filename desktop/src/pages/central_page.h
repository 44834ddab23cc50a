// The central page: a column of limited width centred in the scroll area,
// and the router that draws the card of an unread question and then the page
// the view selects.
#pragma once

#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

inline constexpr float MAX_COLUMN_WIDTH = 1180.0F;

struct ColumnLayout {
    float width;   // min(available - 14, 1180)
    float margin;  // the gap on the left: max((available - width) / 2, 0)
};

[[nodiscard]] ColumnLayout central_column(float available_width);

// Once per frame, inside the central panel's scroll area.
void layout_central_column(DesktopApp& app, const Palette& palette);

// The page in a column of `width` points.
void central_page(DesktopApp& app, const Palette& palette, float width);

}  // namespace korvel::desktop
