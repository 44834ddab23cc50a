// The boxes the figure builder keeps its texts apart by, against the ink the
// rasteriser draws for them: every glyph's ink inside its text's box (round
// digits' overshoot, accents, glyphs no carried face holds drawn as code
// boxes), or the 2 px between two texts would not hold on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compute/figure_rasterizer.h"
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

// The box of the pixels the text inks, in the document's units; nothing for
// no ink.
std::optional<Box> inked(const std::string& element) {
    const std::string svg =
        std::string(
            R"(<svg class="kop" viewBox="0 0 520 340" xmlns="http://www.w3.org/2000/svg" )"
            R"(font-family="system-ui, sans-serif" font-size="12" width="520" height="340"><style>)") +
        std::string(ko::figures::FIGURE_STYLESHEET) + "</style>" + element + "</svg>";
    const auto pixels = rasterize_figure(svg, false, SCALE);
    if (!pixels) return std::nullopt;
    std::uint32_t left = pixels->width, top = pixels->height, right = 0, bottom = 0;
    bool any = false;
    for (std::uint32_t y = 0; y < pixels->height; ++y)
        for (std::uint32_t x = 0; x < pixels->width; ++x)
            if (pixels->rgba[(static_cast<std::size_t>(y) * pixels->width + x) * 4 + 3] > 0) {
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

}  // namespace
}  // namespace korvel::desktop
