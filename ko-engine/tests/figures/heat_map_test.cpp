/*
 * Checks the SVG text that heat_map returns for a grid of numbers, and the helper cut_text_left
 * that shortens a label from its left. The arguments are the rows of values, the row labels, the
 * column labels and a line above the grid. Most checks search or count class names in the text:
 * kop-hp and kop-hn are cells by sign, kop-f a cell without a finite value, kop-ht a number in a
 * cell, kop-lt a label. Exact coordinates pin the layout, so a change of margins or pitch has to
 * be carried through these numbers.
 */
#include "figures/heat_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::vector<double>> grid(std::size_t rows, std::size_t columns, double value = 1.0) {
    return std::vector<std::vector<double>>(rows, std::vector<double>(columns, value));
}

// Numbers the labels from 1, so labels(3) gives "1", "2", "3".
std::vector<std::string> labels(std::size_t n, const std::string& stem = "") {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i <= n; ++i) texts.push_back(stem + std::to_string(i));
    return texts;
}

TEST(HeatMap, TwoByThreeCellsTakeTheLargestPitch) {
    // s = min(131.3, 127, 70) = 70, x0 = (394 - 210) / 2 + 110 = 202; cell font
    // 22.4 limited to 14, label font 12.
    const std::string body =
        heat_map({{1.0, -2.0, 4.0}, {0.0, 0.5, -4.0}}, {"a", "b"}, {"x", "y", "z"}, "q = 1");
    // Cells are one unit narrower than the pitch of 70, which leaves a gap between them. The
    // expected opacities fit 0.12 + 0.78 * |v| / 4, where 4 is the largest magnitude: 1 gives 0.32
    // and -2 gives 0.51. Sign affects the class only.
    EXPECT_TRUE(body.starts_with("<text class=\"kop-mt\" x=\"96\" y=\"20\">q = 1</text>"
                                 "<rect class=\"kop-hp\" x=\"202.0\" y=\"52.0\" width=\"69.0\" "
                                 "height=\"69.0\" fill-opacity=\"0.32\"/>"
                                 "<text class=\"kop-ht\" x=\"237.0\" y=\"91.9\" text-anchor=\"middle\" "
                                 "font-size=\"14\">1</text>"
                                 "<rect class=\"kop-hn\" x=\"272.0\" y=\"52.0\" width=\"69.0\" "
                                 "height=\"69.0\" fill-opacity=\"0.51\"/>"))
        << body;
    EXPECT_NE(body.find("<rect class=\"kop-hp\" x=\"342.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" "
                        "fill-opacity=\"0.90\"/>"),
              std::string::npos);
    EXPECT_NE(body.find("<text class=\"kop-lt\" x=\"197.0\" y=\"91.0\" text-anchor=\"end\" "
                        "font-size=\"12\">a</text>"),
              std::string::npos)
        << body;
    // Column labels stand below the grid: 52 + 2 * 70 = 192 is its lower edge, and the text lies
    // 15 further down.
    EXPECT_NE(body.find("<text class=\"kop-lt\" x=\"237.0\" y=\"207.0\" text-anchor=\"middle\" "
                        "font-size=\"12\">x</text>"),
              std::string::npos)
        << body;
    // Only -2 and -4 are negative; the cell with 0 takes the positive class.
    EXPECT_EQ(count_of(body, "kop-hn"), 2u);
    EXPECT_EQ(count_of(body, "kop-ht"), 6u);
}

TEST(HeatMap, CellValuesCarryThreeSignificantDigits) {
    const std::string body = heat_map({{3.14159, -0.000123456}}, {}, {}, "");
    EXPECT_NE(body.find(">3.14</text>"), std::string::npos) << body;
    // Small values stay in plain decimals instead of switching to an exponent.
    EXPECT_NE(body.find(">-0.000123</text>"), std::string::npos) << body;
    EXPECT_EQ(count_of(body, "kop-lt"), 0u);  // no labels given
    EXPECT_EQ(count_of(body, "kop-mt"), 0u);  // no top label
}

TEST(HeatMap, ValuesAreWrittenUpToTwelveByTwelve) {
    const std::string twelve = heat_map(grid(12, 12), {}, {}, "");
    // s = 254 / 12 = 21.17, x0 = 180; the font 6.8 is raised to 8.
    EXPECT_TRUE(twelve.starts_with("<rect class=\"kop-hp\" x=\"180.0\" y=\"52.0\" width=\"20.2\""))
        << twelve.substr(0, 120);
    EXPECT_EQ(count_of(twelve, "kop-ht"), 144u);
    EXPECT_EQ(count_of(twelve, "font-size=\"8\""), 144u);
    // One row more than twelve drops all the numbers, not just those of the extra row.
    EXPECT_EQ(count_of(heat_map(grid(13, 12), {}, {}, ""), "kop-ht"), 0u);
}

