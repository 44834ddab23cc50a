/*
 * Checks the plane figure, which shows two-column matrices as points and two-number vectors as
 * arrows, stars or a separating line. The local context_of puts declared inputs, given inputs and
 * answer values into a context without computing anything, and plane_figure returns an optional
 * draft whose title, caption and SVG body are read as text. One group of tests covers points with
 * their colours, legends, labels and added shapes; another covers arrows, their units and the
 * places of their labels. The functions that read a matrix and shorten numbers for keys are then
 * checked on their own.
 */
#include "figures/plane_figure.h"

#include <gtest/gtest.h>

#include <regex>

#include "figure_test_support.h"
#include "figures/text_boxes.h"
#include "figures/value_texts.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::given;
using testing::input_spec;
using testing::parse_json;

struct Output {
    std::string name;
    std::string value_json;
    std::string unit = "";
};

// The figure context of a capability with these declared inputs, given
// inputs and answer values; nothing is computed.
FigureContext context_of(std::vector<pack::InputSpec> declared, std::vector<coerce::GivenInput> inputs,
                         std::vector<Output> outputs) {
    pack::EnginePack model = testing::scripted_pack(std::move(declared), {});
    // An input declared with the kind "length" is thereby measured in m. The vector tests use this
    // to give v a unit that agrees, or does not, with the unit of an answer.
    model.kinds["length"] = {"length", {}, "m", false};
    engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
    for (const Output& output : outputs)
        answer.values.push_back({output.name, parse_json(output.value_json), output.unit});
    return figure_context(model, "ie_shape", answer, inputs, std::nullopt);
}

const pack::InputSpec POINTS = input_spec("pts", "matrix", "points");

// A missing figure reads as an empty body, so a search fails cleanly where dereferencing the draft
// would be undefined. An empty body also satisfies a count of zero, so such tests look at the
// draft or its caption too.
std::string body_of(const std::optional<FigureDraft>& draft) {
    return draft ? draft->body : std::string();
}

TEST(PlaneFigure, TheRowsOfATwoColumnMatrixArePoints) {
    // The points span 0 to 2 on both axes about (1, 1). The half-height is 1 x 1.16 units on 117
    // px, about 100.9 px a unit, so x 0 falls at 300 - 100.9 = 199.1 and y 0 at 161 + 100.9 =
    // 261.9. The second column counts upwards, so y 2 is at 60.1.
    const auto draft = plane_figure(context_of({POINTS}, {given("pts", "0 0; 2 0; 0 2")}, {{"n", "3"}}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "The points of pts in the plane");
    EXPECT_EQ(draft->caption, "The 3 rows of pts as points (first column across, second up).");
    EXPECT_NE(draft->body.find("<text class=\"kop-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">First column</text>"),
              std::string::npos);
    EXPECT_NE(draft->body.find("<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
                               "</clipPath><g clip-path=\"url(#CLIPID)\">"
                               "<circle class=\"kop-d\" cx=\"199.1\" cy=\"261.9\" r=\"5\"/>"
                               "<circle class=\"kop-d\" cx=\"400.9\" cy=\"261.9\" r=\"5\"/>"
                               "<circle class=\"kop-d\" cx=\"199.1\" cy=\"60.1\" r=\"5\"/></g>"),
              std::string::npos)
        << draft->body;
}

TEST(PlaneFigure, PointsNeedThreeToFourHundredRowsOfTwo) {
    std::string rows = "0 0";
    // The first row and 400 more make 401, one beyond the limit. The other two texts have too few
    // rows and a column too many.
    for (int i = 1; i < 401; ++i) rows += "; " + std::to_string(i) + " 1";
    for (const std::string& text : {std::string("1 2; 3 4"), rows, std::string("1 2 3; 4 5 6; 7 8 9")}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_FALSE(plane_figure(context_of({POINTS}, {given("pts", text)}, {{"n", "1"}})));
    }
    // Text that does not read as a matrix leads to no figure, not to an exception.
    EXPECT_FALSE(plane_figure(context_of({POINTS}, {given("pts", "not a matrix")}, {{"n", "1"}})));
    // An empty matrix is a matrix of no rows: no points, and no crash.
    for (const char* empty : {"", "[]", "[[], []]"})
        EXPECT_FALSE(plane_figure(context_of({POINTS}, {given("pts", empty)}, {{"n", "1"}})));
}

TEST(PlaneFigure, ALabelOutputColoursThePoints) {
    // The output has one entry for each row, which makes it a label for the points. Classes are
    // handed out by first appearance: 1 takes kop-d and 2 takes kop-d2.
    const auto draft = plane_figure(
        context_of({POINTS}, {given("pts", "0 0; 2 0; 0 2")}, {{"cluster", "[1, 1, 2]"}}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-d\""), 2u);
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-d2\""), 1u);
    EXPECT_NE(draft->body.find(">cluster 1</text>"), std::string::npos);
    EXPECT_NE(draft->body.find("<rect class=\"kop-d2\""), std::string::npos);  // legend swatch
    EXPECT_EQ(draft->caption,
              "The 3 rows of pts as points (first column across, second up), coloured by cluster.");
}

