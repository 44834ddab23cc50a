// Breaking a formula into lines at its top-level em spaces, and painting a
// box, with fixed fake metrics: each character is 10.5 points wide at 21.
#include "math/formula_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "json/reader.h"
#include "math/fake_math_fonts.h"
#include "math/math_paint.h"

namespace ko::desktop {
namespace {

std::vector<MathBox> lines_of(const std::string& text, float available_width) {
    const FakeMathFonts fonts;
    const MathContext context{fonts, MathColor{}, MathColor{}};
    auto tree = json::parse(text);
    EXPECT_TRUE(tree.has_value()) << text;
    return formula_lines(context, tree.value_or(json::Value()), available_width);
}

// The texts of a line, joined by spaces, and their size.
std::string line_texts(const MathBox& box) {
    std::string out;
    for (const MathShape& shape : box.shapes) {
        const MathGalley& g = *std::get<MathShape::Text>(shape.shape).galley;
        out += fmt::format("{}{}@{:g}", out.empty() ? "" : " ", g.text, g.size);
    }
    return out;
}

TEST(FormulaLines, BreaksOnlyAtEmSpaces) {
    const struct {
        const char* formula;
        float available;
        std::vector<std::string> texts;
        std::vector<float> widths;
    } rows[] = {
        // fits: one line keeping its own spaces
        {R"j(["g",[["i","a"],["s",3.0],["i","b"]]])j", 100, {"a@21 b@21"}, {84}},
        {R"j(["g",[]])j", 100, {""}, {0}},
        // the half-em space does not break: A | B s0.5 C
        {R"j(["g",[["i","aaaa"],["s",1.0],["i","bbbb"],["s",0.5],["i","cccc"]]])j", 100,
         {"aaaa@21", "bbbb@21 cccc@21"}, {42, 94.5F}},
        // the second line shrinks to the width: 21 x 90 / 94.5 = 20 points
        {R"j(["g",[["i","aaaa"],["s",1.0],["i","bbbb"],["s",0.5],["i","cccc"]]])j", 90,
         {"aaaa@21", "bbbb@20 cccc@20"}, {42, 90}},
        // segments joined by one em, whatever space they replaced
        {R"j(["g",[["i","aa"],["s",3.0],["i","bb"],["s",1.0],["i","cc"]]])j", 100,
         {"aa@21 bb@21", "cc@21"}, {63, 21}},
        // a break space that opens a segment is kept in it
        {R"j(["g",[["s",2.0],["i","aaaaaaaaaaaaaaaaaaaa"]]])j", 100, {"aaaaaaaaaaaaaaaaaaaa@14.7"},
         {176.4F}},
        // one segment too wide: scaled, never below 70 %
        {R"j(["g",[["i","aaaaaaaaaaaaaaaaaaaa"]]])j", 180, {"aaaaaaaaaaaaaaaaaaaa@18"}, {180}},
        {R"j(["g",[["i","aaaaaaaaaaaaaaaaaaaa"]]])j", 80, {"aaaaaaaaaaaaaaaaaaaa@14.7"}, {147}},
        {R"j(["i","aaaaaaaaaaaaaaaaaaaa"])j", 10, {"aaaaaaaaaaaaaaaaaaaa@14.7"}, {147}},
        // a segment starting with a minus: unary there, no gap
        {R"j(["g",[["i","aaaa"],["s",1.0],["o","−"],["i","b"]]])j", 80, {"aaaa@21", "−@21 b@21"},
         {42, 21}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        SCOPED_TRACE(row.available);
        const std::vector<MathBox> lines = lines_of(row.formula, row.available);
        ASSERT_EQ(lines.size(), row.texts.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(line_texts(lines[i]), row.texts[i]) << i;
            EXPECT_NEAR(lines[i].width, row.widths[i], 1e-3) << i;
        }
    }
}

class RecordingPainter final : public MathPainter {
  public:
    std::vector<std::string> calls;
    void text(const MathGalley& galley, MathPoint pos, MathColor fallback) override {
        calls.push_back(fmt::format("text {} {:g},{:g} {}", galley.text, pos.x, pos.y, fallback.r));
    }
    void rect(MathPoint min, MathPoint max, MathColor color) override {
        calls.push_back(fmt::format("rect {:g},{:g} {:g},{:g} {}", min.x, min.y, max.x, max.y, color.r));
    }
    void polyline(std::span<const MathPoint> points, float stroke_width, MathColor) override {
        calls.push_back(fmt::format("polyline {} from {:g},{:g} width {:g}", points.size(),
                                    points[0].x, points[0].y, stroke_width));
    }
    void dot(MathPoint center, float radius, MathColor) override {
        calls.push_back(fmt::format("dot {:g},{:g} r {:g}", center.x, center.y, radius));
    }
    void ring(MathPoint center, float radius, float stroke_width, MathColor) override {
        calls.push_back(
            fmt::format("ring {:g},{:g} r {:g} width {:g}", center.x, center.y, radius, stroke_width));
    }
};

TEST(PaintMathBox, ShapesShiftedByOriginEmptyPathsSkipped) {
    auto galley = std::make_shared<MathGalley>();
    galley->text = "x";
    const std::vector<MathShape> shapes = {
        {MathShape::Text{galley, {1, -16}}},
        {MathShape::Rect{{0, -2}, {4, -1}}},
        {MathShape::Polyline{{}, 1}},
        {MathShape::Polyline{{{0, 0}, {1, 1}}, 0}},
        {MathShape::Polyline{{{0, 0}, {1, 1}}, -1}},
        {MathShape::Polyline{{{0, 0}, {1, 1}}, 1.5F}},
        {MathShape::Dot{{2, -3}, 1}},
        {MathShape::Ring{{2, -3}, 1, 0.5F}},
    };
    RecordingPainter painter;
    paint_math_box(painter, shapes, MathColor{7, 0, 0, 255}, {10, 20});
    const std::vector<std::string> want = {
        "text x 11,4 7",           "rect 10,18 14,19 7",   "polyline 2 from 10,20 width 1.5",
        "dot 12,17 r 1",           "ring 12,17 r 1 width 0.5",
    };
    EXPECT_EQ(painter.calls, want);
}

}  // namespace
}  // namespace ko::desktop