// With a largest magnitude of 0 there is nothing to scale by, so each cell gets the lowest
// opacity, 0.12.
TEST(HeatMap, AllZerosAreFaintPositiveCells) {
    const std::string body = heat_map(grid(2, 2, 0.0), {}, {}, "");
    EXPECT_EQ(count_of(body, "class=\"kop-hp\""), 4u);
    EXPECT_EQ(count_of(body, "fill-opacity=\"0.12\""), 4u);
    EXPECT_NE(heat_map({{-0.0, 1.0}}, {}, {}, "").find("class=\"kop-hp\""), std::string::npos);
}

TEST(HeatMap, AValueThatIsNotFiniteIsAnEmptyOutline) {
    const std::string body = heat_map({{NaN, 2.0}, {1.0, INFINITY}}, {}, {}, "");
    EXPECT_EQ(count_of(body, "<rect class=\"kop-f\""), 2u);
    // The outline spans the full pitch of 70, without the gap of filled cells. Two columns start
    // at x = (394 - 140) / 2 + 110 = 237.
    EXPECT_NE(body.find("<rect class=\"kop-f\" x=\"237.0\" y=\"52.0\" width=\"70.0\" height=\"70.0\"/>"),
              std::string::npos)
        << body;
    // The largest magnitude is 2: the 1 is half as strong, the 2 at full strength.
    EXPECT_NE(body.find("fill-opacity=\"0.51\""), std::string::npos);
    EXPECT_NE(body.find("fill-opacity=\"0.90\""), std::string::npos);
    // Only the finite values 2 and 1 are written; infinity must not count as the largest magnitude
    // either, or both would fade.
    EXPECT_EQ(count_of(body, "kop-ht"), 2u);
}

TEST(HeatMap, LabelsThinOutOnWideGrids) {
    struct Case {
        std::size_t columns;
        std::size_t labelled;
    };
    // At most 16 labels are drawn, at an even step: 17 columns take every second one (1, 3, ...
    // 17, so 9) and 40 every third (1, 4, ... 40, so 14).
    for (const Case& c : {Case{16, 16}, Case{17, 9}, Case{40, 14}}) {
        SCOPED_TRACE(c.columns);
        const std::string body = heat_map(grid(1, c.columns), {}, labels(c.columns), "");
        EXPECT_EQ(count_of(body, "kop-lt"), c.labelled);
    }
    // Rows follow the same rule: 20 rows with every second label give 10.
    EXPECT_EQ(count_of(heat_map(grid(20, 2), labels(20), {}, ""), "kop-lt"), 10u);
    // Fewer labels than rows: only those given.
    EXPECT_EQ(count_of(heat_map(grid(3, 2), {"one"}, {}, ""), "kop-lt"), 1u);
}

TEST(HeatMap, LongLabelsAreCutFromTheirSides) {
    const std::string body =
        heat_map(grid(2, 3), {"fourteen chars"}, {"fifteen letters"}, "");
    // A row label keeps its beginning, 7 characters and three dots. A column label keeps its end,
    // two dots and 6 characters.
    EXPECT_NE(body.find(">fourtee...</text>"), std::string::npos) << body;
    EXPECT_NE(body.find(">..etters</text>"), std::string::npos) << body;
    // Labels are escaped, since a bare < would break the markup.
    EXPECT_NE(heat_map(grid(1, 1), {"a<b"}, {}, "").find(">a&lt;b</text>"), std::string::npos);
}

// Each row draws as many cells as it has, 2 + 1 + 3 = 6, while the first row alone sets the column
// count for the layout. The third cell therefore starts at 237 + 2 * 70 = 377.
TEST(HeatMap, RaggedRowsKeepTheFirstRowsLayout) {
    const std::string body = heat_map({{1.0, 2.0}, {3.0}, {4.0, 5.0, 6.0}}, {}, {}, "");
    EXPECT_EQ(count_of(body, "<rect"), 6u);
    // The third cell of the last row lies right of the two-column layout.
    EXPECT_NE(body.find("x=\"377.0\" y=\"192.0\""), std::string::npos) << body;
}

// The limit includes the two dots. It counts characters rather than bytes, so five two-byte
// letters cut to 4 keep two whole letters. At a limit of 2 only the dots remain.
TEST(CutTextLeft, KeepsTheLastCharacters) {
    EXPECT_EQ(cut_text_left("fifteen letters", 8), "..etters");
    EXPECT_EQ(cut_text_left("eight ch", 8), "eight ch");
    EXPECT_EQ(cut_text_left("\u00e4\u00e4\u00e4\u00e4\u00e4", 4), "..\u00e4\u00e4");
    EXPECT_EQ(cut_text_left("abc", 2), "..");
}

}  // namespace
}  // namespace ko::figures
