// Texts written inside the cells of a grid (a heat map's values, a truth
// table's names and values): the size at which they fit their cells and the
// cut of a name that fits its column. A text that reached within 2 px of its
// neighbour's would read as one with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/text_boxes.h"

namespace ko::figures {

// Under this a value in a cell is no longer read at a glance.
inline constexpr double LEAST_CELL_FONT = 8.0;

// The whole font size, at most `size` (itself whole), at which each of
// `texts` set in `face` fits a cell of `across` by `down` px with
// TEXT_CLEARANCE to spare: `size` where they all do, else the largest that
// holds the widest, but never under LEAST_CELL_FONT.
[[nodiscard]] double cell_font_size(const std::vector<std::string>& texts, TextFace face,
                                    double size, double across, double down);

// Whether `text` at `size` fits such a cell.
[[nodiscard]] bool fits_cell(std::string_view text, TextFace face, double size, double across,
                             double down);

// The width of `text` set in `face` at `size` as drawn, its ink included.
[[nodiscard]] double drawn_width(std::string_view text, TextFace face, double size);

// `cut(text, n)` for the largest n from `most` down to `least` that is at
// most `width` px wide as drawn in `face` at `size`; `cut(text, least)`
// where none is.
template <class Cut>
[[nodiscard]] std::string cut_to_width(std::string_view text, std::size_t most, std::size_t least,
                                       TextFace face, double size, double width, Cut cut) {
    for (std::size_t n = most; n > least; --n) {
        std::string fitted = cut(text, n);
        if (drawn_width(fitted, face, size) <= width) return fitted;
    }
    return cut(text, least);
}

}  // namespace ko::figures
