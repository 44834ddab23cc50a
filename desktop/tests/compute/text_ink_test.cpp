// The boxes the figure builder keeps its texts apart by, against the ink the
// rasteriser draws for them: every glyph's ink inside its text's box (round
// digits' overshoot, accents, glyphs no carried face holds drawn as code
// boxes), or the 2 px between two texts would not hold on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "compute/figure_rasterizer.h"
#include "figures/figure_colours.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"

namespace korvel::desktop {
namespace {

using ko::figures::Box;
using ko::figures::TextAnchor;
using ko::figures::TextFace;

constexpr float SCALE = 4.0f;
// Anti-aliasing may tint the pixel an edge passes through.
constexpr double FRINGE = 1.0 / SCALE;

std::string document(const std::string& elements) {
    return std::string(
               R"(<svg class="kop" viewBox="0 0 520 340" xmlns="http://www.w3.org/2000/svg" )"
               R"(font-family="system-ui, sans-serif" font-size="12" width="520" height="340"><style>)") +
           std::string(ko::figures::FIGURE_STYLESHEET) + "</style>" + elements + "</svg>";
}

// The box of the pixels the text inks, in the document's units; nothing for
// no ink. The halo around the letters is the light card's white, not ink.
std::optional<Box> inked(const std::string& element) {
    const auto pixels = rasterize_figure(document(element), false, SCALE);
    if (!pixels) return std::nullopt;
    std::uint32_t left = pixels->width, top = pixels->height, right = 0, bottom = 0;
    bool any = false;
    for (std::uint32_t y = 0; y < pixels->height; ++y)
        for (std::uint32_t x = 0; x < pixels->width; ++x)
            if (const std::uint8_t* p = &pixels->rgba[(static_cast<std::size_t>(y) * pixels->width + x) * 4];
                p[3] > 0 && !(p[0] == 255 && p[1] == 255 && p[2] == 255)) {
                any = true;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    if (!any) return std::nullopt;
    return Box{left / SCALE, top / SCALE, right / SCALE, bottom / SCALE};
}

TEST(TextInk, EveryGlyphInsideItsTextsBox) {
    const struct {
        const char* cls;
        TextFace face;
        double size;
        const char* text;
    } rows[] = {
        {"kop-mt", TextFace::monospace, 15.0, "cost = 3096.08;  ..."},
        {"kop-t", TextFace::monospace, 14.0, "0.0003"},
        {"kop-vt", TextFace::monospace, 13.0, "6.08"},
        {"kop-bt", TextFace::sans_bold, 13.0, "1168"},
        {"kop-bt", TextFace::sans_bold, 13.0, "(8, 9)"},
        {"kop-lt", TextFace::sans, 13.0, "\u22480.0007349"},
        {"kop-l", TextFace::sans_bold, 15.0, "\u00c9coulement \u00e0 d\u00e9bit"},
        {"kop-lt", TextFace::sans, 13.0, "\u01c4\u01c5 \u1ec6\u1ec7"},
        {"kop-bt", TextFace::sans_bold, 13.0, "jog"},
        // Glyphs no carried face holds: drawn as boxes of their codes, which
        // hang below the baseline in a text of nothing else.
        {"kop-mt", TextFace::monospace, 15.0, "\u4ea7\u91cf = 12"},
        {"kop-mt", TextFace::monospace, 15.0, "\u4ea7\u91cf\u6210\u672c"},
        {"kop-lt", TextFace::sans, 13.0, "\u4ea7\u91cf"},
        {"kop-bt", TextFace::sans_bold, 13.0, "x \U00020000\U00020001"},
        {"kop-t", TextFace::monospace, 14.0, "\U00020000"},
    };
    for (const auto& row : rows) {
        for (const auto& [anchor, name] : {std::pair{TextAnchor::start, ""},
                                           std::pair{TextAnchor::middle, " text-anchor=\"middle\""},
                                           std::pair{TextAnchor::end, " text-anchor=\"end\""}}) {
            SCOPED_TRACE(testing::Message() << row.cls << " " << row.text << name);
            const std::optional<Box> ink =
                inked(std::string("<text class=\"") + row.cls + "\" x=\"260\" y=\"170\"" + name +
                      ">" + row.text + "</text>");
            ASSERT_TRUE(ink);
            const Box box =
                ko::figures::text_box(row.text, row.face, row.size, 260.0, 170.0, anchor);
            EXPECT_GE(ink->left, box.left - FRINGE);
            EXPECT_LE(ink->right, box.right + FRINGE);
            EXPECT_GE(ink->top, box.top - FRINGE);
            EXPECT_LE(ink->bottom, box.bottom + FRINGE);
        }
    }
}

struct Rgb {
    int r, g, b;
};

Rgb rgb(std::string_view hex) {
    const auto channel = [&](std::size_t at) { return std::stoi(std::string(hex.substr(at, 2)), nullptr, 16); };
    return {channel(1), channel(3), channel(5)};
}

std::string_view colour(std::string_view name, bool dark) {
    for (const auto& c : ko::figures::FIGURE_COLOURS)
        if (c.name == name) return dark ? c.dark : c.light;
    ADD_FAILURE() << "no colour " << name;
    return "#000000";
}

// The pixel as the window shows it: straight RGBA laid over the card.
Rgb shown(const FigurePixels& p, std::size_t x, std::size_t y, Rgb card) {
    const std::uint8_t* q = &p.rgba[(y * p.width + x) * 4];
    const auto mix = [&](int c, int under) { return (c * q[3] + under * (255 - q[3]) + 127) / 255; };
    return {mix(q[0], card.r), mix(q[1], card.g), mix(q[2], card.b)};
}

bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
}

// A series line, a second series and a grid line run through a label: its
// letters still stand on the card, in either theme, and are inked as fully as
// the label drawn alone, so the halo lies beneath the letters, not over them.
TEST(TextHalo, LinesThroughALabelLeaveItsLettersOnTheCard) {
    const struct {
        const char* cls;
        const char* ink;
    } rows[] = {
        {"kop-mt", "answer"}, {"kop-bt", "strong"}, {"kop-vt", "value"},
        {"kop-t", "muted"},   {"kop-l", "muted"},   {"kop-lt", "muted"},
    };
    const std::string lines = R"(<path class="kop-c" d="M96,168 L504,168"/>)"
                              R"(<path class="kop-c2" d="M96,160 L504,180"/><line class="kop-g" x1="96" y1="172" )"
                              R"(x2="504" y2="172"/>)";
    for (const bool dark : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << row.cls << (dark ? " dark" : " light"));
            const std::string label =
                std::string("<text class=\"") + row.cls + "\" x=\"200\" y=\"175\">0.8888 = 8.888</text>";
            const auto crossed = rasterize_figure(document(lines + label), dark, SCALE);
            const auto alone = rasterize_figure(document(label), dark, SCALE);
            ASSERT_TRUE(crossed && alone);
            const Rgb card = rgb(colour("card", dark));
            const Rgb ink = rgb(colour(row.ink, dark));
            const Rgb series[] = {rgb(colour("pink", dark)), rgb(colour("green", dark))};
            std::size_t inked_crossed = 0, inked_alone = 0, series_beside_ink = 0;
            for (std::size_t y = 4; y + 4 < crossed->height; ++y)
                for (std::size_t x = 4; x + 4 < crossed->width; ++x) {
                    if (near(shown(*alone, x, y, card), ink)) ++inked_alone;
                    if (!near(shown(*crossed, x, y, card), ink)) continue;
                    ++inked_crossed;
                    // One unit around a letter's ink is its halo.
                    for (std::size_t v = y - 4; v <= y + 4; ++v)
                        for (std::size_t u = x - 4; u <= x + 4; ++u)
                            for (const Rgb& s : series)
                                if (near(shown(*crossed, u, v, card), s)) ++series_beside_ink;
                }
            EXPECT_GT(inked_alone, 400u);
            EXPECT_NEAR(static_cast<double>(inked_crossed), static_cast<double>(inked_alone), inked_alone * 0.02);
            EXPECT_EQ(series_beside_ink, 0u);
            // The dark theme's halo is its own card, not the light one's white.
            if (dark)
                for (std::size_t i = 0; i < crossed->rgba.size(); i += 4)
                    ASSERT_FALSE(crossed->rgba[i + 3] > 0 && crossed->rgba[i] > 250 && crossed->rgba[i + 1] > 250 &&
                                 crossed->rgba[i + 2] > 250);
        }
}

}  // namespace
}  // namespace korvel::desktop
