/*
 * Checks one maths tree by validating it and then measuring its layout, so that only trees that
 * passed validation reach the layout code.
 */
#include "selftest/typeset_check.h"

#include <fmt/format.h>

#include <cmath>

#include "math/math_layout.h"
#include "math/math_node.h"

namespace korvel::desktop {

std::expected<TypesetExtent, std::string> typeset_check(const MathFonts& fonts,
                                                        const ko::json::Value& tree, float size) {
    if (std::optional<std::string> fault = validate_math_node(tree)) return std::unexpected(*fault);
    constexpr MathColor WHITE{255, 255, 255, 255};
    const MathContext context{fonts, WHITE, WHITE};
    const MathBox box = layout_math(context, tree, MathStyle{size, size, true});
    // A width of 0 is refused, while height and depth may be 0 or below as long as they are
    // finite.
    if (!std::isfinite(box.width) || !(box.width > 0) || !std::isfinite(box.height) ||
        !std::isfinite(box.depth)) {
        // {} of a float is its shortest round-trip text
        return std::unexpected(
            fmt::format("empty or not finite: {} x {}+{}", box.width, box.height, box.depth));
    }
    return TypesetExtent{box.width, box.height, box.depth};
}

}  // namespace korvel::desktop
