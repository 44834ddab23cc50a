/*
 * Turns a string into a box from two sources: the width and the baseline come from the laid-out
 * galley, while height and depth come from scanning the characters against sign tables. One
 * matching character decides the factor for the whole run.
 */
#include "math/text_run.h"

#include <algorithm>
#include <ranges>

#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::desktop {

namespace {

constexpr std::u32string_view TALL_SIGNS = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view DEEP_SIGNS = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";

bool reaches_tall(char32_t c) {
    return unicode::is_uppercase(c) || (c >= U'0' && c <= U'9') ||
           TALL_SIGNS.find(c) != std::u32string_view::npos;
}

bool reaches_deep(char32_t c) {
    return DEEP_SIGNS.find(c) != std::u32string_view::npos;
}

// At size 10, "x" gives a height of 5.4 and "xb" one of 7.4; an empty text gets the lower factor.
float height_factor(std::string_view text) {
    return std::ranges::any_of(unicode::code_points(text), reaches_tall) ? 0.74F : 0.54F;
}

float depth_factor(std::string_view text) {
    return std::ranges::any_of(unicode::code_points(text), reaches_deep) ? 0.22F : 0.02F;
}

}  // namespace

MathBox layout_text_run(const MathFonts& fonts, std::string_view text, std::string_view family,
                        float size, MathColor color) {
    std::shared_ptr<const MathGalley> galley = fonts.lay_out(text, family, size, color);
    const float baseline = galley->baseline.value_or(0.93F * size);
    MathBox box;
    box.width = galley->width;
    box.height = height_factor(text) * size;
    box.depth = depth_factor(text) * size;
    // The galley is moved last, after its width and baseline were read. Without a baseline, a text
    // of size 20 is placed at y = -18.6.
    box.shapes.push_back({MathShape::Text{std::move(galley), {0, -baseline}}});
    return box;
}

}  // namespace ko::desktop
