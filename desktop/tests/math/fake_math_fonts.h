// Fixed metrics instead of a toolkit, so every length of a layout is exact in
// em: each character is half an em wide, and the first glyph's baseline lies
// 0.8 em below the top (a text without a glyph has none). lay_out() typesets a
// maths tree given as JSON text with them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "json/reader.h"
#include "math/math_fonts.h"
#include "math/math_layout.h"
#include "unicode/utf8.h"

namespace korvel::desktop {

inline constexpr float FAKE_CHAR_EM = 0.5F;
inline constexpr float FAKE_BASELINE_EM = 0.8F;

class FakeMathFonts final : public MathFonts {
  public:
    std::shared_ptr<const MathGalley> lay_out(std::string_view text, std::string_view family,
                                              float size, MathColor color) const override {
        auto galley = std::make_shared<MathGalley>();
        galley->text = std::string(text);
        galley->family = std::string(family);
        galley->size = size;
        galley->color = color;
        const auto chars = static_cast<float>(ko::unicode::count_code_points(text));
        galley->width = FAKE_CHAR_EM * size * chars;
        if (!text.empty()) galley->baseline = FAKE_BASELINE_EM * size;
        return galley;
    }
};

// A display formula at 21 points, the header's size.
inline constexpr MathStyle FAKE_DISPLAY{21.0F, 21.0F, true};

// The tree of `text`, laid out with the fixed metrics in the given colours.
inline MathBox lay_out(const std::string& text, MathStyle style = FAKE_DISPLAY,
                       MathColor ink = {}, MathColor prose = {}) {
    const FakeMathFonts fonts;
    const MathContext context{fonts, ink, prose};
    auto tree = ko::json::parse(text);
    EXPECT_TRUE(tree.has_value()) << text;
    return layout_math(context, tree.value_or(ko::json::Value()), style);
}

}  // namespace korvel::desktop
