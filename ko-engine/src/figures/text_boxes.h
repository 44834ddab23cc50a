// Where a figure's texts stand, measured as drawn: the box of one text by its
// class, anchor and baseline, the boxes of every text and legend swatch
// already written into a body, and the test that a new text keeps clear of
// them and inside the view box.
#pragma once

#include <string_view>
#include <vector>

#include "figures/drawing_box.h"
#include "figures/text_measure.h"

namespace ko::figures {

enum class TextAnchor { start, middle, end };

// Two texts closer than this read as one.
inline constexpr double TEXT_CLEARANCE = 2.0;
inline constexpr Box VIEW_BOX{0.0, 0.0, 520.0, 340.0};

// The drawn box of `text` (plain, not escaped) set in `face` at `size` px,
// from its anchor point (x) and baseline (y): cap height above, descenders
// below where it has any, and wherever a glyph's ink reaches further (a round
// digit's overshoot, an accent, the box a glyph no carried face holds is
// drawn as), that far.
[[nodiscard]] Box text_box(std::string_view text, TextFace face, double size, double x, double y,
                           TextAnchor anchor);

// The boxes of every text (rotated titles included) and every legend swatch
// in an SVG body, each measured by its class.
[[nodiscard]] std::vector<Box> drawn_boxes(std::string_view body);

// A value's text beside another text on its line keeps a digit's width (bold
// 13 px) from it: closer, the tick "0" and "sequence (2, 1)" read as one.
inline constexpr double LINE_CLEARANCE = 9.0;

// No box of `texts` shares the box's line closer than LINE_CLEARANCE.
[[nodiscard]] bool apart_on_its_line(const Box& box, const std::vector<Box>& texts);

// The box lies inside the view box and at least TEXT_CLEARANCE from every other.
[[nodiscard]] bool clear_of(const Box& box, const std::vector<Box>& others);

}  // namespace ko::figures
