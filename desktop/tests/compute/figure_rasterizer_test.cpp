// Figures into pixels: sizes, palettes, straight alpha and the carried faces.
#include "compute/figure_rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "compute/embedded_fonts.h"
#include "compute/svg_limits.h"
#include "figures/figure_colours.h"

namespace korvel::desktop {
namespace {

// Wraps the body in a fixed 520 by 340 canvas, the base of the sizes expected below: scale 2 gives
// 1040 by 680. Body and style are pasted in unescaped, so callers must pass valid markup and CSS.
std::string figure(const std::string& body, const std::string& style = "") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" class="kop" viewBox="0 0 520 340" width="520" height="340"><style>)" +
           style + "</style>" + body + "</svg>";
}

// The pixel at (x, y) as R, G, B, A.
std::array<int, 4> at(const FigurePixels& p, std::uint32_t x, std::uint32_t y) {
    // Rows lie one after another with four bytes a pixel: in a 1040 wide image (100, 60) starts at
    // (60 * 1040 + 100) * 4 = 250000. The widening comes before the multiplication to keep it out
    // of 32 bits. Nothing checks the range, so x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

std::string fixture(const std::string& name) {
    // Binary mode keeps line ends as stored, which matters because rewritten fixtures are compared
    // byte for byte. A file that does not open records a failure and yields an empty string, and
    // the test goes on.
    std::ifstream file(std::string(KO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The drawing fixtures: what each becomes before the reader sees it (the
// .rewritten.svg beside it, when there is one) and the canvas it gives.
TEST(RasterizeFigure, DrawingFixtures) {
    // Each side is bounded by itself: at scale 10 the width 5200 is cut to 4096 while the height
    // stays 3400, so the aspect ratio is not kept. Scale 0 still gives one pixel. Undrawn rows
    // carry 0 by 0, which is not compared.
    const struct {
        const char* file;
        bool dark;
        float scale;
        bool drawn;
        std::uint32_t width, height;
    } rows[] = {
        {"empty.svg", false, 2.0f, false, 0, 0},
        {"not-xml.svg", false, 2.0f, false, 0, 0},
        {"clamped-numbers.svg", false, 2.0f, true, 1040, 680},
        {"clamped-numbers.svg", false, 1.0f, true, 520, 340},
        {"clamped-numbers.svg", false, 10.0f, true, 4096, 3400},
        {"clamped-numbers.svg", false, 0.0f, true, 1, 1},
        {"attribute-spacing.svg", false, 1.0f, true, 520, 340},
        {"clipped-paths.svg", false, 1.0f, true, 520, 340},
        {"dark-palette.svg", true, 1.0f, true, 520, 340},
        {"half-transparent.svg", false, 1.0f, true, 520, 340},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.file << " at " << row.scale);
        const std::string svg = fixture(row.file);
        // Drops the four characters of ".svg", so "dark-palette.svg" looks for
        // "dark-palette.rewritten.svg".
        const std::string stem = std::string(row.file).substr(0, std::string(row.file).size() - 4);
        if (std::filesystem::exists(std::string(KO_TEST_DATA_DIR) + "/" + stem +
                                    ".rewritten.svg")) {
            const std::string limited = limit_svg_geometry(svg);
            // The numbers are limited first and the palette applied to that result, so a dark
            // fixture's rewritten file must hold both changes.
            EXPECT_EQ(row.dark ? ko::figures::themed_figures(limited, ko::figures::FigureTheme::dark) : limited,
                      fixture(stem + ".rewritten.svg"));
        }
        const auto pixels = rasterize_figure(svg, row.dark, row.scale);
        // Being fatal, this stops the test before an absent image could be dereferenced; the next
        // line then skips rows that rightly draw nothing.
        ASSERT_EQ(pixels.has_value(), row.drawn);
        if (!pixels) continue;
        EXPECT_EQ(pixels->width, row.width);
        EXPECT_EQ(pixels->height, row.height);
        EXPECT_EQ(pixels->rgba.size(), std::size_t{row.width} * row.height * 4);
    }
    // #800000 at alpha 128 is held as (64, 0, 0, 128) and given back straight.
    const auto half = rasterize_figure(fixture("half-transparent.svg"), false, 1.0f);
    ASSERT_TRUE(half);
    // The centre of the canvas. Dividing the alpha back out gives 64 * 255 / 128 = 127.5, rounded
    // up to 128, the 0x80 of the fixture's colour.
    EXPECT_EQ(at(*half, 260, 170), (std::array<int, 4>{128, 0, 0, 128}));
}

// Empty text, text that is not XML and a tag cut short must all come back as no image, not as a
// blank canvas.
TEST(RasterizeFigure, NothingForNoDrawing) {
    EXPECT_FALSE(rasterize_figure("", false, 2.0f));
    EXPECT_FALSE(rasterize_figure("not xml <", false, 2.0f));
    EXPECT_FALSE(rasterize_figure("<svg", false, 1.0f));
}

TEST(RasterizeFigure, SizesFromTheDocumentAndScale) {
    const std::string svg =
        figure(R"(<rect x="10" y="10" width="100" height="50" fill="#ff0000"/>)");
    // At scale 2 the rectangle covers x from 20 to 220 and y from 20 to 120, so (100, 60) falls
    // inside it and (5, 5) on the untouched, fully transparent ground.
    const auto two = rasterize_figure(svg, false, 2.0f);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->width, 1040u);
    EXPECT_EQ(two->height, 680u);
    EXPECT_EQ(two->rgba.size(), 1040u * 680u * 4u);
    EXPECT_EQ(at(*two, 100, 60), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(*two, 5, 5), (std::array<int, 4>{0, 0, 0, 0}));
    const auto one = rasterize_figure(svg, false, 1.0f);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->width, 520u);
    const auto none = rasterize_figure(svg, false, 0.0f);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->width, 1u);
    EXPECT_EQ(none->height, 1u);
    const auto huge = rasterize_figure(svg, false, 10.0f);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->width, 4096u);
    EXPECT_EQ(huge->height, 3400u);
}

// Coordinates near or beyond the limit of a double must not cost the whole figure. Only the
// presence and width of the image are checked, not where the shapes land.
TEST(RasterizeFigure, ExtremeCoordinatesStillDraw) {
    const auto p = rasterize_figure(
        figure(R"(<path d="M-1e308,170 L1e308,170" stroke="#000000" stroke-width="4"/>)"
               R"(<rect x="-1e999" y="0" width="1e12" height="1e12" fill="#00ff00"/>)"),
        false, 1.0f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 520u);
}

// A fractional extent is rounded up, so 340.2 takes 341 pixels and no edge is cut off. The result
// stays within 1 to 4096: a product too large for a double ends at the top, while zero, negative
// and NaN end at 1.
TEST(PixelExtent, SaturatesAndBounds) {
    EXPECT_EQ(pixel_extent(520, 2.0f), 1040u);
    EXPECT_EQ(pixel_extent(340, 1.5f), 510u);
    EXPECT_EQ(pixel_extent(340.2, 1.0f), 341u);
    EXPECT_EQ(pixel_extent(520, 100.0f), 4096u);
    EXPECT_EQ(pixel_extent(1e300, 1e30f), 4096u);
    EXPECT_EQ(pixel_extent(520, 0.0f), 1u);
    EXPECT_EQ(pixel_extent(520, -1.0f), 1u);
    EXPECT_EQ(pixel_extent(std::nan(""), 1.0f), 1u);
}

// A channel becomes c * 255 / alpha, rounded. Alpha 0 gives black, since there is nothing to
// divide by. A channel above its alpha would overflow a byte, as 200 at alpha 100 gives 510, and
// must stop at 255 instead of wrapping.
TEST(Unpremultiply, StraightAlpha) {
    const struct {
        std::array<std::uint8_t, 4> in;
        std::array<std::uint8_t, 3> want;
    } rows[] = {
        {{64, 0, 0, 128}, {128, 0, 0}},          {{10, 20, 30, 0}, {0, 0, 0}},
        {{10, 20, 30, 255}, {10, 20, 30}},       {{1, 1, 1, 1}, {255, 255, 255}},
        {{200, 200, 200, 100}, {255, 255, 255}},
    };
    for (const auto& row : rows) {
        // The channels are changed in place, so they are copied out of the constant row first.
        std::uint8_t r = row.in[0], g = row.in[1], b = row.in[2];
        unpremultiply(r, g, b, row.in[3]);
        EXPECT_EQ((std::array<std::uint8_t, 3>{r, g, b}), row.want);
    }
}

TEST(EmbeddedFonts, TheThreeFacesWhole) {
    const auto fonts = figure_fonts();
    // Fatal, because the lines below index three entries.
    ASSERT_EQ(fonts.size(), 3u);
    // The exact byte counts catch a face that was cut short, swapped or reordered; replacing a
    // font means updating its number here.
    EXPECT_EQ(fonts[0].data.size(), 759720u);
    EXPECT_EQ(fonts[1].data.size(), 708920u);
    EXPECT_EQ(fonts[2].data.size(), 343140u);
    // TrueType files begin with the version 1.0 tag.
    for (const EmbeddedFont& f : fonts)
        EXPECT_EQ(f.data[0] * 0x1000000u + f.data[1] * 0x10000u + f.data[2] * 0x100u + f.data[3],
                  0x00010000u)
            << f.file;
}

// The columns of the text's ink, from the first to the last drawn pixel.
std::pair<std::uint32_t, std::uint32_t> ink_columns(const FigurePixels& p) {
    // Starting from opposite ends makes an image without ink return first greater than last, (520,
    // 0) at this width, which is how a caller can tell that nothing was drawn.
    std::uint32_t first = p.width, last = 0;
    for (std::uint32_t y = 0; y < p.height; ++y)
        for (std::uint32_t x = 0; x < p.width; ++x)
            if (at(p, x, y)[3] != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// An empty family writes no font rule at all, which tests the fallback for text that names no
// font. When nothing is drawn the failure is recorded and an empty image returned.
FigurePixels text(const std::string& family, const std::string& words) {
    const std::string style = family.empty() ? "" : "text{font-family:" + family + "}";
    auto p = rasterize_figure(
        figure(R"(<text x="20" y="100" font-size="40" fill="#000000">)" + words + "</text>", style),
        false, 1.0f);
    EXPECT_TRUE(p);
    return p ? *p : FigurePixels{};
}

TEST(FigureFonts, GenericFamiliesAreTheCarriedFaces) {
    const FigurePixels sans = text("sans-serif", "Queue 42");
    EXPECT_LT(ink_columns(sans).first, ink_columns(sans).second);  // text was drawn
    // Whole images are compared, so a different face or a shift of a single pixel would show.
    EXPECT_EQ(text("serif", "Queue 42").rgba, sans.rgba);
    EXPECT_EQ(text("", "Queue 42").rgba, sans.rgba);
    EXPECT_EQ(text("system-ui, sans-serif", "Queue 42").rgba, sans.rgba);
    EXPECT_NE(text("monospace", "Queue 42").rgba, sans.rgba);
    // Monospace: every glyph as wide as every other.
    const auto narrow = ink_columns(text("monospace", "iiii"));
    const auto wide = ink_columns(text("monospace", "MMMM"));
    // Four equal advances put the last letter's cell in the same place for both words, but an i
    // fills less of its cell than an M, hence the 12 pixels of tolerance. In the proportional face
    // below the ends must differ by more than 40.
    EXPECT_NEAR(static_cast<double>(narrow.second), static_cast<double>(wide.second), 12.0);
    const auto sans_narrow = ink_columns(text("sans-serif", "iiii"));
    EXPECT_LT(sans_narrow.second + 40, ink_columns(text("sans-serif", "MMMM")).second);
}

// The digest of the probe's text pixels, run in a process of its own.
std::string probe_digest(const std::string& mode, bool hide_system_fonts) {
    std::string command;
    // Set as a prefix of the command, the variable reaches the probe alone and leaves this test's
    // own environment as it was.
    if (hide_system_fonts) command = "FONTCONFIG_FILE='" KO_TEST_DATA_DIR "/empty-fonts.conf' ";
    // The mode is appended unquoted for the shell, so it must be a plain word; an empty one passes
    // no argument.
    command += "'" KO_FIGURE_FONT_PROBE "' " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "no probe";
    std::string out;
    char buffer[64];
    // fgets keeps the line break, which is why a good digest counts 17 characters. Longer output
    // is gathered over several reads.
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // The exit status is known only once the pipe is closed. A failed run returns its output
    // behind a label, so that the assertions below can print it.
    return pclose(pipe) == 0 ? out : "probe failed: " + out;
}

TEST(FigureFonts, TheComputersFontsPlayNoPart) {
    const std::string carried = probe_digest("", false);
    // The length is checked before any comparison, since two runs failing alike would return equal
    // texts and pass as equal digests.
    ASSERT_EQ(carried.size(), 17u) << carried;  // 16 hex digits and a line break
    EXPECT_EQ(probe_digest("", true), carried);
    // Without the carried faces the same text comes out as boxes.
    const std::string withheld = probe_digest("without-faces", true);
    // Needed before the inequality below, which an error text in place of a digest would satisfy
    // as well.
    ASSERT_EQ(withheld.size(), 17u) << withheld;
    EXPECT_NE(withheld, carried);
}

}  // namespace
}  // namespace korvel::desktop
