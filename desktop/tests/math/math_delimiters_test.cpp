// Delimited bodies, drawn delimiters and matrices, with fixed fake metrics
// (each character half an em wide) so every placement is exact in em of the
// 21-point formula.
#include "math/math_delimiters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/reader.h"
#include "math/fake_math_fonts.h"

namespace korvel::desktop {
namespace {

constexpr float EM = 21.0F;
constexpr MathStyle DISPLAY{EM, EM, true};
constexpr float TOL = 1e-4F;

// A text of the box: its left edge and baseline, in em.
struct Placed {
    std::string text;
    float x_em;
    float baseline_em;
};

std::vector<Placed> texts(const MathBox& box) {
    std::vector<Placed> out;
    for (const MathShape& shape : box.shapes) {
        if (const auto* text = std::get_if<MathShape::Text>(&shape.shape)) {
            const MathGalley& g = *text->galley;
            out.push_back(
                {g.text, text->pos.x / EM, (text->pos.y + FAKE_BASELINE_EM * g.size) / EM});
        }
    }
    return out;
}

std::vector<MathShape::Polyline> polylines(const MathBox& box) {
    std::vector<MathShape::Polyline> out;
    for (const MathShape& shape : box.shapes) {
        if (const auto* line = std::get_if<MathShape::Polyline>(&shape.shape)) out.push_back(*line);
    }
    return out;
}

void expect_texts(const MathBox& box, const std::vector<Placed>& want) {
    const std::vector<Placed> got = texts(box);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_NEAR(got[i].x_em, want[i].x_em, TOL);
        EXPECT_NEAR(got[i].baseline_em, want[i].baseline_em, TOL);
    }
}

void expect_extent(const MathBox& box, float width_em, float height_em, float depth_em) {
    EXPECT_NEAR(box.width / EM, width_em, TOL);
    EXPECT_NEAR(box.height / EM, height_em, TOL);
    EXPECT_NEAR(box.depth / EM, depth_em, TOL);
    EXPECT_FALSE(box.single_letter);
}

// A display fraction 1/2 reaches 1.2475 em up and 0.6475 em down: tall.
constexpr const char* DISPLAY_FRACTION = R"j(["f",["n","1"],["n","2"]])j";

TEST(LayoutDelimited, ShortBodiesKeepTheGlyphs) {
    const struct {
        std::string node;
        std::vector<Placed> texts;
        float width_em, height_em, depth_em;
    } rows[] = {
        // "x" is 0.56 em tall (0.54 + 0.02): text parentheses, gaps of 0.04 em
        {R"j(["d","(",")",["i","x"]])j",
         {{"(", 0, 0}, {"x", 0.54F, 0}, {")", 1.08F, 0}},
         1.58F,
         0.74F,
         0.22F},
        // "y" is 0.76 em (0.54 + 0.22), still short
        {R"j(["d","(",")",["i","y"]])j",
         {{"(", 0, 0}, {"y", 0.54F, 0}, {")", 1.08F, 0}},
         1.58F,
         0.74F,
         0.22F},
        // an empty open side is 0.05 em of space
        {R"j(["d","","|",["i","x"]])j", {{"x", 0.09F, 0}, {"|", 0.63F, 0}}, 1.13F, 0.74F, 0.22F},
        {R"j(["d","","",["i","x"]])j", {{"x", 0.09F, 0}}, 0.68F, 0.54F, 0.02F},
        // "/" is not drawn: around a tall body it stays its glyph at 1 em
        {std::string(R"j(["d","/","/",)j") + DISPLAY_FRACTION + "]",
         {{"/", 0, 0}, {"1", 0.72F, -0.5075F}, {"2", 0.72F, 0.6275F}, {"/", 1.44F, 0}},
         1.94F,
         1.2475F,
         0.6475F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const MathBox box = lay_out(row.node, DISPLAY);
        expect_texts(box, row.texts);
        EXPECT_TRUE(polylines(box).empty());
        expect_extent(box, row.width_em, row.height_em, row.depth_em);
    }
}

TEST(LayoutDelimited, TallBodiesGetDrawnDelimiters) {
    const MathBox box = lay_out(std::string(R"j(["d","(",")",)j") + DISPLAY_FRACTION + "]");
    // 0.08 em beyond the body: 1.2475 + 0.08 up, 0.6475 + 0.08 down; gaps of 0.1 em
    const std::vector<MathShape::Polyline> lines = polylines(box);
    ASSERT_EQ(lines.size(), 2U);
    for (const auto& line : lines) {
        ASSERT_EQ(line.points.size(), 17U);
        EXPECT_NEAR(line.points.front().y / EM, -1.3275F, TOL);
        EXPECT_NEAR(line.points.back().y / EM, 0.7275F, TOL);
        EXPECT_NEAR(line.stroke_width, 0.075F * EM, TOL);
    }
    EXPECT_NEAR(lines[0].points.front().x / EM, 0.7F * 0.45F, TOL);
    EXPECT_NEAR(lines[1].points.front().x / EM, 1.39F + 0.3F * 0.45F, TOL);
    expect_texts(box, {{"1", 0.67F, -0.5075F}, {"2", 0.67F, 0.6275F}});
    expect_extent(box, 1.84F, 1.3275F, 0.7275F);
}

TEST(LayoutDelimited, ASmallBodyStillReachesAGlyphsHeight) {
    // A tall but thin body: up never below 0.74 + 0.08, down never below 0.22 + 0.08.
    const FakeMathFonts fonts;
    MathBox body;
    body.width = 10;
    body.height = 0.1F * EM;
    body.depth = 1.2F * EM;
    const MathBox box = layout_delimited(fonts, {}, "[", "]", EM, body);
    expect_extent(box, 0.45F + 0.1F + 10 / EM + 0.1F + 0.45F, 0.82F, 1.28F);
}

TEST(DrawDelimiter, PointsOfEachShape) {
    // up 1 em, down 0.5 em: top y = -1, bottom 0.5, middle -0.25; x in W = 0.45 em
    const struct {
        const char* text;
        std::vector<std::vector<MathPoint>> lines;  // x in W, y in em
    } rows[] = {
        {"[", {{{0.8F, -1}, {0.35F, -1}, {0.35F, 0.5F}, {0.8F, 0.5F}}}},
        {"]", {{{0.2F, -1}, {0.65F, -1}, {0.65F, 0.5F}, {0.2F, 0.5F}}}},
        // a serif only at the top
        {"⌈", {{{0.8F, -1}, {0.35F, -1}, {0.35F, 0.5F}}}},
        {"⌉", {{{0.2F, -1}, {0.65F, -1}, {0.65F, 0.5F}}}},
        // only at the bottom
        {"⌊", {{{0.35F, -1}, {0.35F, 0.5F}, {0.8F, 0.5F}}}},
        {"⌋", {{{0.65F, -1}, {0.65F, 0.5F}, {0.2F, 0.5F}}}},
        {"|", {{{0.5F, -1}, {0.5F, 0.5F}}}},
        {"‖", {{{0.35F, -1}, {0.35F, 0.5F}}, {{0.65F, -1}, {0.65F, 0.5F}}}},
        {"⟨", {{{0.8F, -1}, {0.25F, -0.25F}, {0.8F, 0.5F}}}},
        {"⟩", {{{0.2F, -1}, {0.75F, -0.25F}, {0.2F, 0.5F}}}},
    };
    const FakeMathFonts fonts;
    const float w = 0.45F * EM;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const MathBox box = draw_delimiter(fonts, {}, row.text, EM, 0.5F * EM, EM);
        expect_extent(box, 0.45F, 1, 0.5F);
        const std::vector<MathShape::Polyline> lines = polylines(box);
        ASSERT_EQ(lines.size(), row.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].points.size(), row.lines[i].size());
            EXPECT_NEAR(lines[i].stroke_width, 1.575F, TOL);
            for (std::size_t k = 0; k < lines[i].points.size(); ++k) {
                EXPECT_NEAR(lines[i].points[k].x, row.lines[i][k].x * w, TOL);
                EXPECT_NEAR(lines[i].points[k].y, row.lines[i][k].y * EM, TOL);
            }
        }
    }
}