// The legend's texts, right to left.
std::vector<std::string> legend_texts(const std::string& body) {
    std::vector<std::string> texts;
    // The class and the fixed baseline at 37 single out the legend. Its entries are written from
    // the right edge inwards, so the expected lists run backwards from the order of first
    // appearance.
    const std::regex entry(R"re(<text class="kop-lt" x="[^"]*" y="37">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator();
         ++it)
        texts.push_back((*it)[1]);
    return texts;
}

// The legend gives way in steps: output name with value, value alone, value rounded and marked
// with the sign for "almost equal", and at last no legend, with the caption naming each colour.
// The four cases take one step each.
TEST(PlaneFigure, ALegendTellsItsColoursApart) {
    struct Case {
        std::string labels;
        std::vector<std::string> legend;  // right to left; none: the caption names the colours
        std::string caption_end;
    };
    const Case cases[] = {
        // Whole "<output> <value>" entries fit.
        {"[1, 1, 2, 2]", {"weighted_scores 2", "weighted_scores 1"}, "coloured by weighted_scores."},
        // They would not: the values alone, the caption naming the output.
        {"[48.6, 20.35, 18.65, 45.25]", {"45.25", "18.65", "20.35", "48.6"},
         "coloured by weighted_scores."},
        // Values too wide even alone: the most digits that fit, marked
        // rounded, as long as the values read apart.
        {"[-1.234567e+300, -2.345678e+300, -3.456789e+300, -4.567891e+300]",
         {"\u2248-5e+300", "\u2248-3e+300", "\u2248-2e+300", "\u2248-1e+300"}, "coloured by weighted_scores."},
        // Texts alike up to their last word, each too wide: no legend.
        {R"(["the first warehouse of the northern region of the country",
             "the first warehouse of the southern region of the country",
             "the first warehouse of the eastern region of the country",
             "the first warehouse of the western region of the country"])",
         {},
         "coloured by weighted_scores. Colours: red for the first warehouse of the northern region "
         "of the country, green for the first warehouse of the southern region of the country, "
         "violet for the first warehouse of the eastern region of the country, grey for the first "
         "warehouse of the western region of the country."},
    };
    for (const Case& c : cases) {
        const auto draft = plane_figure(context_of(
            {POINTS}, {given("pts", "0 0; 2 0; 0 2; 2 2")}, {{"weighted_scores", c.labels}}));
        ASSERT_TRUE(draft) << c.labels;
        // An empty expected list is compared as well: in the last case the drawing must hold no
        // legend text at all.
        EXPECT_EQ(legend_texts(draft->body), c.legend) << c.labels;
        EXPECT_TRUE(draft->caption.ends_with(c.caption_end)) << draft->caption;
    }
}

TEST(PlaneFigure, TheMarginTakesTheWidestTickLabelAtOneScale) {
    // Ticks of eleven characters ("4.250000002") need more than 96 px.
    const auto draft = plane_figure(context_of(
        {POINTS}, {given("pts", "4.25 4.25; 4.25 4.25; 4.25 4.2500000085")}, {{"n", "3"}}));
    ASSERT_TRUE(draft);
    const std::vector<Box> boxes = drawn_boxes(draft->body);
    const std::regex frame(R"re(<rect class="kop-f" x="([^"]*)" y="44" width="([^"]*)" height="234"/>)re");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(draft->body, found, frame)) << draft->body;
    // The pattern fixes the top at 44 and the height at 234, so only the left edge and the width
    // may differ from the usual frame.
    const double left = std::stod(found[1]);
    EXPECT_GT(left, 96.0);
    // The right edge stays at 504, as in a plot that starts at 96 with a width of 408; the wider
    // margin is taken from the plot's width.
    EXPECT_NEAR(left + std::stod(found[2]), 504.0, 0.05);
    // Every text inside the view box and 2 px from every other, the y title included.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each box is held against those after it, so every pair is compared once and no box meets
        // itself.
        EXPECT_TRUE(clear_of(boxes[i], {boxes.begin() + static_cast<long>(i) + 1, boxes.end()}))
            << draft->body;
    }
}

