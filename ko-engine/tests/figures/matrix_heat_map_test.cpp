/*
 * Checks the heat map drawn from an answer's matrix output: which output is taken, how cells are
 * classed and labelled, and when no figure comes back. Each case builds a context from answer
 * rows, asks for an optional draft and searches its title, caption and SVG body as text.
 */
#include "figures/matrix_heat_map.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

FigureContext context_of(std::vector<AnswerRow> rows) {
    return testing::answer_context(std::move(rows), "n = 2");
}

TEST(MatrixHeatMap, DrawsTheFirstMatrixOutputCellByCell) {
    const auto draft = matrix_heat_map_figure(
        context_of({row("n", "2"), row("p", "[[0.5, 0.5], [0.2, 0.8], [0, 1]]", "", "transition probabilities"),
                    row("q", "[[1, 2]]")}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "The computed transition probabilities (3 x 2)");
    EXPECT_EQ(draft->caption,
              "Each cell is one entry of p for your inputs (row by row; shade by size and sign).");
    // Three rows of two give six cells. The 0 entry is among them, so zero shares the class of the
    // positive entries.
    EXPECT_EQ(count_of(draft->body, "class=\"kop-hp\""), 6u);
    EXPECT_TRUE(draft->body.starts_with("<text class=\"kop-mt\" x=\"96\" y=\"20\">n = 2</text>"));
    for (const char* label : {">1</text>", ">2</text>", ">3</text>"})
        EXPECT_NE(draft->body.find(std::string("font-size=\"12\"") + label), std::string::npos) << label;
}

TEST(MatrixHeatMap, NeedsMoreThanOneCellAndNoEdges) {
    EXPECT_FALSE(matrix_heat_map_figure(context_of({row("m", "[[3]]")})));
    EXPECT_FALSE(matrix_heat_map_figure(context_of({row("edge_weights", "[[1, 2], [3, 4]]")})));
    EXPECT_FALSE(matrix_heat_map_figure(context_of({row("m", "[[1, 2], [3]]")})));
    // The single-cell m is passed over and the search goes on to w, instead of ending without a
    // figure.
    const auto one_by_two = matrix_heat_map_figure(context_of({row("m", "[[3]]"), row("w", "[[1, -2]]")}));
    ASSERT_TRUE(one_by_two);
    EXPECT_EQ(one_by_two->title, "The computed w (1 x 2)");
    EXPECT_EQ(count_of(one_by_two->body, "class=\"kop-hn\""), 1u);
}

}  // namespace
}  // namespace ko::figures
