// The sizes of a capability page that follow from the width it is given.
#pragma once

namespace korvel::desktop {

inline constexpr float FORM_COLUMN_WIDTH = 330.0F;  // one input column at least
inline constexpr int MAX_FORM_COLUMNS = 3;
inline constexpr float TWO_FIGURES_WIDTH = 900.0F;
inline constexpr float FIGURE_RASTER_SCALE = 2.0F;  // pixels per point of a figure
inline constexpr float MAX_FIND_WIDTH = 460.0F;
inline constexpr float UNIT_FIELD_ROOM = 96.0F;

// floor(width / 330) held to 1..3; 1 for a negative width or one that is not a number.
[[nodiscard]] int form_grid_columns(float available_width);

// 2 from 900 points on, else 1.
[[nodiscard]] int figures_per_row(float available_width);

struct FigureSize {
    float width;
    float height;
};

// A texture of w × h pixels drawn at scale 2 in `available` points: as wide
// as the card allows, at most 1.6 times its natural width, in proportion.
[[nodiscard]] FigureSize figure_display_size(float available, float pixel_width, float pixel_height);

// min(available - 8, 460).
[[nodiscard]] float find_combo_width(float available_width);

// The room a unit field takes: none for an input without a unit of its own.
[[nodiscard]] float unit_room(const char* default_unit);

// max(available - unit room - 8, 60).
[[nodiscard]] float value_field_width(float available_width, float unit_room);

}  // namespace korvel::desktop
