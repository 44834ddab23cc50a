// The dispatch by kind and the spacing of rows, with fixed fake metrics so
// every position is exact in em (each character half an em wide).
#include "math/math_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/reader.h"
#include "math/fake_math_fonts.h"

namespace korvel::desktop {
namespace {

// The two colours differ in every channel, so a mix-up fails TextKinds, where just the "t" row
// expects PROSE.
constexpr MathColor INK{1, 2, 3, 255};
constexpr MathColor PROSE{4, 5, 6, 200};
// The fields are the size, the base size and the display flag. Gaps shrink when the size is below
// the base and the flag is false; two rows of the spacing table meet one of these conditions
// without the other and expect full gaps.
constexpr MathStyle DISPLAY{21.0F, 21.0F, true};
constexpr MathStyle SCRIPT{14.91F, 21.0F, false};  // 0.71 of the base, reduced

// The left edges of the box's texts, in em.
std::vector<float> text_positions_em(const MathBox& box, float size) {
    // Dividing by the size lets one table of em positions serve both 21 and 14.91. std::get throws
    // std::bad_variant_access on a rule or ring, so this suits rows made of plain texts and
    // spaces.
    std::vector<float> xs;
    for (const MathShape& shape : box.shapes) {
        xs.push_back(std::get<MathShape::Text>(shape.shape).pos.x / size);
    }
    return xs;
}

// Positions add up from half-em characters and gaps. For a − b in display style, "a" ends at 0.5,
// a gap of 0.22 puts the sign at 0.72, it ends at 1.22, and another 0.22 puts "b" at 1.44, for a
// width of 1.94. After "=" the sign is unary and takes no gaps: 0.28 + 0.5 + 0.28 = 1.06 for the
// sign, then 1.56 for "b".
TEST(LayoutRow, OperatorWordAndPunctuationSpacing) {
    const struct {
        const char* row;
        MathStyle style;
        // One entry for each text drawn. A space draws nothing and has no entry, so the row that
        // starts with a space of 1.0 lists two positions, the first at 1.0.
        std::vector<float> xs_em;
        float width_em;
    } rows[] = {
        // binary minus after an identifier: 0.22 em each side
        {R"j(["g",[["i","a"],["o","−"],["i","b"]]])j", DISPLAY, {0, 0.72F, 1.44F}, 1.94F},
        // unary minus: first, after "(", "=", "," or a space
        {R"j(["g",[["o","−"],["i","b"]]])j", DISPLAY, {0, 0.5F}, 1.0F},
        {R"j(["g",[["r","("],["o","−"],["i","b"]]])j", DISPLAY, {0, 0.5F, 1.0F}, 1.5F},
        {R"j(["g",[["o","="],["o","−"],["i","b"]]])j", DISPLAY, {0.28F, 1.06F, 1.56F}, 2.06F},
        {R"j(["g",[["p",","],["o","−"],["i","b"]]])j", DISPLAY, {0, 0.67F, 1.17F}, 1.67F},
        {R"j(["g",[["s",1.0],["o","−"],["i","b"]]])j", DISPLAY, {1.0F, 1.5F}, 2.0F},
        // after an upright text the sign is binary
        {R"j(["g",[["r","ln"],["o","+"]]])j", DISPLAY, {0, 1.22F}, 1.94F},
        // relations and multi-character operators: 0.28 em everywhere
        {R"j(["g",[["o","="],["i","x"]]])j", DISPLAY, {0.28F, 1.06F}, 1.56F},
        {R"j(["g",[["i","a"],["o","="],["i","b"]]])j", DISPLAY, {0, 0.78F, 1.56F}, 2.06F},
        {R"j(["g",[["i","a"],["o","≤"],["i","b"]]])j", DISPLAY, {0, 0.78F, 1.56F}, 2.06F},
        {R"j(["g",[["i","a"],["o","+-"],["i","b"]]])j", DISPLAY, {0, 0.78F, 2.06F}, 2.56F},
        // a reduced script size: 0.6 of the gaps, 0.132 and 0.168 em
        {R"j(["g",[["i","a"],["o","−"],["i","b"]]])j", SCRIPT, {0, 0.632F, 1.264F}, 1.764F},
        {R"j(["g",[["i","a"],["o","="],["i","b"]]])j", SCRIPT, {0, 0.668F, 1.336F}, 1.836F},
        // reduced size in display style, or full size out of it: full gaps
        {R"j(["g",[["i","a"],["o","−"],["i","b"]]])j", MathStyle{14.91F, 21.0F, true},
         {0, 0.72F, 1.44F}, 1.94F},
        {R"j(["g",[["i","a"],["o","−"],["i","b"]]])j", MathStyle{21.0F, 21.0F, false},
         {0, 0.72F, 1.44F}, 1.94F},
        // words: 0.2 em after "ln" before an identifier, before it after ")"
        {R"j(["g",[["r","ln"],["i","x"]]])j", DISPLAY, {0, 1.2F}, 1.7F},
        {R"j(["g",[["r",")"],["r","ln"]]])j", DISPLAY, {0, 0.7F}, 1.7F},
        {R"j(["g",[["r",")"],["r","ln"],["i","x"]]])j", DISPLAY, {0, 0.7F, 1.9F}, 2.4F},
        {R"j(["g",[["i","a"],["o","+"],["r","ln"]]])j", DISPLAY, {0, 0.72F, 1.44F}, 2.44F},
        {R"j(["g",[["g",[["i","a"]]],["r","ln"]]])j", DISPLAY, {0, 0.7F}, 1.7F},
        {R"j(["g",[["r","ln"]]])j", DISPLAY, {0}, 1.0F},
        {R"j(["g",[["r","λμ"],["i","x"]]])j", DISPLAY, {0, 1.2F}, 1.7F},
        // not words: one letter, or not all letters
        {R"j(["g",[["r","d"],["i","x"]]])j", DISPLAY, {0, 0.5F}, 1.0F},
        {R"j(["g",[["r","x2"],["i","y"]]])j", DISPLAY, {0, 1.0F}, 1.5F},
        {R"j(["g",[["i","a"],["r","ln"]]])j", DISPLAY, {0, 0.7F}, 1.7F},
        // a comma is followed by 0.17 em, unreduced at script size
        {R"j(["g",[["i","a"],["p",","],["i","b"]]])j", DISPLAY, {0, 0.5F, 1.17F}, 1.67F},
        {R"j(["g",[["i","a"],["p",","],["i","b"]]])j", SCRIPT, {0, 0.5F, 1.17F}, 1.67F},
        // elements that are not nodes are skipped and leave the class alone
        {R"j(["g",[["o","="],5,[],["o","−"],["i","b"]]])j", DISPLAY, {0.28F, 1.06F, 1.56F}, 2.06F},
        {R"j(["g",[["i","a"],[1],"x",["o","−"],["i","b"]]])j", DISPLAY, {0, 0.72F, 1.44F}, 1.94F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // The same row text recurs under several styles, so the JSON alone would not tell which
        // case failed.
        SCOPED_TRACE(row.style.size);
        const MathBox box = lay_out(row.row, row.style, INK, PROSE);
        const std::vector<float> xs = text_positions_em(box, row.style.size);
        // This has to be fatal, since the loop below indexes the expected positions by the actual
        // count. A mismatch ends the test, and the later rows do not run.
        ASSERT_EQ(xs.size(), row.xs_em.size());
        // The sums are made in float at the real size and then divided back, so they are compared
        // with a tolerance in em, not exactly.
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], row.xs_em[i], 1e-5) << i;
        EXPECT_NEAR(box.width / row.style.size, row.width_em, 1e-5);
        EXPECT_FALSE(box.single_letter);
    }
}

