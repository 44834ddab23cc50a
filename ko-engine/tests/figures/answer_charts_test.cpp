/*
 * Checks the two builders that draw an answer's rows as bars, one from the entries of a JSON
 * object and one from plain numbers that share a unit, and the title wording. A test wraps its
 * rows with context_of and passes the least number of bars it accepts. A builder that cannot reach
 * that number returns an empty result, so ASSERT_TRUE comes before the figure is used. Bodies are
 * checked by finding or counting pieces of SVG text.
 */
#include "figures/answer_charts.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

FigureContext context_of(std::vector<AnswerRow> rows) {
    return testing::answer_context(std::move(rows), "top");
}

// The comma goes before each key but the first, so n = 2 gives {"k0":1,"k1":1} and n = 0 gives {}.
std::string object_of(std::size_t n) {
    std::string text = "{";
    for (std::size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}";
}

TEST(AnswerChartFigure, DrawsTheNumbersOfAnObjectOutput) {
    // The z row comes first, but re and im make one complex number, so the figure comes from mix.
    // There "B" is text and drops out, which leaves two bars: enough for a minimum of 2, too few
    // for 3.
    const FigureContext context =
        context_of({row("z", R"({"re": 1, "im": 2})"), row("mix", R"({"A": 3, "B": "x", "C": 5})", "kg",
                                                               "stock by item")});
    auto two = answer_chart_figure(context, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->title, "The computed stock by item");
    EXPECT_EQ(two->caption, "Stock by item for your inputs: A 3, C 5.");
    EXPECT_EQ(count_of(two->body, "<rect class=\"kop-b\""), 2u);
    EXPECT_NE(two->body.find(">Stock by item (kg)</text>"), std::string::npos);
    EXPECT_NE(two->body.find("<text class=\"kop-mt\" x=\"96\" y=\"20\">top</text>"), std::string::npos);
    EXPECT_FALSE(answer_chart_figure(context, 3));
}

TEST(AnswerChartFigure, PassesOverComplexNumbersAndLargeObjects) {
    EXPECT_FALSE(answer_chart_figure(context_of({row("z", R"({"re": 1, "im": 2})")}), 1));
    EXPECT_FALSE(answer_chart_figure(context_of({row("o", R"({"a": "x"})")}), 0));
    // The limit lies at 30 entries: the object of 31 is skipped whole, not cut, and the search
    // goes on to the next row.
    auto next = answer_chart_figure(context_of({row("big", object_of(31)), row("small", object_of(30))}), 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->title, "The computed small");
    EXPECT_EQ(count_of(next->body, "<rect class=\"kop-b\""), 30u);
}

TEST(AnswerChartFigure, NamesEveryBarByItsWholeKeyWhereItFits) {
    auto figure =
        answer_chart_figure(context_of({row("o", R"({"a very long key": 2, "b": 3})")}), 1);
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find(">a very long key</text>"), std::string::npos);
    EXPECT_EQ(figure->caption,
              "o for your inputs: a very long key 2, b 3.");  // a symbol keeps its case
}

TEST(AnswerChartFigure, KeysResolvedByTheCaptionWhereKeysDoNotFit) {
    // Thirty such names cannot stand side by side, so the bars carry numbers and the caption
    // resolves them. Numbers count from 1: lot_29 becomes 30.
    std::string object = "{";
    for (int i = 0; i < 30; ++i)
        object += (i ? ",\"" : "\"") + std::string("lot_") + std::to_string(i) + "\":1";
    auto figure = answer_chart_figure(context_of({row("o", object + "}")}), 1);
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find("y=\"312\" text-anchor=\"middle\">30</text>"), std::string::npos);
    EXPECT_TRUE(figure->caption.ends_with(
        " Keys under the bars: 1 = lot_0, 2 = lot_1, 3 = lot_2, 4 = lot_3, "
        "5 = lot_4, 6 = lot_5, 7 = lot_6, 8 = lot_7, 9 = lot_8, 10 = lot_9, "
        "11 = lot_10, 12 = lot_11, 13 = lot_12, 14 = lot_13, 15 = lot_14, "
        "16 = lot_15, 17 = lot_16, 18 = lot_17, 19 = lot_18, 20 = lot_19, "
        "21 = lot_20, 22 = lot_21, 23 = lot_22, 24 = lot_23, 25 = lot_24, "
        "26 = lot_25, 27 = lot_26, 28 = lot_27, 29 = lot_28, 30 = lot_29."))
        << figure->caption;
}

TEST(AnswerValuesFigure, NamesThatMeetAtTwelveCharactersReadApart) {
    // Cut to 12 characters both would read "probabili...".
    auto figure = answer_values_figure(
        context_of({row("probability_accept", "1"), row("probability_reject", "5e-324")}), 2);
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find(">probability_accept</text>"), std::string::npos) << figure->body;
    EXPECT_NE(figure->body.find(">probability_reject</text>"), std::string::npos);
    std::vector<AnswerRow> rows;
    for (const char* name :
         {"expected_profit", "expected_shortage", "expected_leftover", "expected_sales",
          "expected_cost", "expected_demand", "expected_revenue"})
        rows.push_back(row(name, "1"));
    auto keyed = answer_values_figure(context_of(rows), 2);
    ASSERT_TRUE(keyed);
    // A cut label such as "expected..." would count here too, so zero shows that no bar kept part
    // of its name.
    EXPECT_EQ(count_of(keyed->body, "expected"), 0u) << keyed->body;
    EXPECT_TRUE(keyed->caption.ends_with(
        " Keys under the bars: 1 = expected_profit, 2 = expected_shortage, "
        "3 = expected_leftover, 4 = expected_sales, 5 = expected_cost, "
        "6 = expected_demand, 7 = expected_revenue."))
        << keyed->caption;
}