// The class of each point, in row order.
std::vector<std::string> point_classes(const std::string& body) {
    std::vector<std::string> classes;
    // Radius 5 belongs to the data points; arrow tips are drawn with 4.5, and the legend swatch
    // and the squares are rectangles, so neither is counted.
    const std::regex point(R"re(<circle class="([^"]*)" cx="[^"]*" cy="[^"]*" r="5"/>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), point); it != std::sregex_iterator(); ++it)
        classes.push_back((*it)[1]);
    return classes;
}

TEST(PlaneFigure, AColourStandsForOneValueKeyedByTheDigitsThatTellThemApart) {
    struct Case {
        std::string labels;
        std::vector<std::string> classes;
        std::vector<std::string> legend;  // right to left
    };
    const Case cases[] = {
        // Alike to four digits: two colours, each keyed by its own value.
        {"[52.941, 52.941, 52.944]", {"kop-d", "kop-d", "kop-d2"}, {"s 52.944", "s 52.941"}},
        // A round key would read as exact: the digits that make it the value.
        {"[2000.0002, 3000, 5000.001]", {"kop-d", "kop-d2", "kop-d3"}, {"s 5000.001", "s 3000", "s 2000.0002"}},
        // Texts and numbers keep apart, equal labels share a colour.
        {R"([1, "1", 1])", {"kop-d", "kop-d2", "kop-d"}, {}},
    };
    for (const Case& c : cases) {
        const auto draft = plane_figure(context_of({POINTS}, {given("pts", "0 0; 2 0; 0 2")}, {{"s", c.labels}}));
        ASSERT_TRUE(draft) << c.labels;
        EXPECT_EQ(point_classes(draft->body), c.classes) << c.labels;
        // An empty list here means that the legend is not looked at, unlike in the test of the
        // legend's steps, where it means that there must be none.
        if (!c.legend.empty()) {
            EXPECT_EQ(legend_texts(draft->body), c.legend) << c.labels;
        }
        EXPECT_NE(draft->caption.find(", coloured by s."), std::string::npos) << draft->caption;
    }
}

TEST(PlaneFigure, BeyondThePaletteOnePointColourAndTheValuesBesideThePointsOrInTheCaption) {
    // Six values a unit apart: one colour, each point labelled.
    const auto spread = plane_figure(context_of(
        {POINTS}, {given("pts", "0 0; 1 0; 2 0; 3 0; 4 0; 5 0")},
        {{"tags", R"(["a", "b", "c", "d", "e", "f"])"}}));
    ASSERT_TRUE(spread);
    // Four values are the most that get a colour each. With six, every point falls back to the
    // first class and the legend goes, its place taken by a text beside each point.
    EXPECT_EQ(point_classes(spread->body), std::vector<std::string>(6, "kop-d"));
    EXPECT_EQ(count_of(spread->body, "kop-lt"), 0u);
    EXPECT_EQ(count_of(spread->body, "<text class=\"kop-bt\""), 6u);
    EXPECT_EQ(spread->caption, "The 6 rows of pts as points (first column across, second up). "
                               "Each point labelled with its tags.");
    // The empty list leaves no other box to keep away from, so each text is tested by itself here.
    for (const Box& box : drawn_boxes(spread->body)) EXPECT_TRUE(clear_of(box, {})) << spread->body;

    // Twelve scores alike to the ninth digit, eleven of the points at one
    // place, too many values there to label: their values in the caption, in
    // row order, the twelfth point labelled.
    std::string rows;
    std::string scores;
    // For k below 11 the points lie between 0.000 and 0.009 on the axis, while the twelfth, at
    // (10, 10), stretches the range until they fall together. The scores run from 50.0000010 to
    // 50.0000021, so the last two digits alone tell them apart.
    for (int k = 0; k < 12; ++k) {
        rows += (k ? "; " : "") + (k < 11 ? "0.00" + std::to_string(k) + " 0" : std::string("10 10"));
        scores += (k ? ", " : "") + std::string("50.00000") + std::to_string(10 + k);
    }
    const auto crowded = plane_figure(context_of({POINTS}, {given("pts", rows)}, {{"site_score", "[" + scores + "]"}}));
    ASSERT_TRUE(crowded);
    EXPECT_EQ(point_classes(crowded->body), std::vector<std::string>(12, "kop-d"));
    EXPECT_EQ(crowded->caption.find("coloured by"), std::string::npos);
    // The one label belongs to the twelfth point, 50.0000021, which stands alone. The caption
    // therefore ends with row 11, and 50.0000020 is written without its last zero.
    EXPECT_EQ(count_of(crowded->body, "<text class=\"kop-bt\""), 1u);
    EXPECT_NE(crowded->body.find(">50.0000021</text>"), std::string::npos);
    EXPECT_NE(crowded->caption.find(". Each point labelled with its site_score but these, in row order: "
                                    "row 1 = 50.000001, row 2 = 50.0000011, "),
              std::string::npos)
        << crowded->caption;
    EXPECT_TRUE(crowded->caption.ends_with(", row 11 = 50.000002.")) << crowded->caption;

    // The squares draw grey: four values then leave the palette of three.
    const auto with_squares = plane_figure(context_of(
        {POINTS, input_spec("other", "matrix")}, {given("pts", "0 0; 4 0; 0 4; 4 4"), given("other", "2 2")},
        {{"c", "[1, 2, 3, 4]"}}));
    ASSERT_TRUE(with_squares);
    EXPECT_EQ(point_classes(with_squares->body), std::vector<std::string>(4, "kop-d"));
}

