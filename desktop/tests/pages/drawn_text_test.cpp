// Texts as a font draws them, on the toolkit's own font in a headless context:
// it has printable ASCII and Latin-1 only, and a question mark as its fallback.
#include "pages/drawn_text.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <random>
#include <string>

#include "headless_column.h"
#include "unicode/utf8.h"

namespace korvel::desktop {
namespace {

using DrawnText = testing::HeadlessColumn;

TEST_F(DrawnText, ACharacterTheFontLacksIsItsCodePoint) {
    const struct {
        const char* text;
        const char* drawn;
    } cases[] = {
        {"demand = 1200, caf\u00e9\n\tlead time 2", "demand = 1200, caf\u00e9\n\tlead time 2"},
        {"'\u0661\u0662' is not read as a number", "'U+0661 U+0662' is not read as a number"},
        {"\u0966 and \u0967", "U+0966 and U+0967"},
        {"x\U0001F600y", "xU+1F600y"},
        {"cut \xE2\x82 short", "cut U+FFFD short"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(drawn_text(c.text, *ImGui::GetFont()), c.drawn);
    }
}

// Whatever the text, the toolkit draws no fallback glyph for it, and a text
// drawn already stays as it is.
TEST_F(DrawnText, NothingIsLeftForTheFallbackGlyph) {
    const ImFont& font = *ImGui::GetFont();
    std::mt19937 random(20261214);
    const char32_t pool[] = {U'a', U'7', U' ', U'\n', U'?', U'\u00e9', U'\u00ff', U'\u0100', U'\u0660',
                             U'\u0966', U'\u2264', U'\uFFFD', U'\U0001F600', U'\U00010000'};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) ko::unicode::append_utf8(text, pool[pick(random)]);
        const std::string drawn = drawn_text(text, font);
        SCOPED_TRACE(text);
        for (char32_t c : ko::unicode::code_points(drawn))
            EXPECT_TRUE(c == U'\n' || font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr);
        EXPECT_EQ(drawn_text(drawn, font), drawn);
        bool all_drawable = true;
        for (char32_t c : ko::unicode::code_points(text))
            all_drawable = all_drawable &&
                           (c == U'\n' || (c <= 0xFFFF && font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr));
        if (all_drawable) EXPECT_EQ(drawn, text);
    }
}

}  // namespace
}  // namespace korvel::desktop
