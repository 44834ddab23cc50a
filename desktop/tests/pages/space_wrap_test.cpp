// Wrapping at spaces, on the toolkit's own font in a headless context.
#include "pages/space_wrap.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <random>
#include <string>

#include "headless_column.h"
#include "pages/page_widgets.h"
#include "pages/top_bar.h"

namespace korvel::desktop {
namespace {

// Tests share the toolkit's current font and its own idea of where a line ends, against which the
// wrapping under test is compared. GetFont needs a live ImGui context, so font() is to be called
// from inside a test body.
class SpaceWrap : public testing::HeadlessColumn {
  protected:
    static const ImFont& font() { return *ImGui::GetFont(); }
    // Asks the toolkit where it would end the first line at this width and copies the text before
    // that point. The character at the cut is left out, so a line ended at a space comes back
    // without the space.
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
    // The toolkit accepts a break after punctuation, so it splits 9.857 behind its decimal point.
    // The expected text has a newline in place of the space before the number, which then moves
    // down whole.
    const Case cases[] = {
        {"runs from 2.143 to 9.857", 150.0F, "runs from 2.143 to 9.", "runs from 2.143 to\n9.857"},
        {"(4 entries: 127.7, 128.1)", 115.0F, "(4 entries: 127.", "(4 entries:\n127.7, 128.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Proves first that the toolkit alone would split the number at this width. With another
        // font or width the line might end elsewhere, and the check below could then pass without
        // testing anything.
        ASSERT_EQ(toolkit_first_line(c.text, c.width), c.toolkit_line) << "the fixture shows the fault";
        EXPECT_EQ(break_at_spaces(c.text, c.width, font(), 13.0F), c.shown);
    }
}

TEST_F(SpaceWrap, WhatTheToolkitWrapsAtSpacesIsLeftAsItIs) {
    // Each text must come back unchanged: existing newlines, runs of blanks and the empty text
    // included. The last one starts with a word no break at a space can help.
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
    // The narrowest width still holds the longest word, so a cut inside a word is never forced by
    // lack of room.
    for (float width : {80.0F, 90.0F, 130.0F, 200.0F}) {  // the longest word: 77 pixels
        SCOPED_TRACE(width);
        const std::string shown = break_at_spaces(text, width, font(), 13.0F);
        // The input has no newline, so turning the newlines back into spaces must give it again.
        // That shows each break replaced one space and no character was lost or added.
        std::string rejoined = shown;
        for (char& c : rejoined)
            if (c == '\n') c = ' ';
        EXPECT_EQ(rejoined, text);
        // The toolkit's own wrapping of what is shown, line by line.
        const char* s = shown.c_str();
        const char* const end = s + shown.size();
        int lines = 0;
        // The cap of 100 ends the loop should the toolkit return a cut that does not advance.
        while (s < end && lines < 100) {
            const char* line_end = std::find(s, end, '\n');
            // Wraps only as far as the next newline, since an inserted newline ends the line
            // whatever room is left.
            const char* cut = font().CalcWordWrapPositionA(1.0F, s, line_end, width);
            EXPECT_TRUE(cut == line_end || *cut == ' ') << "cut inside a word: " << std::string(s, line_end);
            EXPECT_LE(ImGui::CalcTextSize(s, cut).x, width);
            // Continues as drawing would: blanks at the cut are skipped, then at most one newline,
            // so that an empty line would still count as a line.
            s = cut;
            while (s < end && *s == ' ') ++s;
            if (s < end && *s == '\n') ++s;
            lines += 1;
        }
        EXPECT_GT(lines, 1);
    }
}

// Here the cut may fall inside a word, as in "order q…", unlike the hint's shortening further
// down. A name that fits comes back without an ellipsis.
TEST_F(SpaceWrap, ATreeEntryTooLongEndsWithAnEllipsis) {
    EXPECT_EQ(fitted_with_ellipsis("EOQ", 100.0F), "EOQ");
    const std::string name = "Newsvendor order quantity (normal demand)";
    const std::string shown = fitted_with_ellipsis(name, 135.0F);
    EXPECT_LE(ImGui::CalcTextSize(shown.c_str()).x, 135.0F);
    EXPECT_EQ(shown, "Newsvendor order q\u2026");
    EXPECT_EQ(fitted_with_ellipsis(name, 84.0F), "Newsvendor\u2026") << "no blank before the ellipsis";
}

// A value drawn beside its "name = " label: where one of its pieces would be
// cut beside the label but not on a line of its own, the value starts on the
// next line, whole; where every piece fits beside, it stays there as before.
TEST_F(SpaceWrap, AValueBesideItsLabelIsNeverBrokenInsideAPiece) {
    // The fixed seed repeats the same sequence on each run, so a failing trial can be reproduced.
    std::mt19937 random(7);
    const float line_start = ImGui::GetCursorScreenPos().x;
    int moved = 0;
    int beside = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::string label = std::string(1 + random() % 30, 'n') + " = ";
        std::string value;
        const int pieces = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < pieces; ++p) {
            // Builds pieces such as "512.48, 7.3", where the only spaces are those after the
            // commas.
            value += (p == 0 ? "" : ", ") + std::to_string(random() % 100000) + "." +
                     std::to_string(random() % 100000);
        }
        const float wrap = 120.0F + static_cast<float>(random() % 300);
        SCOPED_TRACE(label + value + " at " + std::to_string(wrap));
        ImGui::PushTextWrapPos(wrap);
        ImGui::TextUnformatted(label.c_str());
        // Zero spacing puts the cursor exactly at the label's right edge, where the value has to
        // begin if it stays.
        ImGui::SameLine(0.0F, 0.0F);
        const float label_end = ImGui::GetCursorScreenPos().x;
        const float label_top = ImGui::GetCursorScreenPos().y;
        text_whole_at_spaces(value);
        ImGui::PopTextWrapPos();
        // The item rectangle is that of the last item drawn, so it must be read before anything
        // else is submitted.
        const ImVec2 at = ImGui::GetItemRectMin();
        // The same value is judged for the room right of the label and for a full line. The wrap
        // position is relative to the window and the cursor to the screen, so the subtraction
        // counts on both having the same origin.
        const bool fits_beside = !cuts_a_word(value, wrap - label_end, font(), 13.0F);
        const bool fits_alone = !cuts_a_word(value, wrap - line_start, font(), 13.0F);
        // A value that would be cut even on its own line gains nothing by moving, so it is
        // expected beside the label too.
        if (fits_beside || !fits_alone) {
            EXPECT_EQ(at.x, label_end);
            EXPECT_EQ(at.y, label_top);
            beside += 1;
        } else {
            EXPECT_EQ(at.x, line_start);
            EXPECT_GT(at.y, label_top);
            moved += 1;
        }
        // Returns to the top, or 300 trials would run ever further down the window.
        ImGui::SetCursorPosY(0.0F);
    }
    EXPECT_GT(moved, 20) << "the cases show the fault";
    EXPECT_GT(beside, 20);
}

// The question box's hint, at any width of the box: whole, or a start of it
// that ends before a space, with "…", the longest that fits.
TEST_F(SpaceWrap, TheHintEndsAtASpace) {
    const std::string hint = QUESTION_HINT;
    const std::string ellipsis = "\u2026";
    for (float width = 40.0F; width < 800.0F; width += 7.0F) {
        SCOPED_TRACE(width);
        const std::string shown = fitted_at_a_space(hint, width);
        if (shown == hint) {
            EXPECT_LE(ImGui::CalcTextSize(hint.c_str()).x, width);
            continue;
        }
        EXPECT_LE(ImGui::CalcTextSize(shown.c_str()).x, width);
        ASSERT_TRUE(shown.ends_with(ellipsis));
        const std::string start = shown.substr(0, shown.size() - ellipsis.size());
        // Where not even one word fits, the ellipsis stands alone and there is no start to check.
        if (start.empty()) continue;
        ASSERT_TRUE(hint.starts_with(start));
        EXPECT_EQ(hint[start.size()], ' ') << shown;
        // Searching from one past the space finds the end of the next word. For a start "How" in
        // "How much is", the search begins at 4 and finds 8, so "How much…" must be too wide.
        const std::size_t next_space = hint.find(' ', start.size() + 1);
        if (next_space != std::string::npos) {
            const std::string longer = hint.substr(0, next_space) + ellipsis;
            EXPECT_GT(ImGui::CalcTextSize(longer.c_str()).x, width) << "a longer start fits";
        }
    }
}

}  // namespace
}  // namespace korvel::desktop