TEST(PlaneFigure, AnInputVectorAsLongAsThePointsLabelsThem) {
    // Labels may come from an input too: y has three numbers for three points. The output n is a
    // single number and cannot label them.
    const auto draft = plane_figure(context_of({POINTS, input_spec("y", "vector")},
                                               {given("pts", "0 0; 2 0; 0 2"), given("y", "1 -1 1")},
                                               {{"n", "1"}}));
    ASSERT_TRUE(draft);
    EXPECT_NE(draft->caption.find(", coloured by y."), std::string::npos);
    EXPECT_NE(draft->body.find(">y -1</text>"), std::string::npos) << draft->body;
}

// The line solves w1 x + w2 y + b = 0. For w = (1, 1) and b = -2 that is y = 2 - x. The x range is
// 1 +- 2.02, or 204 px to each side, so the ends fall at 161 - 204 = -43 and 161 + 204 = 365,
// outside the plot's 44 to 278.
TEST(PlaneFigure, WAndBDrawTheSeparatingLine) {
    const std::vector<pack::InputSpec> declared = {POINTS, input_spec("w", "vector"), input_spec("b", "number")};
    const auto slanted = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "1 1"), given("b", "-2")}, {{"n", "1"}}));
    ASSERT_TRUE(slanted);
    // From (xlo, 2 - xlo) to (xhi, 2 - xhi); the clip path cuts what leaves the plot.
    EXPECT_NE(body_of(slanted).find("<line class=\"kop-c4\" stroke-dasharray=\"6 4\" x1=\"96.0\" y1=\"-43.0\" "
                                    "x2=\"504.0\" y2=\"365.0\"/>"),
              std::string::npos)
        << body_of(slanted);
    EXPECT_TRUE(slanted->caption.ends_with(" Line: where w.x + b = 0."));
    EXPECT_EQ(count_of(slanted->body, "<path class=\"kop-m\""), 0u);  // w is no star

    // With the second part of w at 0 the equation cannot be solved for y. 2x - 2 = 0 gives x = 1,
    // the middle of the plot at 300, and the line runs over the plot's full height.
    const auto vertical = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "2 0"), given("b", "-2")}, {{"n", "1"}}));
    EXPECT_NE(body_of(vertical).find("x1=\"300.0\" y1=\"278.0\" x2=\"300.0\" y2=\"44.0\"/>"), std::string::npos)
        << body_of(vertical);

    // w of zeros: no line, yet w and b were found.
    const auto zeros = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "0 0"), given("b", "1")}, {{"n", "1"}}));
    EXPECT_EQ(count_of(body_of(zeros), "stroke-dasharray"), 0u);
    EXPECT_TRUE(zeros->caption.ends_with(" Line: where w.x + b = 0."));

    // A b that is no number: no line, no sentence.
    const auto unread = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "1 1"), given("b", "x")}, {{"n", "1"}}));
    EXPECT_EQ(count_of(body_of(unread), "stroke-dasharray"), 0u);
    EXPECT_EQ(unread->caption.find("Line"), std::string::npos);
}

