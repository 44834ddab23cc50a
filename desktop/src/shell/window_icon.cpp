/*
 * Carries the icon's PNG inside the program and decodes it on request: two assembler labels bound
 * the bytes, window_icon_png spans them, and decode_icon yields RGBA pixels.
 */
#include "shell/window_icon.h"

#include <stb_image.h>

#include <climits>

// The assembler copies the file into the program's read-only data; its path
// comes from the build (KO_ICON_PNG).
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".global ko_window_icon\nko_window_icon:\n"
        ".incbin \"" KO_ICON_PNG "\"\n"
        ".global ko_window_icon_end\nko_window_icon_end:\n"
        ".previous\n");
extern "C" const unsigned char ko_window_icon[];
extern "C" const unsigned char ko_window_icon_end[];

namespace korvel::desktop {

std::span<const std::uint8_t> window_icon_png() {
    return {ko_window_icon, ko_window_icon_end};
}

std::optional<IconPixels> decode_icon(std::span<const std::uint8_t> png) {
    // stb_image takes the length as an int.
    if (png.empty() || png.size() > INT_MAX) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    // Four channels were requested whatever the file holds, so 2 by 2 pixels copy 16 bytes, before
    // stb_image's buffer is freed.
    IconPixels icon{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
    stbi_image_free(pixels);
    return icon;
}

}  // namespace korvel::desktop