TEST(AnswerValuesFigure, AValueReadsOneTextOnItsBarAndInTheCaption) {
    auto figure =
        answer_values_figure(context_of({row("beta", "0.9999932"), row("arl", "370.4")}), 2);
    ASSERT_TRUE(figure);
    // Four significant digits would round 0.9999932 to 1, which the value is not. Bar and caption
    // must agree, or one output would seem to have two values.
    EXPECT_NE(figure->body.find(">0.99999</text>"), std::string::npos) << figure->body;
    EXPECT_EQ(
        figure->caption,
        "Every answer of one unit for your inputs: beta (beta) = 0.99999; arl (arl) = 370.4.");
}

TEST(AnswerValuesFigure, GroupsOutputsByUnit) {
    // Of the kg rows only m1 and m2 count: true is no number and 1e400 overflows a double. Two kg
    // values beat the single one in s. m2 has no label, so its name fills the parentheses.
    const FigureContext context =
        context_of({row("m1", "2", "kg", "first mass"), row("t", "3", "s"), row("m2", "4.5", "kg"),
                    row("flag", "true", "kg"), row("bad", "1e400", "kg")});
    auto figure = answer_values_figure(context, 2);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed values side by side");
    EXPECT_EQ(figure->caption, "Every answer of one unit for your inputs: m1 (first mass) = 2; m2 (m2) = 4.5.");
    EXPECT_NE(figure->body.find(">Value (kg)</text>"), std::string::npos);
    EXPECT_EQ(count_of(figure->body, "<rect class=\"kop-b\""), 2u);
    EXPECT_FALSE(answer_values_figure(context, 3));
}

TEST(AnswerValuesFigure, TheFirstUnitWinsATie) {
    const FigureContext context = context_of({row("t", "3", "s"), row("m", "4", "kg")});
    // Two numbers exist, but no unit holds both, so a minimum of 2 fails. With 1, s and kg tie and
    // the earlier row decides.
    EXPECT_FALSE(answer_values_figure(context, 2));
    auto figure = answer_values_figure(context, 1);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed t");  // a one-letter symbol keeps its case
    EXPECT_EQ(figure->caption, "The answer for your inputs: t (t) = 3.");
}

TEST(AnswerValuesFigure, DrawsAtMostTwelve) {
    std::vector<AnswerRow> rows;
    for (int i = 0; i < 13; ++i) rows.push_back(row("x_exact_form" + std::to_string(i), std::to_string(i), "1"));
    auto figure = answer_values_figure(context_of(rows), 2);
    ASSERT_TRUE(figure);
    EXPECT_EQ(count_of(figure->body, "<rect class=\"kop-b\""), 12u);
    EXPECT_NE(figure->body.find(">Value</text>"), std::string::npos);
    // The opening parenthesis keeps the same names in the keys sentence out of this count.
    EXPECT_EQ(count_of(figure->caption, " (x_exact_form"), 12u);
    EXPECT_NE(figure->caption.find(" Keys under the bars: 1 = x_exact_form0, "), std::string::npos);
}

TEST(AnswerValuesFigure, NeedsANumber) {
    // Neither builder stands in for the other: a number inside an object is no value here, and the
    // bare 1 below is no object.
    EXPECT_FALSE(answer_values_figure(context_of({row("t", "\"x\""), row("o", R"({"a": 1})")}), 1));
    EXPECT_FALSE(answer_chart_figure(context_of({row("t", "\"x\""), row("n", "1")}), 1));
}

TEST(AnswerValuesFigure, NoFigureForValuesNoAxisCanSpan) {
    // The largest finite double still reads as a number, but padding the axis range around it
    // overflows.
    EXPECT_FALSE(answer_values_figure(context_of({row("rate", "1.7976931348623157e308", "1/h")}), 1));
    EXPECT_FALSE(answer_chart_figure(context_of({row("o", R"({"a": 1.7976931348623157e308, "b": 1})")}), 1));
}

TEST(ComputedTitle, KeepsWordingThatStartsWithThe) {
    EXPECT_EQ(computed_title("Reorder point"), "The computed reorder point");
    EXPECT_EQ(computed_title("EOQ"), "The computed EOQ");
    // The usual form would read "The computed the expected wait", so the remark moves to the end.
    // The match ignores case but needs the whole word, hence "Theory" is treated as usual.
    EXPECT_EQ(computed_title("the expected wait"), "The expected wait, as computed");
    EXPECT_EQ(computed_title("THE RATE"), "THE RATE, as computed");
    EXPECT_EQ(computed_title("Theory"), "The computed theory");
    // The wording is cut to 70 characters, 67 letters and three dots; the opening "The computed "
    // comes on top of that.
    EXPECT_EQ(computed_title(std::string(80, 'a')), "The computed " + std::string(67, 'a') + "...");
}

TEST(AnswerValuesFigure, SingleOutputTitleDropsItsUnit) {
    auto figure = answer_values_figure(context_of({row("R", "42", "units", "Reorder point")}), 1);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed reorder point");
    EXPECT_EQ(figure->caption, "The answer for your inputs: R (Reorder point) = 42.");
    EXPECT_NE(figure->body.find(">Value (units)</text>"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