// An SVG coordinate of many digits is of no use to a viewer, so the ends are limited to a box that
// reaches 4000 px above and below the view box: -4000 and 340 + 4000 = 4340.
TEST(PlaneFigure, TheSeparatingLineIsCutToTheDrawingBox) {
    const std::vector<pack::InputSpec> declared = {POINTS, input_spec("w", "vector"), input_spec("b", "number")};
    // Nearly upright: its ends lie a hundred thousand plot heights away.
    const auto steep = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "1 1e-7"), given("b", "-1")}, {{"n", "1"}}));
    ASSERT_TRUE(steep);
    EXPECT_NE(body_of(steep).find("stroke-dasharray=\"6 4\" x1=\"300.0\" y1=\"-4000.0\" x2=\"300.0\" y2=\"4340.0\"/>"),
              std::string::npos)
        << body_of(steep);
    // Wholly outside the box: no line.
    const auto far = plane_figure(
        context_of(declared, {given("pts", "0 0; 2 0; 0 2"), given("w", "1 0"), given("b", "-1e9")}, {{"n", "1"}}));
    // The line x = 1e9 misses the box altogether. The figure itself must still come, with its
    // points and without the line.
    ASSERT_TRUE(far);
    EXPECT_EQ(count_of(body_of(far), "stroke-dasharray"), 0u);
}

// A y span of 1e308 has a padded half-height of 5.8e307. Times 408 / 234 that makes a half-width
// of about 1.01e308 and a full width of 2.02e308, beyond the largest double of about 1.8e308.
TEST(PlaneFigure, NoFigureWhereTheRangeOverflows) {
    // The y span of 1e308 makes the x half-width 1.7 times as large.
    EXPECT_FALSE(plane_figure(context_of({POINTS}, {given("pts", "283760 1; 0.28 868; 9588000 1e308; 0 10")}, {{"n", "1"}})));
    // Here the span overflows before any padding: 1e308 - (-1e308) is already infinite, though
    // both ends are finite. The next range, 1e305, leaves room enough.
    EXPECT_FALSE(plane_axes({0.0, 1.0}, {-1e308, 1e308}));
    EXPECT_TRUE(plane_axes({0.0, 1.0}, {0.0, 1e305}));
}

TEST(PlaneFigure, OtherVectorsAreStarsAndOtherSetsSquares) {
    const auto draft = plane_figure(context_of(
        {POINTS, input_spec("q", "vector"), input_spec("more", "matrix")},
        {given("pts", "0 0; 2 0; 0 2"), given("q", "1 1"), given("more", "1 0; 0 1")},
        {{"centres", "[[1, 1]]"}}));
    ASSERT_TRUE(draft);
    // Further point sets share one class, whether they come from the answer or the inputs: one
    // point of centres and two of more make three squares. The caption lists the answer's set
    // first.
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-k\""), 3u);
    EXPECT_EQ(count_of(draft->body, "<path class=\"kop-m\" d=\"M"), 1u);
    EXPECT_EQ(draft->caption,
              "The 3 rows of pts as points (first column across, second up). Squares: centres (1 points)."
              " Squares: more (2 points). Star: q = (1, 1).");
}

// A matrix without rows is readable but has nothing to draw. It must not cost the figure its
// points.
TEST(PlaneFigure, AnEmptySecondMatrixDrawsNoSquares) {
    const auto draft = plane_figure(context_of({POINTS, input_spec("more", "matrix")},
                                               {given("pts", "0 0; 2 0; 0 2"), given("more", "[]")},
                                               {{"n", "1"}}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-k\""), 0u);
}

// The points alone would make a figure, as the tests above show; the edges input is what turns it
// off.
TEST(PlaneFigure, AnEdgeListInputLeavesTheNetworkToItsOwnFigure) {
    const auto draft = plane_figure(context_of({POINTS, input_spec("roads", "edges")},
                                               {given("pts", "0 0; 2 0; 0 2"), given("roads", "A-B 4")},
                                               {{"n", "1"}}));
    EXPECT_FALSE(draft);
}

