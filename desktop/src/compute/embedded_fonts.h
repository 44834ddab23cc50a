// The DejaVu faces the program carries, compiled in from the build machine's
// font files, so figures look the same on every computer.
#pragma once

#include <span>
#include <string_view>

namespace ko::desktop {

struct EmbeddedFont {
    std::string_view file;  // the face's file name, for messages and tests
    std::span<const unsigned char> data;
};

// DejaVu Sans (Book), DejaVu Sans Bold and DejaVu Sans Mono (Book), in this order.
[[nodiscard]] std::span<const EmbeddedFont> figure_fonts();

}  // namespace ko::desktop
