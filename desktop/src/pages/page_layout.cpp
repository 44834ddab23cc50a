/*
 * Derives column counts and widget sizes from an available width by plain arithmetic, without
 * drawing or keeping state.
 */
#include "pages/page_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace korvel::desktop {

int form_grid_columns(float available_width) {
    // The negated test also catches a width that is not a number, for which "<= 0" would be false.
    if (!(available_width > 0.0F)) return 1;
    float columns = std::floor(available_width / FORM_COLUMN_WIDTH);
    return std::clamp(static_cast<int>(std::min(columns, 3.0F)), 1, MAX_FORM_COLUMNS);
}

int figures_per_row(float available_width) {
    return available_width >= TWO_FIGURES_WIDTH ? 2 : 1;
}

FigureSize figure_display_size(float available, float pixel_width, float pixel_height) {
    float natural = pixel_width / FIGURE_RASTER_SCALE;
    // An image 1200 pixels wide has a natural width of 600 and is drawn at most 960 wide.
    float width = std::min(available, 1.6F * natural);
    return {width, width * pixel_height / pixel_width};
}

float find_combo_width(float available_width) {
    return std::min(available_width - 8.0F, MAX_FIND_WIDTH);
}

float unit_room(const char* default_unit) {
    std::string_view unit(default_unit);
    return unit.empty() || unit == "1" ? 0.0F : UNIT_FIELD_ROOM;
}

float value_field_width(float available_width, float unit_room) {
    return std::max(available_width - unit_room - 8.0F, 60.0F);
}

}  // namespace korvel::desktop