// The range takes in the origin and both tips: x 0 to 3, y 0 to 4, centre (1.5, 2). The scale is
// 117 / (2 x 1.16) = 50.4 px a unit, so the origin falls at 300 - 75.6 = 224.4 and v's tip at
// 375.6. A label starts 7 px right of and 7 px above its tip.
TEST(PlaneFigure, VectorsModeDrawsArrowsFromTheOrigin) {
    const auto draft = plane_figure(
        context_of({input_spec("v", "vector", "", {}, "length")}, {given("v", "3 4")}, {{"u", "[1, 0]", "m"}}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "The vectors in the plane");
    // The comparison runs from the first arrow to the end of the body, so it also fixes the order,
    // arrows and tips before labels, and allows nothing after the last label.
    EXPECT_EQ(draft->body.substr(draft->body.find("<line class=\"kop-c4\" x1")),
              "<line class=\"kop-c4\" x1=\"224.4\" y1=\"261.9\" x2=\"375.6\" y2=\"60.1\"/>"
              "<circle class=\"kop-d4\" cx=\"375.6\" cy=\"60.1\" r=\"4.5\"/>"
              "<line class=\"kop-c2\" x1=\"224.4\" y1=\"261.9\" x2=\"274.8\" y2=\"261.9\"/>"
              "<circle class=\"kop-d2\" cx=\"274.8\" cy=\"261.9\" r=\"4.5\"/>"
              "<text class=\"kop-bt\" x=\"382.6\" y=\"53.1\">v (3, 4)</text>"
              "<text class=\"kop-bt\" x=\"281.8\" y=\"254.9\">u (1, 0)</text>");
    EXPECT_EQ(draft->caption, "Each vector drawn from the origin: v = (3, 4), u = (1, 0) (answers drawn bold).");
}

// The vector labels of a body: their boxes as drawn.
std::vector<Box> vector_label_boxes(const std::string& body) {
    std::vector<Box> boxes;
    for (std::size_t at = body.find("<text class=\"kop-bt\""); at != std::string::npos;
         at = body.find("<text class=\"kop-bt\"", at + 1)) {
        // The 7 is the length of "</text>". Cutting out one element at a time lets drawn_boxes
        // measure just the vector labels and leaves the tick and axis texts out.
        const std::string element = body.substr(at, body.find("</text>", at) + 7 - at);
        const std::vector<Box> one = drawn_boxes(element);
        boxes.insert(boxes.end(), one.begin(), one.end());
    }
    return boxes;
}

TEST(PlaneFigure, VectorLabelsStandClearOfEachOtherAndInsideTheViewBox) {
    struct Case {
        std::vector<Output> outputs;
        bool values_in_figure;
    };
    // The cases press the labels in turn: one tip for two vectors, tips near the right edge, and
    // five long names round nearly one point. Only in the last may the values be missing from the
    // drawing.
    const Case cases[] = {
        // Two vectors with one tip: the second label goes to the tip's left.
        {{{"data", "[120, 140.7]"}, {"forecasts", "[120, 140.7]"}}, true},
        // Tips at the right edge: labels that would run past it go left.
        {{{"total_costs", "[180000, 150000]"}, {"fixed_costs", "[30000, 60000]"}}, true},
        // Five long labels round one tip: no room for every value, so names only.
        {{{"first_vector_of_the_answer", "[1, 1]"},
          {"second_vector_of_the_answer", "[1, 1]"},
          {"third_vector_of_the_answer", "[1, 1]"},
          {"fourth_vector_of_the_answer", "[1, 1]"},
          {"fifth_vector_of_the_answer", "[1.0001, 1]"}},
         false},
    };
    for (const Case& c : cases) {
        const auto draft = plane_figure(context_of({}, {}, c.outputs));
        ASSERT_TRUE(draft);
        const std::vector<Box> labels = vector_label_boxes(draft->body);
        std::vector<Box> others = drawn_boxes(draft->body);
        for (const Box& label : labels) {
            // The compared boxes include the label itself, which is always within 2 px of itself.
            // A count of 1 therefore means that no other text is too near; 0 would mean that the
            // two readings disagree.
            std::size_t near = 0;
            for (const Box& other : others)
                near += within_gap(label, other, 2.0) ? 1 : 0;
            EXPECT_EQ(near, 1u) << draft->body;  // itself only
            EXPECT_GE(label.left, 0.0);
            EXPECT_LE(label.right, 520.0) << draft->body;
        }
        const std::regex with_value(R"re(<text class="kop-bt"[^>]*>[^<]* \([^<]*\)</text>)re");
        // The search succeeds on a single label with its value in brackets, so the case that
        // expects false demands that none has one.
        EXPECT_EQ(std::regex_search(draft->body, with_value), c.values_in_figure) << draft->body;
        // The caption always gives every value.
        for (const Output& output : c.outputs)
            EXPECT_NE(draft->caption.find(output.name + " = ("), std::string::npos)
                << draft->caption;
    }
}

// A label is placed clear of texts and tips, not of the other arrows: every
// arrow and tip is painted before every label, so an arrow that runs through a
// label passes beneath its halo instead of over its letters, and no label's
// halo hides a tip.
TEST(PlaneFigure, EveryArrowIsPaintedBeneathTheVectorLabelsClearOfEveryTip) {
    const std::vector<Output> cases[] = {
        {{"actual", "[90, 90]"}, {"forecast", "[100, 100]"}, {"signals", "[-1, -2]"}},
        {{"actual", "[90, 95]"}, {"forecast", "[100, 100]"}, {"signals", "[-1, -2]"}},
        {{"machine1_times", "[8, 10]"}, {"machine2_times", "[5, 6]"}, {"machine3_times", "[4, 9]"}},
        {{"fixed_costs", "[30000, 30000]"}, {"variable_costs", "[75, 45]"}, {"total", "[3e+04, 1e+04]"}},
        {{"a", "[1, 1]"}, {"b", "[1, 1.0001]"}, {"c", "[-1, 2]"}, {"d", "[2, -1]"}, {"e", "[0.5, 0.5]"}},
    };
    for (const auto& outputs : cases) {
        const auto draft = plane_figure(context_of({}, {}, outputs));
        ASSERT_TRUE(draft);
        // Everything from the first label on is searched, so one line or circle written between
        // two labels is enough to fail.
        const std::size_t first_label = draft->body.find("<text class=\"kop-bt\"");
        ASSERT_NE(first_label, std::string::npos) << draft->body;
        const std::string after = draft->body.substr(first_label);
        EXPECT_EQ(after.find("<line"), std::string::npos) << draft->body;
        EXPECT_EQ(after.find("<circle"), std::string::npos) << draft->body;
        const std::regex tip(R"re(<circle class="kop-d[234]?" cx="([-0-9.]+)" cy="([-0-9.]+)" r="4.5"/>)re");
        for (const Box& label : vector_label_boxes(draft->body))
            for (auto t = std::sregex_iterator(draft->body.begin(), draft->body.end(), tip);
                 t != std::sregex_iterator(); ++t) {
                const double cx = std::stod((*t)[1]), cy = std::stod((*t)[2]);
                // The tip counts as a square of 9 px, which reaches further than its disc at the
                // corners, so the test is a little stricter than the drawing needs. The 0.1 allows
                // for rounded coordinates.
                EXPECT_FALSE(within_gap(label, {cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5}, 2.0 - 0.1))
                    << draft->body;
            }
    }
}

// A zero vector has no arrow and does not count, so with u at the origin v is left alone. Two
// inputs without a vector in the answer are not enough either.
TEST(PlaneFigure, VectorsModeNeedsTwoVectorsOneFromTheAnswer) {
    const std::vector<pack::InputSpec> declared = {input_spec("v", "vector")};
    EXPECT_FALSE(plane_figure(context_of(declared, {given("v", "3 4")}, {{"u", "[0, 0]"}})));
    EXPECT_FALSE(plane_figure(context_of({input_spec("v", "vector"), input_spec("z", "vector")},
                                         {given("v", "3 4"), given("z", "1 2")}, {{"n", "1"}})));
    // Negative zero counts as zero. The vector o is named in the caption but not drawn, and v and
    // u make up the two that are needed.
    const auto zero = plane_figure(context_of(declared, {given("v", "3 4")},
                                              {{"u", "[1, 2]"}, {"o", "[-0.0, 0]"}}));
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->caption.ends_with(" Zero (not drawn): o.")) << zero->caption;
}

