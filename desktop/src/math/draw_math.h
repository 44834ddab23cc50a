// The formula of a capability header in the current toolkit window: its maths
// tree typeset at 21 points in display style, broken into lines that fit the
// width inside its frame (formula_lines.h); or, when the capability has no tree or
// its tree fails validation, the equation's styled text pieces.
#pragma once

#include "data/pack_data.h"
#include "math/math_box.h"

namespace korvel::desktop {

// Draws in the current window of the current toolkit context, whose font
// atlas holds the families of install_fonts. Every line takes a rectangle of
// its width (at most `frame_width`, the width inside the formula's frame,
// which the toolkit's content region does not know) and its height and depth
// plus 4 points, and paints clipped to it grown by 2 points.
void draw_math(const CapData& cap, MathColor color, float frame_width);

}  // namespace korvel::desktop