// The extremes come from different items: "7" gives the height, 0.74 em or 15.54, and "y" the
// depth, 0.22 em or 4.62. Taking both from one item, or adding them up along the row, would fail.
TEST(LayoutRow, ExtentsAreTheLargestItems) {
    const MathBox box = lay_out(R"j(["g",[["i","y"],["n","7"],["o","="]]])j", DISPLAY, INK, PROSE);
    EXPECT_FLOAT_EQ(box.height, 0.74F * 21.0F);
    EXPECT_FLOAT_EQ(box.depth, 0.22F * 21.0F);
    for (const MathShape& shape : box.shapes) {
        // Items of different heights still share one baseline, so their top edges lie at the same
        // y.
        EXPECT_FLOAT_EQ(std::get<MathShape::Text>(shape.shape).pos.y, -FAKE_BASELINE_EM * 21.0F);
    }
}

// Layout does not rely on validated input. Unknown kinds, values that are not nodes and a "g"
// without a list give a box with no shapes and zero extents. The empty row and the zero space are
// well formed and end up the same.
TEST(LayoutMath, EmptyBoxes) {
    for (const char* text : {R"j(["g",[]])j", R"j(["g",[5,[]]])j", R"j(["g","x"])j", R"j(["zz",1])j",
                             R"j(5)j", R"j([])j", R"j([1,2])j", R"j(null)j", R"j(["s",0])j"}) {
        SCOPED_TRACE(text);
        const MathBox box = lay_out(text, DISPLAY, INK, PROSE);
        EXPECT_TRUE(box.shapes.empty());
        EXPECT_EQ(box.width, 0.0F);
        EXPECT_EQ(box.height, 0.0F);
        EXPECT_EQ(box.depth, 0.0F);
        EXPECT_FALSE(box.single_letter);
    }
}