// The unit of the first answer vector, s, decides. v is in m through its kind and drops out, while
// u and t remain.
TEST(PlaneFigure, VectorsOfAnotherUnitThanTheFirstAnswerAreLeftOut) {
    const auto draft = plane_figure(context_of({input_spec("v", "vector", "", {}, "length")}, {given("v", "3 4")},
                                               {{"u", "[1, 0]", "s"}, {"t", "[2, 2]", "s"}}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->caption, "Each vector drawn from the origin: u = (1, 0), t = (2, 2) (answers drawn bold).");
    // Without t only u is left after the unit check, one short of the two a figure needs.
    EXPECT_FALSE(plane_figure(context_of({input_spec("v", "vector", "", {}, "length")}, {given("v", "3 4")},
                                         {{"u", "[1, 0]", "s"}})));
}

TEST(PlaneFigure, AtMostFiveVectorsAreDrawn) {
    std::vector<Output> outputs;
    // Seven vectors do not refuse the figure: the first five are drawn, and the caption's list
    // ends with v5 as well.
    for (int i = 1; i <= 7; ++i) outputs.push_back({"v" + std::to_string(i), "[" + std::to_string(i) + ", 1]"});
    const auto draft = plane_figure(context_of({}, {}, outputs));
    ASSERT_TRUE(draft);
    EXPECT_EQ(count_of(draft->body, "<line class=\"kop-c"), 5u);
    EXPECT_EQ(count_of(draft->body, "kop-c3"), 1u);  // places 0..4 cycle through three classes
    EXPECT_EQ(draft->caption.find("v6"), std::string::npos);
    EXPECT_NE(draft->caption.find("v5 = (5, 1) (answers"), std::string::npos);
}

TEST(ReadMatrixValue, ReadsRectangularRowsOfFiniteNumbers) {
    EXPECT_EQ(read_matrix_value(parse_json("[[1, 2], [3, 4.5]]")),
              (std::vector<std::vector<double>>{{1, 2}, {3, 4.5}}));
    // Refused are a matrix without cells, rows of unequal length, a text among the numbers, a flat
    // list, a number beyond the range of a double and a bare number.
    for (const char* text : {"[]", "[[]]", "[[1, 2], [3]]", "[[1, \"a\"]]", "[1, 2]", "[[1e400]]", "3"})
        EXPECT_FALSE(read_matrix_value(parse_json(text))) << text;
    // The first 0 and forty more entries make a row of 41 columns, which is too wide to be read.
    std::string wide = "[[0";
    for (int i = 0; i < 40; ++i) wide += ", 1";
    EXPECT_FALSE(read_matrix_value(parse_json(wide + "]]")));
}

// A key has at most ten significant digits. 10000.000001 would need eleven, so it is cut to 10000
// and marked, while 50000.000005 rounds to 50000.00001, which has ten and keeps them all.
TEST(KeyTexts, WriteTheDigitsThatTellValuesApartAndReadAsThem) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(key_texts(std::vector<double>{1.0, 2.34567, -0.5}), (Texts{"1", "2.34567", "-0.5"}));
    EXPECT_EQ(key_texts(std::vector<double>{2000.0002, 3000, 5000.001}), (Texts{"2000.0002", "3000", "5000.001"}));
    EXPECT_EQ(key_texts(std::vector<double>{50.0000001, 50.0000002}), (Texts{"50.0000001", "50.0000002"}));
    // The value the answer prints, not its last binary digits.
    EXPECT_EQ(key_texts(std::vector<double>{0.3 * 61.2 + 0.7 * 61.3, 7}), (Texts{"61.27", "7"}));
    // More digits than a key takes: rounded to the most a key shows, and marked so.
    EXPECT_EQ(key_texts(std::vector<double>{1.0 / 3.0, 2.0 / 3.0}),
              (Texts{"\u22480.3333333333", "\u22480.6666666667"}));
    // Never e-notation where a plain number is no wider.
    EXPECT_EQ(key_texts(std::vector<double>{10000.000001, 50000.000005}), (Texts{"\u224810000", "\u224850000.00001"}));
    // E-notation is used where it is the narrower form: "2.5e-05" takes seven characters, 0.000025
    // would take eight.
    EXPECT_EQ(key_texts(std::vector<double>{2.5e-5, 3e300}), (Texts{"2.5e-05", "3e+300"}));
    EXPECT_EQ(key_texts(std::vector<double>{}), Texts{});
}

