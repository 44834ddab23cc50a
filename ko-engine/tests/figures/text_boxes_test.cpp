#include "figures/text_boxes.h"

#include <gtest/gtest.h>

namespace ko::figures {
namespace {

TEST(TextBox, StandsOnItsBaselineFromItsAnchor) {
    // "88" in 14 px monospace: 2 x 8.428 wide, its round digits' ink 1520
    // units of 2048 above the baseline and 29 below.
    const Box start = text_box("88", TextFace::monospace, 14.0, 100.0, 50.0, TextAnchor::start);
    EXPECT_DOUBLE_EQ(start.left, 100.0);
    EXPECT_NEAR(start.right, 116.856, 1e-9);
    EXPECT_NEAR(start.top, 50.0 - 1520.0 / 2048.0 * 14.0, 1e-9);
    EXPECT_NEAR(start.bottom, 50.0 + 29.0 / 2048.0 * 14.0, 1e-9);
    const Box middle = text_box("88", TextFace::monospace, 14.0, 100.0, 50.0, TextAnchor::middle);
    EXPECT_NEAR(middle.left, 100.0 - 8.428, 1e-9);
    const Box end = text_box("(g)", TextFace::monospace, 10.0, 100.0, 50.0, TextAnchor::end);
    EXPECT_DOUBLE_EQ(end.right, 100.0);
    EXPECT_DOUBLE_EQ(end.bottom, 52.4);  // descenders reach 0.24 em below
}

TEST(TextBox, HoldsTheInkOfEveryGlyph) {
    struct Case {
        std::string text;
        TextFace face;
        double size;
        double above;  // how far the ink reaches above the baseline, in em
        double below;  // and below it
    };
    const Case cases[] = {
        // Round digits overshoot the flat ones' height and the baseline.
        {"0.0007349", TextFace::sans, 13.0, 1520.0 / 2048.0, 29.0 / 2048.0},
        {"1168", TextFace::sans_bold, 13.0, 1520.0 / 2048.0, 29.0 / 2048.0},
        {"147", TextFace::monospace, 15.0, 0.73, 0.0},
        // A capital's accent and a lower-case ascender reach higher still.
        {"\u00c9cart", TextFace::sans_bold, 15.0, 1899.0 / 2048.0, 0.0},
        {"hold", TextFace::sans, 13.0, 1556.0 / 2048.0, 29.0 / 2048.0},
        // A glyph no carried face holds is drawn as a box of its code.
        {"\u4ea7\u91cf", TextFace::monospace, 15.0, 0.78, 0.66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Box box = text_box(c.text, c.face, c.size, 100.0, 50.0, TextAnchor::start);
        EXPECT_LE(box.top, 50.0 - c.above * c.size + 1e-9);
        EXPECT_GE(box.bottom, 50.0 + c.below * c.size - 1e-9);
    }
    // Missing glyphs are drawn wider than a monospace cell: two of them, 0.69 em each.
    EXPECT_GE(text_width("\u4ea7\u91cf", TextFace::monospace, 15.0), 2 * 0.69 * 15.0);
    EXPECT_GE(text_width("\U00020000", TextFace::monospace, 15.0), 0.96 * 15.0);
    // A glyph a face holds keeps its width: the monospace cell, never less
    // than the widest ASCII glyph beyond ASCII in the sans faces.
    EXPECT_DOUBLE_EQ(text_width("\u2248", TextFace::monospace, 10.0), 6.02);
    EXPECT_DOUBLE_EQ(text_width("\u2248", TextFace::sans, 10.0),
                     text_width("@", TextFace::sans, 10.0));
    // A glyph hanging before its pen ("j") widens the box to the left.
    EXPECT_LT(text_box("j", TextFace::sans_bold, 13.0, 100.0, 50.0, TextAnchor::start).left, 100.0);
}

TEST(DrawnBoxes, MeasuresEveryTextAndSwatchByItsClass) {
    const std::string body =
        "<rect class=\"kop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
        "<rect class=\"kop-b2\" x=\"400.0\" y=\"28\" width=\"12\" height=\"10\"/>"
        "<text class=\"kop-lt\" x=\"416.0\" y=\"37\">a&amp;b</text>"
        "<text class=\"kop-l\" transform=\"translate(16,161.0) rotate(-90)\" "
        "text-anchor=\"middle\">Cost</text>";
    const std::vector<Box> boxes = drawn_boxes(body);
    ASSERT_EQ(boxes.size(), 3u);  // the frame is no swatch
    EXPECT_DOUBLE_EQ(boxes[0].left, 400.0);
    EXPECT_DOUBLE_EQ(boxes[0].bottom, 38.0);
    EXPECT_NEAR(boxes[1].right - boxes[1].left, text_width("a&b", TextFace::sans, 13.0), 1e-9);
    // The upright title runs up the page, centred on 161.
    const double width = text_width("Cost", TextFace::sans_bold, 15.0);
    EXPECT_NEAR(boxes[2].top, 161.0 - width / 2.0, 1e-9);
    EXPECT_NEAR(boxes[2].bottom, 161.0 + width / 2.0, 1e-9);
    EXPECT_NEAR(boxes[2].left, 16.0 - 1520.0 / 2048.0 * 15.0, 1e-9);  // the round C's ink
}

TEST(ClearOf, KeepsInsideTheViewBoxAndTwoApart) {
    const std::vector<Box> others{{100.0, 100.0, 150.0, 110.0}};
    EXPECT_TRUE(clear_of({152.0, 100.0, 160.0, 110.0}, others));
    EXPECT_FALSE(clear_of({151.0, 100.0, 160.0, 110.0}, others));
    EXPECT_FALSE(clear_of({510.0, 100.0, 521.0, 110.0}, {}));
    EXPECT_FALSE(clear_of({10.0, -1.0, 20.0, 5.0}, {}));
}

TEST(FitBetweenWords, CutsOnlyWhereAWordEnds) {
    struct Case {
        std::string name;
        double characters;  // the room, in monospace characters
        std::optional<std::string> fitted;
    };
    const Case cases[] = {
        {"probability_accept", 18, "probability_accept"},
        {"probability_accept", 17, "probability..."},
        {"probability_accept", 13, std::nullopt},
        {"expected holding cost", 20, "expected holding..."},
        {"expected__holding_cost", 14, "expected..."},
        {"averylongsingleword", 10, std::nullopt},
    };
    for (const Case& c : cases) {
        const double width = 0.602 * 14.0 * c.characters + 1e-9;
        EXPECT_EQ(fit_between_words(c.name, TextFace::monospace, 14.0, width), c.fitted) << c.name;
    }
}

}  // namespace
}  // namespace ko::figures
