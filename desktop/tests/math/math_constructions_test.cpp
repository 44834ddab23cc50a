// Scripts, fractions, radicals, big operators and accents, with fixed fake
// metrics (each character half an em wide) so every placement is exact in em
// of the 21-point formula.
#include "math/math_constructions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "json/reader.h"
#include "math/fake_math_fonts.h"

namespace korvel::desktop {
namespace {

constexpr float EM = 21.0F;
constexpr MathStyle DISPLAY{EM, EM, true};
constexpr MathStyle TEXT{EM, EM, false};
constexpr float TOL = 1e-4F;

// A text of the box: where its baseline starts and at what size, in em.
struct Placed {
    std::string text;
    float size_em;
    float x_em;
    float baseline_em;
};

std::vector<Placed> texts(const MathBox& box) {
    std::vector<Placed> out;
    for (const MathShape& shape : box.shapes) {
        if (const auto* text = std::get_if<MathShape::Text>(&shape.shape)) {
            const MathGalley& g = *text->galley;
            out.push_back({g.text, g.size / EM, text->pos.x / EM,
                           (text->pos.y + FAKE_BASELINE_EM * g.size) / EM});
        }
    }
    return out;
}

template <class Shape>
std::vector<Shape> shapes_of(const MathBox& box) {
    std::vector<Shape> out;
    for (const MathShape& shape : box.shapes) {
        if (const auto* s = std::get_if<Shape>(&shape.shape)) out.push_back(*s);
    }
    return out;
}

void expect_texts(const MathBox& box, const std::vector<Placed>& want) {
    const std::vector<Placed> got = texts(box);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_NEAR(got[i].size_em, want[i].size_em, TOL);
        EXPECT_NEAR(got[i].x_em, want[i].x_em, TOL);
        EXPECT_NEAR(got[i].baseline_em, want[i].baseline_em, TOL);
    }
}

TEST(ReducedStyle, ScriptSizesFloorAtHalfTheBase) {
    MathStyle style = DISPLAY;
    const float want[] = {14.91F, 10.5861F, 10.5F, 10.5F};
    for (float size : want) {
        style = reduced_style(style);
        EXPECT_NEAR(style.size, size, 1e-3);
        EXPECT_FLOAT_EQ(style.base_size, EM);
        EXPECT_FALSE(style.display_style);
    }
    EXPECT_FLOAT_EQ(reduced_style(MathStyle{10.0F, std::nanf(""), true}).size, 7.1F);
}

TEST(Scripts, PrimesKernsAndShifts) {
    const struct {
        const char* node;
        MathStyle style;
        std::vector<Placed> texts;
        float width_em;
    } rows[] = {
        // the prime 0.17 em after an italic letter, 0.06 em up, at 0.92 em;
        // the box ends at the prime
        {R"j(["^",["i","x"],["r","′"]])j", DISPLAY,
         {{"x", 1, 0, 0}, {"′", 0.92F, 0.67F, -0.06F}}, 1.13F},
        {R"j(["^",["r","x"],["r","″"]])j", DISPLAY,
         {{"x", 1, 0, 0}, {"″", 0.92F, 0.54F, -0.06F}}, 1.0F},
        // the subscript follows the prime at 0.02 em; 0.04 em closes the box
        {R"j(["^_",["i","a"],["g",[["i","i"]]],["r","′"]])j", DISPLAY,
         {{"a", 1, 0, 0}, {"′", 0.92F, 0.67F, -0.06F}, {"i", 0.71F, 1.15F, 0.18F}}, 1.545F},
        // the prime cleared the single letter: the 2 is kerned 0.02 em
        {R"j(["^",["i","f"],["g",[["r","″"],["n","2"]]]])j", DISPLAY,
         {{"f", 1, 0, 0}, {"″", 0.92F, 0.67F, -0.06F}, {"2", 0.71F, 1.15F, -0.44F}}, 1.545F},
        // a superscript starts 0.06 em after a single italic letter, else 0.02
        {R"j(["^",["i","x"],["n","2"]])j", DISPLAY, {{"x", 1, 0, 0}, {"2", 0.71F, 0.56F, -0.42F}},
         0.955F},
        {R"j(["^",["r","x"],["n","2"]])j", DISPLAY, {{"x", 1, 0, 0}, {"2", 0.71F, 0.52F, -0.42F}},
         0.915F},
        {R"j(["^",["i","xy"],["n","2"]])j", DISPLAY,
         {{"xy", 1, 0, 0}, {"2", 0.71F, 1.02F, -0.42F}}, 1.415F},
        // a plain subscript drops 0.18 em
        {R"j(["_",["i","x"],["n","1"]])j", DISPLAY, {{"x", 1, 0, 0}, {"1", 0.71F, 0.52F, 0.18F}},
         0.915F},
        // both scripts: down at least 0.25 em, then the gap of 0.12 em between them
        // u = 0.42; gap = (0.42 - 0.0142) - (0.5254 - 0.25) = 0.1304: no change
        {R"j(["^_",["i","x"],["n","1"],["n","2"]])j", DISPLAY,
         {{"x", 1, 0, 0}, {"2", 0.71F, 0.56F, -0.42F}, {"1", 0.71F, 0.52F, 0.25F}}, 0.955F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const MathBox box = lay_out(row.node, row.style);
        expect_texts(box, row.texts);
        EXPECT_NEAR(box.width / EM, row.width_em, TOL);
        EXPECT_FALSE(box.single_letter);
    }
}

TEST(Scripts, GapBetweenScriptsIsAtLeastATenth) {
    // A tall subscript under a deep superscript: the gap rule pushes it down.
    const MathBox box = lay_out(R"j(["^_",["i","x"],["g",[["n","Ag"]]],["i","y"]])j", DISPLAY);
    const std::vector<Placed> placed = texts(box);
    ASSERT_EQ(placed.size(), 3U);
    const float s = 0.71F;
    const float up_depth = 0.22F * s;
    const float down_height = 0.74F * s;
    const float u = 0.42F;
    const float d = std::max(0.25F, down_height - 0.55F);
    const float gap = (u - up_depth) - (down_height - d);
    ASSERT_LT(gap, 0.12F);
    EXPECT_NEAR(placed[1].baseline_em, -u, TOL);
    EXPECT_NEAR(placed[2].baseline_em, d + 0.12F - gap, TOL);
}

TEST(Scripts, OnABigOperatorBecomeItsLimits) {
    // The node's own limits 1 and 9 are dropped; k is the only limit.
    // Display: the sum at 1.45 em centred on the axis, k centred below.
    const MathBox display = lay_out(R"j(["_",["L","∑",["n","1"],["n","9"]],["i","k"]])j", DISPLAY);
    expect_texts(display, {{"∑", 1.45F, 0, 0.077F}, {"k", 0.71F, 0.185F, 1.0849F}});
    EXPECT_NEAR(display.width / EM, 0.825F, TOL);
    // Text style: 1.1 em, k at the side.
    const MathBox text = lay_out(R"j(["_",["L","∑",["n","1"],["n","9"]],["i","k"]])j", TEXT);
    expect_texts(text, {{"∑", 1.1F, 0, -0.014F}, {"k", 0.71F, 0.55F, 0.4237F}});
    EXPECT_NEAR(text.width / EM, 1.025F, TOL);
}

TEST(BigOperator, SymbolsAndLimits) {
    const struct {
        const char* node;
        MathStyle style;
        std::vector<Placed> texts;
        float width_em;
    } rows[] = {
        // integrals always take their limits at the side, the lower one pulled 0.18 em left
        {R"j(["L","∫",["n","0"],["i","T"]])j", DISPLAY,
         {{"∫", 1.75F, 0, 0.28625F}, {"T", 0.71F, 0.875F, -1.00545F}, {"0", 0.71F, 0.695F, 0.90395F}},
         1.35F},
        {R"j(["L","∫",["n","0"],["i","T"]])j", TEXT,
         {{"∫", 1.25F, 0, 0.11875F}, {"T", 0.71F, 0.625F, -0.70795F}, {"0", 0.71F, 0.445F, 0.60645F}},
         1.1F},
        // a word at 1 em with its limits below, in both styles
        {R"j(["L","min",["i","x"],null])j", DISPLAY, {{"min", 1, 0, 0}, {"x", 0.71F, 0.5725F, 0.5234F}},
         1.6F},
        {R"j(["L","min",["i","x"],null])j", TEXT, {{"min", 1, 0, 0}, {"x", 0.71F, 0.5725F, 0.5234F}},
         1.6F},
        // another symbol in text style: upper limit 0.04 em to the right
        {R"j(["L","∏",null,["n","9"]])j", TEXT, {{"∏", 1.1F, 0, -0.014F}, {"9", 0.71F, 0.59F, -0.5252F}},
         1.025F},
        // in display style both limits centred, above and below
        {R"j(["L","∑",["n","1"],["n","9"]])j", DISPLAY,
         {{"∑", 1.45F, 0.0F, 0.077F}, {"9", 0.71F, 0.185F, -1.1737F}, {"1", 0.71F, 0.185F, 1.0849F}},
         0.825F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        SCOPED_TRACE(row.style.display_style);
        const MathBox box = lay_out(row.node, row.style);
        expect_texts(box, row.texts);
        EXPECT_NEAR(box.width / EM, row.width_em, TOL);
    }
}

TEST(Fraction, PartsBarAndFlag) {
    const struct {
        const char* node;
        MathStyle style;
        float part_em;
        float width_em;
        bool bar;
    } rows[] = {
        {R"j(["f",["n","1"],["n","2"]])j", DISPLAY, 1.0F, 0.74F, true},
        {R"j(["f",["n","1"],["n","2"],0])j", DISPLAY, 1.0F, 0.74F, false},
        {R"j(["f",["n","1"],["n","2"],-0])j", DISPLAY, 1.0F, 0.74F, false},
        {R"j(["f",["n","1"],["n","2"],0.0])j", DISPLAY, 1.0F, 0.74F, true},
        {R"j(["f",["n","1"],["n","2"],1])j", DISPLAY, 1.0F, 0.74F, true},
        {R"j(["f",["n","1"],["n","2"],"0"])j", DISPLAY, 1.0F, 0.74F, true},
        {R"j(["f",["n","1"],["n","2"],null])j", DISPLAY, 1.0F, 0.74F, true},
        {R"j(["f",["n","1"],["n","22"]])j", TEXT, 0.71F, 0.95F, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const MathBox box = lay_out(row.node, row.style);
        EXPECT_NEAR(box.width / EM, row.width_em, TOL);
        EXPECT_EQ(shapes_of<MathShape::Rect>(box).size(), row.bar ? 1U : 0U);
        for (const Placed& part : texts(box)) EXPECT_NEAR(part.size_em, row.part_em, TOL);
    }
}

TEST(Fraction, DisplayGeometry) {
    // bar 0.055 em thick on the axis; parts 0.16 em from it, centred
    const MathBox box = lay_out(R"j(["f",["n","1"],["n","2"]])j", DISPLAY);
    expect_texts(box, {{"1", 1, 0.12F, -0.5075F}, {"2", 1, 0.12F, 0.6275F}});
    const auto bars = shapes_of<MathShape::Rect>(box);
    ASSERT_EQ(bars.size(), 1U);
    EXPECT_NEAR(bars[0].min.x / EM, 0.06F, TOL);
    EXPECT_NEAR(bars[0].min.y / EM, -0.3275F, TOL);
    EXPECT_NEAR(bars[0].max.x / EM, 0.68F, TOL);
    EXPECT_NEAR(bars[0].max.y / EM, -0.2725F, TOL);
    EXPECT_NEAR(box.height / EM, 0.74F + 0.5075F, TOL);
    EXPECT_NEAR(box.depth / EM, 0.02F + 0.6275F, TOL);
    // a thin bar never goes below one point
    const auto small = shapes_of<MathShape::Rect>(lay_out(R"j(["f",["n","1"],["n","2"]])j",
                                                          MathStyle{10.0F, 10.0F, true}));
    EXPECT_FLOAT_EQ(small[0].max.y - small[0].min.y, 1.0F);
}

TEST(Radical, SignBodyAndIndex) {
    const MathBox plain = lay_out(R"j(["q",["i","x"]])j", DISPLAY);
    expect_texts(plain, {{"x", 1, 0.67F, 0}});
    const auto sign = shapes_of<MathShape::Polyline>(plain);
    ASSERT_EQ(sign.size(), 1U);
    const MathPoint want[] = {{0, -0.21F}, {0.1116F, -0.28F}, {0.2976F, 0.06F}, {0.62F, -0.7F},
                              {1.22F, -0.7F}};
    ASSERT_EQ(sign[0].points.size(), 5U);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(sign[0].points[i].x / EM, want[i].x, TOL) << i;
        EXPECT_NEAR(sign[0].points[i].y / EM, want[i].y, TOL) << i;
    }
    EXPECT_NEAR(sign[0].stroke_width / EM, 0.06F, TOL);
    EXPECT_NEAR(plain.width / EM, 1.28F, TOL);
    EXPECT_NEAR(plain.height / EM, 0.76F, TOL);
    EXPECT_NEAR(plain.depth / EM, 0.06F, TOL);

    // an index 3, 0.252 em wide, is wider than 0.35 of the sign (0.217 em):
    // the sign and body move right by the excess
    const MathBox indexed = lay_out(R"j(["q",["i","x"],["n","3"]])j", DISPLAY);
    const float index_em = 10.5861F / EM;
    const float excess = 0.5F * index_em - 0.217F;
    expect_texts(indexed, {{"3", index_em, 0, -(0.1F + 0.105F + 0.02F * index_em)},
                           {"x", 1, excess + 0.67F, 0}});
    EXPECT_NEAR(shapes_of<MathShape::Polyline>(indexed)[0].points[0].x / EM, excess, TOL);
    EXPECT_NEAR(indexed.width / EM, excess + 1.28F, TOL);
    // an index that takes no room leaves the sign where it was
    const MathBox empty_index = lay_out(R"j(["q",["i","x"],["g",[]]])j", DISPLAY);
    EXPECT_NEAR(empty_index.width / EM, 1.28F, TOL);
}

TEST(Accent, ShapesByName) {
    const struct {
        const char* name;
        std::size_t polylines, rects, dots, rings, points;  // points of the first polyline
    } rows[] = {
        {"hat", 1, 0, 0, 0, 3},  {"bar", 0, 1, 0, 0, 0},  {"vec", 2, 0, 0, 0, 2},
        {"dot", 0, 0, 1, 0, 0},  {"ddot", 0, 0, 2, 0, 0}, {"ring", 0, 0, 0, 1, 0},
        {"tilde", 1, 0, 0, 0, 13}, {"Hat", 1, 0, 0, 0, 13}, {"", 1, 0, 0, 0, 13},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MathBox box =
            lay_out(std::string(R"j(["a",")j") + row.name + R"j(",["i","x"]])j", DISPLAY);
        const auto lines = shapes_of<MathShape::Polyline>(box);
        EXPECT_EQ(lines.size(), row.polylines);
        EXPECT_EQ(shapes_of<MathShape::Rect>(box).size(), row.rects);
        EXPECT_EQ(shapes_of<MathShape::Dot>(box).size(), row.dots);
        EXPECT_EQ(shapes_of<MathShape::Ring>(box).size(), row.rings);
        if (!lines.empty()) {
            EXPECT_EQ(lines[0].points.size(), row.points);
        }
        EXPECT_NEAR(box.width / EM, 0.5F, TOL);
        EXPECT_NEAR(box.height / EM, 0.86F, TOL);
        EXPECT_FALSE(box.single_letter);
    }
}

TEST(Accent, BarCentreAndWidth) {
    const struct {
        const char* body;
        float left_em, right_em;
    } rows[] = {
        {R"j(["i","x"])j", 0.105F, 0.555F},  // single letter: 0.08 em right of the centre
        {R"j(["i","xy"])j", 0.05F, 0.95F},   // centred
        {R"j(["i","abcdefghijklmnopqrst"])j", 3.0F, 7.0F},  // at most 4 em wide
        {R"j(["g",[]])j", -0.18F, 0.18F},     // an empty body: 0.36 em
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        const MathBox box = lay_out(std::string(R"j(["a","bar",)j") + row.body + "]", DISPLAY);
        const auto bars = shapes_of<MathShape::Rect>(box);
        ASSERT_EQ(bars.size(), 1U);
        EXPECT_NEAR(bars[0].min.x / EM, row.left_em, TOL);
        EXPECT_NEAR(bars[0].max.x / EM, row.right_em, TOL);
        EXPECT_NEAR(bars[0].max.y - bars[0].min.y, 1.05F, TOL);
    }
}

TEST(Accent, WaveIsOneSinePeriod) {
    const MathBox box = lay_out(R"j(["a","tilde",["i","xy"]])j", DISPLAY);
    const auto wave = shapes_of<MathShape::Polyline>(box).at(0);
    const float top = 0.64F;  // body height 0.54 + 0.1
    const struct {
        std::size_t k;
        float x_em, y_em;
    } rows[] = {{0, 0.05F, -top - 0.08F}, {3, 0.275F, -top - 0.14F}, {6, 0.5F, -top - 0.08F},
                {9, 0.725F, -top - 0.02F}, {12, 0.95F, -top - 0.08F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.k);
        EXPECT_NEAR(wave.points[row.k].x / EM, row.x_em, TOL);
        EXPECT_NEAR(wave.points[row.k].y / EM, row.y_em, TOL);
    }
}

}  // namespace
}  // namespace korvel::desktop
