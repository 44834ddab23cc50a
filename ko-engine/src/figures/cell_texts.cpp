/*
 * Measures a text by its drawn box, ink included, and derives both the fit test and the common
 * font size of a grid's cells from that one measure.
 */
#include "figures/cell_texts.h"

#include <algorithm>
#include <cmath>

#include "figures/text_boxes.h"

namespace ko::figures {

namespace {

// The drawn width and height of a text at `size`, its ink included.
std::pair<double, double> extent(std::string_view text, TextFace face, double size) {
    const Box box = text_box(text, face, size, 0.0, 0.0, TextAnchor::middle);
    return {box.right - box.left, box.bottom - box.top};
}

}  // namespace

double drawn_width(std::string_view text, TextFace face, double size) {
    return extent(text, face, size).first;
}

bool fits_cell(std::string_view text, TextFace face, double size, double across, double down) {
    const auto [width, height] = extent(text, face, size);
    return width <= across - TEXT_CLEARANCE && height <= down - TEXT_CLEARANCE;
}

double cell_font_size(const std::vector<std::string>& texts, TextFace face, double size,
                      double across, double down) {
    // A text's extent grows in proportion to its size.
    double scale = 1.0;
    for (const std::string& text : texts) {
        const auto [width, height] = extent(text, face, size);
        // The smallest ratio over all texts and both directions wins, so one long text shrinks
        // them all; a zero extent sets no limit and must not become a divisor.
        if (width > 0.0) scale = std::min(scale, (across - TEXT_CLEARANCE) / width);
        if (height > 0.0) scale = std::min(scale, (down - TEXT_CLEARANCE) / height);
    }
    if (scale >= 1.0) return size;
    // Rounding down keeps the widest text inside: size 14 at scale 0.8 gives 11.2, so 11. At scale
    // 0.5 the 7 is raised to 8, and that text still overflows its cell, which fits_cell can tell.
    return std::max(std::floor(size * scale), LEAST_CELL_FONT);
}

}  // namespace ko::figures
