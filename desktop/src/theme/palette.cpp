/*
 * Holds the light and dark colours as constants and hands out copies by theme, with scaling and
 * packing of single colours beside them.
 */
#include "theme/palette.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace korvel::desktop {

namespace {

// Each cast keeps the low byte of its shift: 0xe0306f gives 0xe0, 0x30 and 0x6f.
constexpr Rgba hex(std::uint32_t rrggbb) {
    return Rgba{static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                static_cast<std::uint8_t>(rrggbb), 255};
}

// Values go by position, in the order of Palette's fields.
constexpr Palette LIGHT{hex(0xf5f4f8), hex(0xeeecf3), hex(0xffffff), hex(0xe0dee8), hex(0x1d1b26),
                        hex(0x6b6878), hex(0xe0306f), hex(0x128a5e), hex(0xb43a2a), hex(0xfaf9fc)};
constexpr Palette DARK{hex(0x121117), hex(0x17161d), hex(0x1d1c25), hex(0x302e3b), hex(0xe8e6ef),
                       hex(0xa09dac), hex(0xff5c93), hex(0x3dd69b), hex(0xff8a7a), hex(0x14131a)};

std::uint8_t scale_channel(std::uint8_t channel, float factor) {
    // 255 at factor 0.5 is 127.5 and becomes 128; the clamp must precede the cast, which is
    // undefined for a float outside the byte's range.
    float v = std::floor(static_cast<float>(channel) * factor + 0.5F);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 255.0F));
}

}  // namespace

Palette choose_palette(bool dark) {
    return dark ? DARK : LIGHT;
}

WidgetOutlines widget_outlines(bool dark) {
    return dark ? WidgetOutlines{DARK.border, hex(0x969696), hex(0xffffff)}
                : WidgetOutlines{LIGHT.border, hex(0x696969), hex(0x000000)};
}

Rgba scale_channels(Rgba c, float factor) {
    return Rgba{scale_channel(c.r, factor), scale_channel(c.g, factor), scale_channel(c.b, factor),
                scale_channel(c.a, factor)};
}

std::uint32_t packed(Rgba c) {
    return IM_COL32(c.r, c.g, c.b, c.a);
}

}  // namespace korvel::desktop
