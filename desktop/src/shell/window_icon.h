// The window's icon: a PNG carried in the program, decoded when the window opens.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvel::desktop {

struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 8-bit straight alpha, rows from the top
};

// The carried PNG file.
[[nodiscard]] std::span<const std::uint8_t> window_icon_png();

// Nothing when the bytes are not an image stb_image reads; then the window
// opens without an icon.
[[nodiscard]] std::optional<IconPixels> decode_icon(std::span<const std::uint8_t> png);

}  // namespace korvel::desktop
