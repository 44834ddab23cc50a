// A figure's SVG drawing turned into pixels, off the window thread: straight-
// alpha RGBA at a scale, in the light or the dark palette. The drawing's
// extreme numbers are limited first (svg_limits.h); text is set in the faces
// the program carries, whatever the computer has installed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/embedded_fonts.h"

namespace korvel::desktop {

struct FigurePixels {
    std::vector<std::uint8_t> rgba;  // width x height x 4, rows from the top, straight alpha
    std::uint32_t width = 0;         // 1 to 4096
    std::uint32_t height = 0;        // 1 to 4096
};

inline constexpr std::uint32_t MAX_FIGURE_PIXELS = 4096;

// Nothing for an empty text or one that is not an SVG drawing. Any thread.
[[nodiscard]] std::optional<FigurePixels> rasterize_figure(std::string_view svg, bool dark,
                                                           float scale);

// One side in pixels: ceil(size x scale) in single precision, saturated to the
// unsigned range (negative and NaN to 0), at most 4096, at least 1.
[[nodiscard]] std::uint32_t pixel_extent(double size, float scale);

// One premultiplied pixel (channels as cairo holds them) to straight alpha.
void unpremultiply(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t a);

// The process-wide font set-up, made once before any text is set; the first
// rasterisation calls it. Faces registered from memory, generic families
// aliased to them. Only the first call counts: a check that must see text
// drawn without the carried faces passes none before anything is drawn.
void figure_font_db(std::span<const EmbeddedFont> faces = figure_fonts());

}  // namespace korvel::desktop
