// Text runs: the estimated height and depth by character class, the baseline
// on y = 0, and the box of one place_box step.
#include "math/text_run.h"

#include <gtest/gtest.h>

#include "math/fake_math_fonts.h"

namespace ko::desktop {
namespace {

constexpr MathColor INK{10, 20, 30, 255};

// A run takes the largest height and depth among its characters. "Ay" gets 0.74 em from "A" and
// 0.22 em from "y", so 14.8 and 4.4 at size 20. The empty text keeps the minimum of 0.54 and 0.02.
// Brackets differ: "(" reaches below the baseline, "⌈" does not.
TEST(TextRun, HeightAndDepthByCharacterClass) {
    const struct {
        const char* text;
        float height_em;
        float depth_em;
    } rows[] = {
        {"ay", 0.54F, 0.22F}, {"Ay", 0.74F, 0.22F}, {"ab", 0.74F, 0.02F}, {"7", 0.74F, 0.02F},
        {"", 0.54F, 0.02F},   {"ace", 0.54F, 0.02F}, {"Φ", 0.74F, 0.02F}, {"É", 0.74F, 0.02F},
        {"λ", 0.54F, 0.02F},  {"μ", 0.54F, 0.22F},  {"∑", 0.74F, 0.02F}, {"∫", 0.74F, 0.22F},
        {"(", 0.74F, 0.22F},  {",", 0.54F, 0.22F},  {"⌈x⌉", 0.74F, 0.02F}, {"ℓ", 0.74F, 0.02F},
        {"ρ", 0.54F, 0.22F},  {"−", 0.54F, 0.02F},
    };
    const FakeMathFonts fonts;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const MathBox box = layout_text_run(fonts, row.text, "math", 20.0F, INK);
        EXPECT_FLOAT_EQ(box.height, row.height_em * 20.0F);
        EXPECT_FLOAT_EQ(box.depth, row.depth_em * 20.0F);
        // One character such as "7" does not set the mark here; the layout tests expect it on a
        // node of kind "i".
        EXPECT_FALSE(box.single_letter);
    }
}

TEST(TextRun, BaselineFallsOnZero) {
    const FakeMathFonts fonts;
    const struct {
        const char* text;
        float top_em;  // where the galley's top-left corner lies
        // Width counts characters, not bytes: "λx" is three bytes but two half-em characters, so
        // 1.0. The empty text still yields a shape, placed 0.93 em above the baseline.
        float width_em;
    } rows[] = {{"ab", -FAKE_BASELINE_EM, 1.0F}, {"", -0.93F, 0.0F}, {"λx", -FAKE_BASELINE_EM, 1.0F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const MathBox box = layout_text_run(fonts, row.text, "math-it", 10.0F, INK);
        ASSERT_EQ(box.shapes.size(), 1U);
        const auto& text = std::get<MathShape::Text>(box.shapes[0].shape);
        EXPECT_FLOAT_EQ(text.pos.x, 0.0F);
        EXPECT_FLOAT_EQ(text.pos.y, row.top_em * 10.0F);
        EXPECT_FLOAT_EQ(box.width, row.width_em * 10.0F);
        EXPECT_EQ(text.galley->family, "math-it");
        EXPECT_EQ(text.galley->color, INK);
    }
}

TEST(PlaceBox, ShiftsShapesRaisesExtentsKeepsWidth) {
    MathBox target;
    target.width = 7;
    target.height = 5;
    target.depth = 1;
    // Set beforehand so that a step that cleared the mark would be noticed.
    target.single_letter = true;
    MathBox source;
    source.height = 4;
    source.depth = 2;
    // A width this large would show at once if it leaked into the target; the caller has to
    // advance the width itself.
    source.width = 99;
    // One shape of each kind, because the shift touches different fields: both corners of a
    // rectangle, the points of a line, the centre of a ring.
    source.shapes.push_back({MathShape::Rect{{0, -1}, {2, 0}}});
    source.shapes.push_back({MathShape::Polyline{{{0, 0}, {1, 1}}, 0.5F}});
    source.shapes.push_back({MathShape::Ring{{1, 1}, 2, 0.5F}});

    place_box(target, std::move(source), 3, -3);  // 3 right, 3 up
    EXPECT_FLOAT_EQ(target.height, 7.0F);         // 4 + 3 beats 5
    EXPECT_FLOAT_EQ(target.depth, 1.0F);          // 2 - 3 does not beat 1
    EXPECT_FLOAT_EQ(target.width, 7.0F);
    EXPECT_TRUE(target.single_letter);
    ASSERT_EQ(target.shapes.size(), 3U);
    const auto& rect = std::get<MathShape::Rect>(target.shapes[0].shape);
    // Y grows downwards, so moving up by 3 takes the corner (0, -1) to (3, -4).
    EXPECT_EQ(rect.min, (MathPoint{3, -4}));
    EXPECT_EQ(rect.max, (MathPoint{5, -3}));
    const auto& line = std::get<MathShape::Polyline>(target.shapes[1].shape);
    EXPECT_EQ(line.points[1], (MathPoint{4, -2}));
    EXPECT_EQ(std::get<MathShape::Ring>(target.shapes[2].shape).center, (MathPoint{4, -2}));

    MathBox low;
    // Moving down adds to the depth: 0.5 + 2 = 2.5 now beats 1. The box has no shapes, so the
    // count stays at 3.
    low.depth = 0.5F;
    place_box(target, std::move(low), 0, 2);  // 2 down
    EXPECT_FLOAT_EQ(target.depth, 2.5F);
    EXPECT_EQ(target.shapes.size(), 3U);
}

}  // namespace
}  // namespace ko::desktop
