// The typesetter on Dear ImGui: text measured by the window's font families
// (fonts/install_fonts.h) and shapes painted on a draw list. Layout stays
// deterministic: widths come unrounded from ImFont::CalcTextSizeA at the asked
// size, and the baseline from the family's own hhea ascent, whichever baked
// size serves the text.
#pragma once

#include "math/math_fonts.h"
#include "math/math_paint.h"

struct ImDrawList;
struct ImFontAtlas;

namespace korvel::desktop {

class ImGuiMathFonts final : public MathFonts {
  public:
    // The atlas must hold the families install_fonts adds and be built.
    explicit ImGuiMathFonts(const ImFontAtlas& atlas) : atlas_(atlas) {}

    [[nodiscard]] std::shared_ptr<const MathGalley> lay_out(std::string_view text,
                                                            std::string_view family, float size,
                                                            MathColor color) const override;

  private:
    const ImFontAtlas& atlas_;
};

// Paints on a draw list inside a clip rectangle (intersected with the list's
// current one) for as long as the painter lives.
class ImGuiMathPainter final : public MathPainter {
  public:
    ImGuiMathPainter(ImDrawList& list, const ImFontAtlas& atlas, MathPoint clip_min,
                     MathPoint clip_max);
    ~ImGuiMathPainter() override;
    ImGuiMathPainter(const ImGuiMathPainter&) = delete;
    ImGuiMathPainter& operator=(const ImGuiMathPainter&) = delete;

    void text(const MathGalley& galley, MathPoint pos, MathColor fallback) override;
    void rect(MathPoint min, MathPoint max, MathColor color) override;
    void polyline(std::span<const MathPoint> points, float stroke_width, MathColor color) override;
    void dot(MathPoint center, float radius, MathColor color) override;
    void ring(MathPoint center, float radius, float stroke_width, MathColor color) override;

  private:
    ImDrawList& list_;
    const ImFontAtlas& atlas_;
};

}  // namespace korvel::desktop
