/*
 * Checks that the carried PNG decodes to full RGBA pixels and that unusable bytes give an empty
 * optional.
 */
#include "shell/window_icon.h"

#include <gtest/gtest.h>

namespace korvel::desktop {
namespace {

TEST(WindowIcon, TheCarriedPngDecodesTo256By256Rgba) {
    std::span<const std::uint8_t> png = window_icon_png();
    ASSERT_GE(png.size(), 8U);
    EXPECT_EQ(png[1], 'P');
    std::optional<IconPixels> icon = decode_icon(png);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 256);
    EXPECT_EQ(icon->height, 256);
    EXPECT_EQ(icon->rgba.size(), 256U * 256U * 4U);
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(icon->rgba[3], 0) << "transparent corners";
}

TEST(WindowIcon, BytesThatAreNoImageGiveNoIcon) {
    EXPECT_FALSE(decode_icon({}).has_value());
    // Begins like a PNG but is shorter than the eight-byte signature.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(decode_icon(junk).has_value());
}

}  // namespace
}  // namespace korvel::desktop
