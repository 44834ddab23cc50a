// What the typesetter asks of the GUI toolkit's text layout, and nothing more,
// so layout runs and is tested without a window: the toolkit's font set in the
// program, fixed fake metrics in the tests.
#pragma once

#include <memory>
#include <string_view>

#include "math/math_box.h"

namespace ko::desktop {

class MathFonts {
  public:
    virtual ~MathFonts() = default;

    // The text as one unwrapped, left-aligned line in the family ("prose" is
    // the proportional body family) at the size and colour, with its width and
    // the baseline of its first glyph.
    [[nodiscard]] virtual std::shared_ptr<const MathGalley> lay_out(std::string_view text,
                                                                    std::string_view family,
                                                                    float size,
                                                                    MathColor color) const = 0;
};

}  // namespace ko::desktop