TEST(RoundedKeyTexts, ShowTheirLastZerosAndCoverNoOtherValue) {
    using Texts = std::vector<std::string>;
    const std::vector<double> scores{0.000699582337, 0.000267686929, 0.000734862937};
    // "0.0007" would read as 0.0006996 and 0.0007349 alike; "0.00070" reads as one.
    EXPECT_EQ(rounded_key_texts(scores, 2),
              (Texts{"\u22480.00070", "\u22480.00027", "\u22480.00073"}));
    EXPECT_FALSE(rounded_key_texts(scores, 1));  // 0.0007 twice
    EXPECT_FALSE(
        rounded_texts_clear(scores, Texts{"\u22480.0007", "\u22480.0003", "\u22480.0007349"}));
    EXPECT_TRUE(
        rounded_texts_clear(scores, Texts{"\u22480.00070", "\u22480.0003", "\u22480.0007349"}));
    // An exact text covers nothing; a whole number's zeros hold places.
    EXPECT_TRUE(
        rounded_texts_clear(std::vector<double>{0.0007, 0.00073}, Texts{"0.0007", "0.00073"}));
    // The zeros of a marked 3000 are read as place holders, so it stands for 2500 to 3500. That
    // takes in 3400, which is refused, but not the 3600 of the next case.
    EXPECT_FALSE(
        rounded_texts_clear(std::vector<double>{2999.7, 3400.0}, Texts{"\u22483000", "3400"}));
    EXPECT_TRUE(
        rounded_texts_clear(std::vector<double>{2999.7, 3600.0}, Texts{"\u22483000", "3600"}));
}

}  // namespace
}  // namespace ko::figures
