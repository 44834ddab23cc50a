// The self-test's MATH pass: every formula and condition tree of the carried
// model typeset with the window's fonts on a headless toolkit context.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/pack_data.h"
#include "math/math_fonts.h"
#include "selftest/selftest_report.h"

namespace korvel::desktop {

// The capability keys in a fixed order: the model index's order, each once,
// then any other key of the display data in key order.
[[nodiscard]] std::vector<std::string> capabilities_in_index_order(std::string_view model_id,
                                                                   const PackData& data);

// The counts over the capabilities of `keys`: a capability has a formula when
// its eq is not empty or it has a tree; its tree is checked at 21 points and
// each condition tree at 15.5.
[[nodiscard]] MathCounts count_typeset_math(const MathFonts& fonts, std::string_view model_id,
                                            const PackData& data,
                                            std::span<const std::string> keys);

// A toolkit context without a window (no SDL_Init): the program's fonts
// installed, the atlas built and one frame run; the counts of the carried
// model on its fonts. Throws when the carried model has no display data.
[[nodiscard]] MathCounts run_math_pass();

}  // namespace korvel::desktop
