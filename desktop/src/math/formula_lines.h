// The capability header's formula broken into lines that fit a width. Lines
// break only at the formula's top-level spaces of about one em or more; each
// separator is then one em, whatever space it replaced. A line still too wide
// shrinks to fit, never below 70 % of the formula size, and is clipped beyond.
#pragma once

#include <vector>

#include "json/value.h"
#include "math/math_box.h"
#include "math/math_layout.h"

namespace ko::desktop {

inline constexpr float FORMULA_SIZE = 21.0F;       // points, display style
inline constexpr float MIN_FORMULA_WIDTH = 80.0F;  // points

// The lines of a validated tree for the available width, in order. A formula
// that fits is the one box of the whole tree, keeping its own spaces.
[[nodiscard]] std::vector<MathBox> formula_lines(const MathContext& context,
                                                 const json::Value& root, float available_width);

}  // namespace ko::desktop
