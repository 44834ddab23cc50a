// The self-test's check of one maths tree: it validates and lays out into a
// box that can be drawn.
#pragma once

#include <expected>
#include <string>

#include "json/value.h"
#include "math/math_fonts.h"

namespace korvel::desktop {

struct TypesetExtent {
    float width = 0;
    float height = 0;
    float depth = 0;
};

// The tree laid out at `size` (display style, opaque white): its extent, or
// the validation fault, or "empty or not finite: W x H+D" when the width is
// not finite and above 0 or the height or depth is not finite.
[[nodiscard]] std::expected<TypesetExtent, std::string> typeset_check(const MathFonts& fonts,
                                                                      const ko::json::Value& tree,
                                                                      float size);

}  // namespace korvel::desktop
