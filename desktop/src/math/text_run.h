// One run of text in one family, as a box whose baseline is y = 0.
//
// Height and depth are estimates from character classes, not the font's own
// metrics, so every vertical placement is the same whatever face is installed:
// a run reaches 0.74 em up when it holds a capital, a digit, an ascender or a
// tall sign, else 0.54; 0.22 em down when it holds a descender or a tall sign,
// else 0.02.
#pragma once

#include <string_view>

#include "math/math_box.h"
#include "math/math_fonts.h"

namespace ko::desktop {

// One Text shape placed so its first glyph's baseline falls on y = 0 (0.93 em
// below the top for a text without a glyph); width as laid out;
// single_letter false.
[[nodiscard]] MathBox layout_text_run(const MathFonts& fonts, std::string_view text,
                                      std::string_view family, float size, MathColor color);

}  // namespace ko::desktop
