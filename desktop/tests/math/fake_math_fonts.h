// Fixed metrics instead of a toolkit, so every length of a layout is exact in
// em: each character is half an em wide, and the first glyph's baseline lies
// 0.8 em below the top (a text without a glyph has none).
#pragma once

#include <memory>
#include <string>

#include "math/math_fonts.h"
#include "unicode/utf8.h"

namespace ko::desktop {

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
        const auto chars = static_cast<float>(unicode::count_code_points(text));
        galley->width = FAKE_CHAR_EM * size * chars;
        if (!text.empty()) galley->baseline = FAKE_BASELINE_EM * size;
        return galley;
    }
};

}  // namespace ko::desktop
