// The DejaVu faces the program carries, compiled in from the build machine's
// font files, so figures and the window look the same on every computer.
#pragma once

#include <span>
#include <string_view>

namespace korvel::desktop {

struct EmbeddedFont {
    std::string_view
        name;  // the font data name: "sans", "bold", "mono", "serif", "serif-it", "serif-bf"
    std::string_view file;  // the face's file name, for messages and tests
    std::span<const unsigned char> data;
};

// DejaVu Sans (Book), DejaVu Sans Bold and DejaVu Sans Mono (Book), in this order.
[[nodiscard]] std::span<const EmbeddedFont> figure_fonts();

// The three faces of figure_fonts, then DejaVu Serif (Book), Serif Italic and
// Serif Bold: every face the window's font families are made of.
[[nodiscard]] std::span<const EmbeddedFont> carried_fonts();

// The carried face of that font data name, or nullptr.
[[nodiscard]] const EmbeddedFont* carried_font(std::string_view name);

}  // namespace korvel::desktop