// The kind picks the family, size and colour. "t" is the odd one out, with the prose family, the
// second colour and 0.94 of the size, which is 19.74 here. The single-letter mark needs both the
// kind "i" and a text of exactly one character, counted in characters and not bytes; "r" with "x"
// does not get it.
TEST(LayoutMath, TextKinds) {
    const struct {
        const char* node;
        const char* family;
        float size;
        MathColor color;
        bool single_letter;
    } rows[] = {
        {R"j(["i","x"])j", "math-it", 21.0F, INK, true},
        {R"j(["i","λ"])j", "math-it", 21.0F, INK, true},  // one letter in two bytes
        {R"j(["i","xy"])j", "math-it", 21.0F, INK, false},
        {R"j(["i","service"])j", "math-it", 21.0F, INK, false},
        {R"j(["i",""])j", "math-it", 21.0F, INK, false},
        {R"j(["r","x"])j", "math", 21.0F, INK, false},
        {R"j(["n","2"])j", "math", 21.0F, INK, false},
        {R"j(["o","="])j", "math", 21.0F, INK, false},
        {R"j(["p",","])j", "math", 21.0F, INK, false},
        {R"j(["k","x"])j", "math-bf", 21.0F, INK, false},
        {R"j(["t","if"])j", "prose", 0.94F * 21.0F, PROSE, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const MathBox box = lay_out(row.node, DISPLAY, INK, PROSE);
        // Even the empty text must yield one shape, and the check guards the index below.
        ASSERT_EQ(box.shapes.size(), 1U);
        const MathGalley& galley = *std::get<MathShape::Text>(box.shapes[0].shape).galley;
        EXPECT_EQ(galley.family, row.family);
        EXPECT_FLOAT_EQ(galley.size, row.size);
        EXPECT_EQ(galley.color, row.color);
        EXPECT_EQ(box.single_letter, row.single_letter);
    }
}

// A wrong argument under a known text kind is treated as an empty text, not as an empty box. One
// shape remains, and the height is the 0.54 em minimum, 11.34 here, where EmptyBoxes expects zero.
TEST(LayoutMath, TextArgumentThatIsNotATextIsEmpty) {
    const MathBox box = lay_out(R"j(["n",5])j", DISPLAY, INK, PROSE);
    ASSERT_EQ(box.shapes.size(), 1U);
    EXPECT_EQ(std::get<MathShape::Text>(box.shapes[0].shape).galley->text, "");
    EXPECT_EQ(box.width, 0.0F);
    EXPECT_FLOAT_EQ(box.height, 0.54F * 21.0F);
}

// A space moves what follows without drawing: 0.17 em is 3.57 wide at size 21. A negative width is
// kept and pulls the next item left. A number too large for a double, or a string, counts as zero,
// so no infinity gets into later positions.
TEST(LayoutMath, SpaceWidthInEm) {
    const struct {
        const char* node;
        float width_em;
    } rows[] = {{R"j(["s",1.0])j", 1.0F}, {R"j(["s",0.25])j", 0.25F}, {R"j(["s",0.17])j", 0.17F},
                {R"j(["s",-0.5])j", -0.5F}, {R"j(["s",1e999])j", 0.0F}, {R"j(["s","1"])j", 0.0F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const MathBox box = lay_out(row.node, DISPLAY, INK, PROSE);
        EXPECT_TRUE(box.shapes.empty());
        EXPECT_FLOAT_EQ(box.width, row.width_em * 21.0F);
        EXPECT_EQ(box.height, 0.0F);
    }
}

}  // namespace
}  // namespace korvel::desktop