TEST(DrawDelimiter, StrokeNeverThinnerThanOnePointThree) {
    const FakeMathFonts fonts;
    const MathBox box = draw_delimiter(fonts, {}, "|", 5, 5, 10);
    EXPECT_FLOAT_EQ(polylines(box).at(0).stroke_width, 1.3F);
}

TEST(DrawDelimiter, BracesCurlAtTheEndsAndPointInTheMiddle) {
    const FakeMathFonts fonts;
    const float w = 0.45F * EM;
    const struct {
        const char* text;
        float tip, ends, straight;  // x in W
    } rows[] = {{"{", 0.08F, 0.82F, 0.45F}, {"}", 0.92F, 0.18F, 0.55F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const MathBox box = draw_delimiter(fonts, {}, row.text, 1.3F * EM, 0.7F * EM, EM);
        const std::vector<MathShape::Polyline> lines = polylines(box);
        ASSERT_EQ(lines.size(), 1U);
        const std::vector<MathPoint>& points = lines[0].points;
        ASSERT_EQ(points.size(), 49U);
        EXPECT_NEAR(points[24].x / w, row.tip, TOL);
        EXPECT_NEAR(points[24].y / EM, -0.3F, TOL);
        EXPECT_NEAR(points.front().x / w, row.ends, TOL);
        EXPECT_NEAR(points.back().x / w, row.ends, TOL);
        EXPECT_NEAR(points.front().y / EM, -1.3F, TOL);
        EXPECT_NEAR(points.back().y / EM, 0.7F, TOL);
        // the straight parts between the curls
        EXPECT_NEAR(points[12].x / w, row.straight, TOL);
    }
}

TEST(DrawDelimiter, OtherTextsAreTheirGlyph) {
    const FakeMathFonts fonts;
    for (const char* text : {"/", "(("}) {
        SCOPED_TRACE(text);
        const MathBox box = draw_delimiter(fonts, {}, text, 3 * EM, 3 * EM, EM);
        EXPECT_TRUE(polylines(box).empty());
        ASSERT_EQ(texts(box).size(), 1U);
        EXPECT_EQ(texts(box)[0].text, text);
        EXPECT_NEAR(box.height / EM, 0.74F, TOL);  // its own extent, not the reach
    }
}

TEST(SampleCurve, ParenthesisPoints) {
    const std::vector<MathPoint> left = sample_curve(0, 16, -10, 6, 9, false);
    ASSERT_EQ(left.size(), 17U);
    EXPECT_NEAR(left[0].x, 6.3F, TOL);   // 0.7 W at the ends
    EXPECT_NEAR(left[8].x, 2.25F, TOL);  // 0.25 W at the middle
    EXPECT_NEAR(left[8].y, -2, TOL);
    EXPECT_NEAR(left[16].y, 6, TOL);
    const std::vector<MathPoint> right = sample_curve(4, 8, -10, 6, 9, true);
    ASSERT_EQ(right.size(), 5U);
    EXPECT_NEAR(right[4].x, 6.75F, TOL);  // 0.75 W
    EXPECT_NEAR(right[0].y, -6, TOL);
    EXPECT_TRUE(sample_curve(3, 2, 0, 1, 1, false).empty());
}

TEST(LayoutMatrix, ColumnsRowsAndDelimiters) {
    // Two centred columns 0.8 em apart (the second row is short), rows 0.28 em
    // apart: h = 0.74, d = 0.2, T = 2.16, the first row's top at -1.38.
    const MathBox box = lay_out(R"j(["m",[[["n","1"],["n","2"]],[["n","3"]]],"(",")"])j");
    expect_texts(box, {{"1", 0.63F, -0.64F}, {"2", 1.93F, -0.64F}, {"3", 0.63F, 0.58F}});
    const std::vector<MathShape::Polyline> lines = polylines(box);
    ASSERT_EQ(lines.size(), 2U);
    // drawn 0.06 em beyond the body, 0.18 em from it
    EXPECT_NEAR(lines[0].points.front().y / EM, -1.44F, TOL);
    EXPECT_NEAR(lines[0].points.back().y / EM, 0.84F, TOL);
    EXPECT_NEAR(lines[1].points.front().x / EM, 2.61F + 0.3F * 0.45F, TOL);
    expect_extent(box, 3.06F, 1.44F, 0.84F);
}

TEST(LayoutMatrix, Alignments) {
    // column widths 1.5, 1, 1.5, 1 em
    const std::string rows =
        R"j([[["n","1"],["n","22"],["n","3"],["n","44"]],[["n","111"],["n","2"],["n","333"],["n","4"]]])j";
    const struct {
        const char* alignment;
        std::vector<float> xs_em;  // row 1 then row 2
        float width_em;
    } cases[] = {
        // right, left, right, left; gaps 1, 0, 1
        {"\"rl\"", {1.0F, 2.5F, 4.5F, 6.0F, 0, 2.5F, 3.5F, 6.0F}, 7.0F},
        {"\"l\"", {0, 2.5F, 4.5F, 7.0F, 0, 2.5F, 4.5F, 7.0F}, 8.0F},
        {"\"c\"", {0.5F, 2.3F, 4.6F, 6.4F, 0, 2.55F, 4.1F, 6.65F}, 7.4F},
        // no alignment text, or one that is not a text: centred
        {"7", {0.5F, 2.3F, 4.6F, 6.4F, 0, 2.55F, 4.1F, 6.65F}, 7.4F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        const MathBox box = lay_out(R"j(["m",)j" + rows + R"j(,"","",)j" + c.alignment + "]");
        const std::vector<Placed> got = texts(box);
        ASSERT_EQ(got.size(), c.xs_em.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i].x_em, c.xs_em[i], TOL) << i;
        EXPECT_NEAR(box.width / EM, c.width_em, TOL);
        EXPECT_TRUE(polylines(box).empty());
    }
}

TEST(LayoutMatrix, EmptyAndOneSided) {
    // no rows: width 0, the axis above, nothing below
    expect_extent(lay_out(R"j(["m",[],"",""])j"), 0, 0.3F, 0);
    EXPECT_TRUE(lay_out(R"j(["m",[],"",""])j").shapes.empty());
    // an empty close text leaves the trailing gap
    const MathBox open_only = lay_out(R"j(["m",[[["n","1"]]],"[",""])j");
    EXPECT_EQ(polylines(open_only).size(), 1U);
    EXPECT_NEAR(open_only.width / EM, 0.45F + 0.18F + 0.5F + 0.18F, TOL);
    // an empty open text is no box at all
    const MathBox close_only = lay_out(R"j(["m",[[["n","1"]]],"","]"])j");
    expect_texts(close_only, {{"1", 0.18F, -0.03F}});
    // matrix delimiters are drawn however short the body
    const MathBox short_body = lay_out(R"j(["m",[[["n","1"]]],"|","|"])j");
    EXPECT_EQ(polylines(short_body).size(), 2U);
}

TEST(LayoutMatrix, CellsAtTheMatrixSizeOutOfDisplayStyle) {
    // a sum in a cell is the text-style 1.1 em glyph with its limit at the side
    const MathBox box = lay_out(R"j(["m",[[["L","∑",["n","1"],null]]],"",""])j");
    const std::vector<Placed> got = texts(box);
    ASSERT_EQ(got.size(), 2U);
    EXPECT_NEAR(got[1].x_em, 0.55F, TOL);
}

}  // namespace
}  // namespace korvel::desktop
