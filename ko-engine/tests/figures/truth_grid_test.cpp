/*
 * Draws small truth tables and Karnaugh maps and searches the SVG text they return. Cells are
 * passed by row number, which is the assignment read as a binary number with the first variable as
 * its highest digit. The expected coordinates are literal, so a change to sizes, margins or the
 * order of attributes breaks these tests even where the picture looks the same.
 */
#include "figures/truth_grid.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;

bool has(const std::string& body, std::string_view part) { return body.find(part) != std::string::npos; }

// Marks each value as computed. A failed cell has to be written out with false, as the dash test
// does.
std::vector<TruthCell> cells_of(std::vector<double> values) {
    std::vector<TruthCell> cells;
    for (double v : values) cells.push_back({true, v});
    return cells;
}

// The header row is 24 high and starts at 124, so row 2 starts at 148 + 2 * 24 = 196, where the
// ring sits. The long name is cut to 10 characters, dots included.
TEST(TruthGrid, LaysOutTwoVariablesAndOneColumn) {
    const std::string body =
        truth_grid({"alpha_beta_gamma", "b"}, {{"Q", cells_of({0, 1, -2.5, 1})}}, 2, "top");
    EXPECT_TRUE(has(body, "<line class=\"kop-g\" x1=\"296.0\" y1=\"124.0\" x2=\"296.0\" y2=\"244.0\"/>"
                          "<line class=\"kop-g\" x1=\"152.0\" y1=\"148.0\" x2=\"368.0\" y2=\"148.0\"/>"));
    EXPECT_TRUE(has(body, "<text class=\"kop-bt\" x=\"188.0\" y=\"141.3\" text-anchor=\"middle\" font-size=\"14\">"
                          "alpha_b...</text>"));
    // Zero has a class of its own and other numbers share one: of 0, 1, -2.5 and 1, one cell is
    // kop-b4 and three are kop-b.
    EXPECT_EQ(count_of(body, "<rect class=\"kop-b4\""), 1u);
    EXPECT_EQ(count_of(body, "<rect class=\"kop-b\""), 3u);
    EXPECT_TRUE(has(body, ">-2.5</text>"));
    // The ring outlines row 2, right after its cell.
    EXPECT_TRUE(has(body, ">-2.5</text><rect class=\"kop-k\" x=\"150.0\" y=\"196.0\" width=\"220.0\" height=\"24.0\"/>"));
    EXPECT_TRUE(has(body, "<text class=\"kop-mt\" x=\"96\" y=\"20\">top</text>"));
    EXPECT_FALSE(has(truth_grid({"a"}, {{"Q", {}}}, std::nullopt, ""), "kop-mt"));
}

// Two variables need four rows, but the column has two cells, one of them failed. The failed one
// and the two absent ones give 3 dashes, and the single computed cell is the one rectangle.
TEST(TruthGrid, ShowsADashForFailedAndMissingCells) {
    const std::string body = truth_grid({"a", "b"}, {{"Q", {{true, 1}, {false, 0}}}}, std::nullopt, "");
    EXPECT_EQ(count_of(body, ">-</text>"), 3u);
    EXPECT_EQ(count_of(body, "<rect"), 1u);
}

// Height is shared by 16 rows and a header, width by 4 variables and 3 columns. The columns are
// empty, so 16 * 3 = 48 cells show a dash.
TEST(TruthGrid, ShrinksForFourVariablesAndThreeColumns) {
    const std::vector<TruthColumn> columns = {{"first_col_x", {}}, {"second", {}}, {"third", {}}};
    const std::string body = truth_grid({"a", "b", "c", "d"}, columns, std::nullopt, "");
    // h = 300/17, w = 440/7: top 34, left 40, font 13, names cut to 9.
    EXPECT_TRUE(has(body, "<text class=\"kop-bt\" x=\"71.4\" y=\"46.7\" text-anchor=\"middle\" font-size=\"13\">a</text>"));
    EXPECT_TRUE(has(body, ">first_...</text>"));
    EXPECT_TRUE(has(body, "x1=\"40.0\" y1=\"51.6\" x2=\"480.0\""));
    EXPECT_EQ(count_of(body, ">-</text>"), 48u);
}

// Cell 11 is 01011 in binary: a b = 01 picks row 1 and c d e = 011 picks column 2, as the columns
// run 000, 001, 011, 010. Its left edge is 120 + 2 * 47.5 = 215.
TEST(KarnaughGrid, OrdersFiveVariablesByGrayCode) {
    std::vector<TruthCell> cells(32);
    cells[11] = {true, 7};
    const std::string body = karnaugh_grid({"a", "b", "c", "d", "e"}, cells, 11, "");
    // t = 47.5, f = 14, left = 120, centre = 310.
    EXPECT_TRUE(has(body, "<text class=\"kop-l\" x=\"310.0\" y=\"48\" text-anchor=\"middle\">c d e</text>"
                          "<text class=\"kop-l\" x=\"80.0\" y=\"68.0\" text-anchor=\"end\">a b</text>"));
    for (const char* label : {"000", "001", "011", "010", "110", "111", "101", "100"})
        EXPECT_TRUE(has(body, std::string("text-anchor=\"middle\">") + label + "</text>")) << label;
    // Plain counting would put 010 before 011; in Gray code neighbouring columns differ in one
    // digit.
    EXPECT_LT(body.find(">011</text>"), body.find(">010</text>"));
    // Row 1 (01), column 2 (011) holds cell 11, ringed.
    EXPECT_TRUE(has(body, "<rect class=\"kop-b\" x=\"215.0\" y=\"121.5\" width=\"45.5\" height=\"45.5\"/>"
                          "<text class=\"kop-bt\" x=\"237.8\" y=\"150.2\" text-anchor=\"middle\" font-size=\"14\">7</text>"
                          "<rect class=\"kop-k\" x=\"213.0\" y=\"119.5\" width=\"49.5\" height=\"49.5\"/>"));
    EXPECT_EQ(count_of(body, "<rect class=\"kop-f\""), 31u);
}

// Eight columns of 30 centred on 310 start at 190, and each cell is drawn 28 wide, which leaves a
// gap of 2.
TEST(KarnaughGrid, SixVariablesMakeAnEightByEightMap) {
    const std::string body = karnaugh_grid({"a", "b", "c", "d", "e", "f"}, cells_of(std::vector<double>(64, 0)),
                                           std::nullopt, "");
    EXPECT_EQ(count_of(body, "<rect class=\"kop-b4\""), 64u);
    // t = 30, f = 12, left = 190.
    EXPECT_TRUE(has(body, "<rect class=\"kop-b4\" x=\"190.0\" y=\"74.0\" width=\"28.0\" height=\"28.0\"/>"
                          "<text class=\"kop-bt\" x=\"204.0\" y=\"93.2\" text-anchor=\"middle\" font-size=\"12\">0</text>"));
}

}  // namespace
}  // namespace ko::figures
