// Bodies between delimiters and matrices. A delimiter taller than a glyph is
// drawn as strokes sized to what it encloses; a short body keeps the
// delimiter characters as text. Lengths are multiples of the current size
// (em) unless they say points; every box returned has single_letter false.
#pragma once

#include <string_view>
#include <vector>

#include "json/value.h"
#include "math/math_box.h"
#include "math/math_fonts.h"
#include "math/math_layout.h"

namespace korvel::desktop {

// The body (laid out beforehand) between open and close; an empty text is no
// delimiter, only 0.05 em of space. A body taller than 1.15 em gets drawn
// delimiters reaching 0.08 em beyond it (at least 0.74 em up, 0.22 em down).
[[nodiscard]] MathBox layout_delimited(const MathFonts& fonts, MathColor color,
                                       std::string_view open, std::string_view close, float size,
                                       MathBox body);

// One delimiter 0.45 em wide reaching from `up` above the baseline to `down`
// below it, drawn as polylines: ( ) [ ] ⌈ ⌉ ⌊ ⌋ { } | ‖ ⟨ ⟩. Any other text is
// its glyph in "math" at 1 em, not stretched.
[[nodiscard]] MathBox draw_delimiter(const MathFonts& fonts, MathColor color, std::string_view text,
                                     float up, float down, float size);

// The points k = first..last of a parenthesis of that width between top and
// bottom, 16 steps from end to end; bulging left, or right for ")". Empty
// when first > last.
[[nodiscard]] std::vector<MathPoint> sample_curve(int first, int last, float top, float bottom,
                                                  float width, bool right);

// Rows of cells in columns, centred on the maths axis, between drawn
// delimiters (none when both texts are empty). Alignment "l": every column
// left, 1 em apart; "rl": right and left in turn, 1 em after each right
// column; anything else: centred, 0.8 em apart.
[[nodiscard]] MathBox layout_matrix(const MathContext& context, const ko::json::Value& rows,
                                    std::string_view open, std::string_view close, float size,
                                    float base_size, std::string_view alignment);

}  // namespace korvel::desktop
