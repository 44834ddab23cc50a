// The window's font families and text styles, as the pages ask for them, on
// the families fonts/install_fonts.h bakes from the carried faces.
#pragma once

struct ImFont;

namespace korvel::desktop {

enum class FontFamily { Proportional, Monospace, Bold, Math, MathIt, MathBf };

// Text style sizes, in points (em sizes of the carried faces).
inline constexpr float HEADING_SIZE = 22.0F;
inline constexpr float BODY_SIZE = 14.5F;
inline constexpr float BUTTON_SIZE = 14.0F;
inline constexpr float SMALL_SIZE = 12.0F;
inline constexpr float MONO_SIZE = 14.0F;

// The toolkit measures a font by ascent plus descent, not by its em: for
// DejaVu Sans that is 1.1641 em.
inline constexpr float EM_TO_TOOLKIT = 1.1641F;

// Puts the window's fonts on the toolkit's atlas; once per toolkit context,
// before its first frame.
void install_window_fonts();

// The toolkit font that draws a family, for text placed by hand on a draw list.
[[nodiscard]] ImFont* font_of(FontFamily family);

// A size in points in the toolkit's measure, for text placed by hand.
[[nodiscard]] inline float toolkit_size(float points) {
    return points * EM_TO_TOOLKIT;
}

// The body font's height in the toolkit's measure.
[[nodiscard]] float body_font_height();

// Draws the text of its scope in a family at a size in points.
class ScopedFont {
  public:
    ScopedFont(FontFamily family, float size);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

  private:
    float saved_scale_;
};

}  // namespace korvel::desktop
