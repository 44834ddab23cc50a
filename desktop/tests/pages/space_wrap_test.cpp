// Wrapping at spaces, on the toolkit's own font in a headless context.
#include "pages/space_wrap.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "pages/page_widgets.h"

#include "headless_column.h"

namespace korvel::desktop {
namespace {

class SpaceWrap : public testing::HeadlessColumn {
  protected:
    static const ImFont& font() { return *ImGui::GetFont(); }
    static std::string toolkit_first_line(const std::string& text, float width) {
        const char* cut =
            font().CalcWordWrapPositionA(1.0F, text.c_str(), text.c_str() + text.size(), width);
        return std::string(text.c_str(), cut);
    }
};

TEST_F(SpaceWrap, ANumberNeverBreaks) {
    struct Case {
        const char* text;
        float width;
        const char* toolkit_line;  // where the toolkit alone would end the first line
        const char* shown;
    };
    const Case cases[] = {
        {"runs from 2.143 to 9.857", 150.0F, "runs from 2.143 to 9.", "runs from 2.143 to\n9.857"},
        {"(4 entries: 127.7, 128.1)", 115.0F, "(4 entries: 127.", "(4 entries:\n127.7, 128.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(toolkit_first_line(c.text, c.width), c.toolkit_line) << "the fixture shows the fault";
        EXPECT_EQ(break_at_spaces(c.text, c.width, font(), 13.0F), c.shown);
    }
}

TEST_F(SpaceWrap, WhatTheToolkitWrapsAtSpacesIsLeftAsItIs) {
    const char* texts[] = {
        "alpha beta gamma delta epsilon zeta eta theta",
        "short",
        "",
        "first paragraph, with words\nsecond paragraph wraps too\n",
        "ends with blanks   \n  and starts with them",
        "1234567890123456789012345 is wider than a line",  // cut where the toolkit cuts it
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(break_at_spaces(text, 70.0F, font(), 13.0F), text);
    }
}

TEST_F(SpaceWrap, TheToolkitThenEndsEveryLineAtASpaceAndTheWordsStayInOrder) {
    const std::string text = "Q* = 1234.5678, TC = 98765.4321; N = 3.75 orders per year, T = 0.2667 years";
    for (float width : {80.0F, 90.0F, 130.0F, 200.0F}) {  // the longest word: 77 pixels
        SCOPED_TRACE(width);
        const std::string shown = break_at_spaces(text, width, font(), 13.0F);
        std::string rejoined = shown;
        for (char& c : rejoined)
            if (c == '\n') c = ' ';
        EXPECT_EQ(rejoined, text);
        // The toolkit's own wrapping of what is shown, line by line.
        const char* s = shown.c_str();
        const char* const end = s + shown.size();
        int lines = 0;
        while (s < end && lines < 100) {
            const char* line_end = std::find(s, end, '\n');
            const char* cut = font().CalcWordWrapPositionA(1.0F, s, line_end, width);
            EXPECT_TRUE(cut == line_end || *cut == ' ') << "cut inside a word: " << std::string(s, line_end);
            EXPECT_LE(ImGui::CalcTextSize(s, cut).x, width);
            s = cut;
            while (s < end && *s == ' ') ++s;
            if (s < end && *s == '\n') ++s;
            lines += 1;
        }
        EXPECT_GT(lines, 1);
    }
}

TEST_F(SpaceWrap, ATreeEntryTooLongEndsWithAnEllipsis) {
    EXPECT_EQ(fitted_with_ellipsis("EOQ", 100.0F), "EOQ");
    const std::string name = "Newsvendor order quantity (normal demand)";
    const std::string shown = fitted_with_ellipsis(name, 135.0F);
    EXPECT_LE(ImGui::CalcTextSize(shown.c_str()).x, 135.0F);
    EXPECT_EQ(shown, "Newsvendor order q\u2026");
    EXPECT_EQ(fitted_with_ellipsis(name, 84.0F), "Newsvendor\u2026") << "no blank before the ellipsis";
}

}  // namespace
}  // namespace korvel::desktop
