/*
 * Pins the look of both themes to literal values: the palette's colours, the ImGui style for each
 * theme, and the style in force after a switch. The Palette and ThemeStyle tests compare returned
 * values and need no toolkit context. The ApplyTheme test changes the style of the current
 * context, so it runs on ToolkitTest, which makes a context before the test and destroys it after.
 */
#include "theme/theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "figures/figure_colours.h"
#include "fonts/window_fonts.h"
#include "theme/palette.h"
#include "toolkit_fixture.h"

namespace korvel::desktop {
namespace {

// Rounds ImGui's float channels back to bytes, so that an expected colour can be given exactly
// with IM_COL32.
ImU32 packed_colour(const ImGuiStyle& style, ImGuiCol which) {
    return ImGui::ColorConvertFloat4ToU32(style.Colors[which]);
}

TEST(Palette, TheTwoColumns) {
    Palette light = choose_palette(false);
    Palette dark = choose_palette(true);
    EXPECT_EQ(light.page_fill, (Rgba{0xf5, 0xf4, 0xf8, 255}));
    EXPECT_EQ(light.panel_fill, (Rgba{0xee, 0xec, 0xf3, 255}));
    EXPECT_EQ(light.accent, (Rgba{0xe0, 0x30, 0x6f, 255}));
    EXPECT_EQ(light.inset_fill, (Rgba{0xfa, 0xf9, 0xfc, 255}));
    EXPECT_EQ(dark.page_fill, (Rgba{0x12, 0x11, 0x17, 255}));
    EXPECT_EQ(dark.card_fill, (Rgba{0x1d, 0x1c, 0x25, 255}));
    EXPECT_EQ(dark.accent, (Rgba{0xff, 0x5c, 0x93, 255}));
    EXPECT_EQ(dark.failure, (Rgba{0xff, 0x8a, 0x7a, 255}));
}

// The figures' colours are chosen to stand out from the card they lie on.
TEST(Palette, TheCardIsTheOneTheFiguresAreDrawnFor) {
    // Seven characters and the terminator fill text exactly; alpha is left out.
    const auto hex = [](Rgba c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
        return std::string(text);
    };
    for (const ko::figures::FigureColour& colour : ko::figures::FIGURE_COLOURS) {
        if (colour.name != "card") continue;
        EXPECT_EQ(hex(choose_palette(false).card_fill), colour.light);
        EXPECT_EQ(hex(choose_palette(true).card_fill), colour.dark);
    }
}

// Alpha is scaled along with the colour. The dark accent at 0.45 gives 114.75, 41.4, 66.15 and
// 114.75, hence 115, 41, 66, 115; the alpha in the last line is the exact half, 25.5, and goes up
// to 26.
TEST(Palette, ScaledChannelsRoundHalfUp) {
    EXPECT_EQ(scale_channels(choose_palette(true).accent, 0.45F), (Rgba{115, 41, 66, 115}));
    EXPECT_EQ(scale_channels(choose_palette(false).accent, 0.25F), (Rgba{56, 12, 28, 64}));
    EXPECT_EQ(scale_channels(choose_palette(true).accent, 0.22F), (Rgba{56, 20, 32, 56}));
    EXPECT_EQ(scale_channels(choose_palette(false).accent, 0.10F), (Rgba{22, 5, 11, 26}));
}

TEST(ThemeStyle, TheSelectionFillIsTheAccentAtTheSameCoverage) {
    // Blending straight alpha, so the premultiplied fill's alpha goes on the accent.
    EXPECT_EQ(packed_colour(theme_style(true, 17.0F), ImGuiCol_TextSelectedBg),
              IM_COL32(0xff, 0x5c, 0x93, 115));
    EXPECT_EQ(packed_colour(theme_style(false, 17.0F), ImGuiCol_TextSelectedBg),
              IM_COL32(0xe0, 0x30, 0x6f, 64));
}

TEST(ThemeStyle, ColoursOfEachTheme) {
    ImGuiStyle light = theme_style(false, 17.0F);
    ImGuiStyle dark = theme_style(true, 17.0F);
    EXPECT_EQ(packed_colour(light, ImGuiCol_Text), IM_COL32(0x1d, 0x1b, 0x26, 255));
    EXPECT_EQ(packed_colour(dark, ImGuiCol_Text), IM_COL32(0xe8, 0xe6, 0xef, 255));
    EXPECT_EQ(packed_colour(light, ImGuiCol_WindowBg), IM_COL32(0xff, 0xff, 0xff, 255));
    EXPECT_EQ(packed_colour(dark, ImGuiCol_Button), IM_COL32(0x3c, 0x3c, 0x3c, 255));
    EXPECT_EQ(packed_colour(light, ImGuiCol_ButtonActive), IM_COL32(0xa5, 0xa5, 0xa5, 255));
    EXPECT_EQ(packed_colour(dark, ImGuiCol_FrameBg), IM_COL32(0x14, 0x13, 0x1a, 255));
}

TEST(ThemeStyle, WidgetsAreAtLeast26PointsHighAndSpacingIsTheSameInBothThemes) {
    for (float font : {12.0F, 16.88F, 20.0F}) {
        SCOPED_TRACE(font);
        ImGuiStyle light = theme_style(false, font);
        ImGuiStyle dark = theme_style(true, font);
        // Text height plus the padding above and below. At 12 points a height of 26 takes a
        // padding of 7; at 20 it would take only 3, so the floor of 5 decides.
        EXPECT_GE(font + 2.0F * light.FramePadding.y, MIN_WIDGET_HEIGHT);
        EXPECT_GE(light.FramePadding.y, 5.0F);
        EXPECT_EQ(light.FramePadding.x, 10.0F);
        EXPECT_EQ(light.ItemSpacing.x, 8.0F);
        EXPECT_EQ(light.ItemSpacing.y, 7.0F);
        EXPECT_EQ(light.FramePadding.y, dark.FramePadding.y);
    }
}

using ApplyTheme = testing::ToolkitTest;

TEST_F(ApplyTheme, SwitchingTwiceReturnsToTheFirstLook) {
    apply_theme(false);
    ImGuiStyle first = ImGui::GetStyle();
    apply_theme(true);
    // Compares whole styles byte for byte. A field that the dark theme sets and the light one
    // leaves alone would pass here but fail the last check.
    EXPECT_NE(std::memcmp(&first, &ImGui::GetStyle(), sizeof(ImGuiStyle)), 0);
    apply_theme(false);
    EXPECT_EQ(std::memcmp(&first, &ImGui::GetStyle(), sizeof(ImGuiStyle)), 0);
}

}  // namespace
}  // namespace korvel::desktop
