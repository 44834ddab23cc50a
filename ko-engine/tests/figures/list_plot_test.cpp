/*
 * Checks which picture list_plot_figure makes of computed answer rows, and the wording that goes
 * with it. Each test writes its rows as bracketed list text, wraps them with context_of and
 * inspects the returned draft: title, caption, and an SVG body searched for pieces of markup.
 * Together the tests pin the order of choice: a list with fractions is plotted against a long
 * enough increasing list where there is one; otherwise the entries of one list, or of several
 * related ones, are drawn by position, as bars or as a line. Without a usable numeric list the
 * result is empty.
 */
#include "figures/list_plot.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

FigureContext context_of(std::vector<AnswerRow> rows) {
    return testing::answer_context(std::move(rows), "label");
}

std::string numbers(std::size_t n, double first = 1.0, double step = 1.0) {
    std::string text = "[";
    // std::to_string writes six decimals, so numbers(2) is "[1.000000, 2.000000]". Captions that
    // show a plain 8 therefore depend on the figure formatting the value itself, not echoing this
    // text.
    for (std::size_t i = 0; i < n; ++i)
        text += (i ? ", " : "") + std::to_string(first + step * static_cast<double>(i));
    return text + "]";
}

// The lines from the zero line to a point: every "kop-g" line but the grid.
std::size_t stems(const std::string& body) {
    // Grid lines share the class of the stems, so they are told apart by where they start:
    // vertical ones at the plot's top, y 44, horizontal ones at its left edge, x 96. The
    // arithmetic is unsigned, so subtracting more than the first count would wrap to a huge
    // number.
    return count_of(body, "<line class=\"kop-g\"") - count_of(body, "y1=\"44\" x2=") -
           count_of(body, "<line class=\"kop-g\" x1=\"96\" y1=");
}

TEST(ListPlot, EveryEntryOfOneListAsBars) {
    const auto draft = list_plot_figure(context_of(
        {row("forecasts", "[10.5, 11, 12.25, 13, 14, 15, 16, 17, 18, 19, 20, 21]", "units", "Forecast demand")}));
    // Stops the test on an empty result, because the lines below dereference the draft.
    ASSERT_TRUE(draft);
    // The title takes the row's label with a lower-case first letter, while the caption takes the
    // row's name.
    EXPECT_EQ(draft->title, "The computed forecast demand");
    EXPECT_EQ(draft->caption,
              "Every entry of forecasts as computed for your inputs (12 entries: 10.5, 11, 12.25, 13, 14, 15, 16,"
              " 17 ...).");
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-b\""), 12u);
    EXPECT_NE(draft->body.find(">Entry</text>"), std::string::npos);
    EXPECT_NE(draft->body.find(">Forecast demand (units)</text>"), std::string::npos);
    for (const char* label : {">1</text>", ">12</text>"})
        EXPECT_NE(draft->body.find(std::string("y=\"298\" text-anchor=\"middle\"") + label), std::string::npos);
}

TEST(ListPlot, TheCaptionListsEightValuesAtMost) {
    EXPECT_EQ(list_plot_figure(context_of({row("x", numbers(8))}))->caption.find("..."), std::string::npos);
    EXPECT_TRUE(list_plot_figure(context_of({row("x", numbers(9))}))->caption.ends_with(", 8 ...)."));
}

// In order: a single entry, a text entry, a number too large for a double, a bare number and a
// nested list. The list of 401 entries below is refused for its length alone.
TEST(ListPlot, NoNumericListNoFigure) {
    for (const char* value : {"[1]", "[1, \"a\"]", "[1, 1e400]", "3", "[[1, 2]]"})
        EXPECT_FALSE(list_plot_figure(context_of({row("x", value)}))) << value;
    std::string long_list = numbers(401);
    EXPECT_FALSE(list_plot_figure(context_of({row("x", long_list)})));
}

// One fraction is enough to make a y list: forecast also holds the whole numbers 12 and 14.
TEST(ListPlot, AListOfDecimalsAgainstAnIncreasingList) {
    const auto draft = list_plot_figure(context_of({row("periods", "[1, 2, 3, 4, 5]", "", "Period"),
                                                    row("forecast", "[10.5, 11.5, 12, 13.5, 14]", "units", "Forecast")}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "Forecast against period");
    EXPECT_EQ(draft->caption, "The computed forecast plotted against periods (5 points, from your inputs).");
    EXPECT_EQ(count_of(draft->body, "<path class=\"kop-c\" d=\"M"), 1u);
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-d\""), 5u);
    EXPECT_EQ(stems(draft->body), 5u);
    // Whole numbers are no y list: every entry instead.
    const auto whole = list_plot_figure(
        context_of({row("periods", "[1, 2, 3, 4, 5]"), row("forecast", "[10, 11, 12, 13, 14]")}));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->caption.starts_with("Every entry of periods")) << whole->caption;
    // Three increasing values never serve as the x list.
    const auto short_x = list_plot_figure(context_of({row("p", "[1, 2, 3]"), row("f", "[0.5, 1.5, 2.5]")}));
    EXPECT_TRUE(short_x->caption.starts_with("Every entry of p"));
}

// Both t and low increase over five entries; t comes first and becomes the x list. The last value
// of high, -5.5, keeps that list from increasing, yet it is still plotted.
TEST(ListPlot, SeveralListsAgainstOneShareALegend) {
    const auto draft = list_plot_figure(context_of(
        {row("t", numbers(5)), row("low", "[0.5, 1.5, 2.5, 3.5, 4.5]"), row("high", "[1.5, 2.5, 3.5, 4.5, -5.5]")}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "Value against t");
    EXPECT_EQ(draft->caption, "The computed low and high plotted against t (5 points, from your inputs).");
    EXPECT_NE(draft->body.find(">low</text>"), std::string::npos);
    EXPECT_NE(draft->body.find("<path class=\"kop-c2\""), std::string::npos);
}

// Starting at 0.5 gives y its fractions, so it is plotted against t. The 250 points are thinned to
// 200 dots.
TEST(ListPlot, ManyPointsGetDotsButNoStems) {
    const auto draft = list_plot_figure(context_of({row("t", numbers(250)), row("y", numbers(250, 0.5))}));
    ASSERT_TRUE(draft);
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-d\""), 200u);
    EXPECT_EQ(stems(draft->body), 0u);
}

// Names decide what belongs together: a common beginning (cusum_), a common ending (_time), or
// both names very short. The lists have at most three entries, too few for an x list, so none of
// these cases turns into a plot of one list against another.
TEST(ListPlot, RelatedListsArePlottedTogether) {
    const auto together = list_plot_figure(
        context_of({row("cusum_hi", "[0, 1.5, 2]", "kg"), row("cusum_lo", "[0.5, 0, 1]", "kg"), row("other", "[1.5, 2, 3]", "kg")}));
    ASSERT_TRUE(together);
    EXPECT_EQ(together->title, "The computed cusum_hi, cusum_lo");
    EXPECT_EQ(together->caption,
              "Every entry of cusum_hi, cusum_lo as computed for your inputs (3 entries, cusum_hi first: 0, 1.5,"
              " 2).");
    EXPECT_NE(together->body.find(">Value (kg)</text>"), std::string::npos);
    const auto apart = list_plot_figure(context_of({row("alpha", "[0.5, 1]"), row("beta", "[0.5, 2]")}));
    EXPECT_EQ(apart->caption, "Every entry of alpha as computed for your inputs (2 entries: 0.5, 1).");
    const auto suffix = list_plot_figure(context_of({row("x_time", "[1, 2]"), row("y_time", "[3, 4]"), row("w", "[5, 6]")}));
    EXPECT_EQ(suffix->title, "The computed x_time, y_time");
    const auto short_names = list_plot_figure(context_of({row("a", "[1, 2]"), row("bc", "[3, 4]")}));
    EXPECT_EQ(short_names->title, "The computed a, bc");
    // Another unit, length or whole-number status keeps a list apart.
    const auto unrelated = list_plot_figure(
        context_of({row("xs", "[1, 2]", "kg"), row("xs2", "[1, 2]", "s"), row("xs3", "[1, 2, 3]"), row("xs4", "[1.5, 2]")}));
    EXPECT_EQ(unrelated->title, "The computed xs");
}

// Pins both sides of the switch: 40 entries are still bars, 41 become a line.
TEST(ListPlot, FortyOneEntriesMakeALine) {
    const auto line = list_plot_figure(context_of({row("x", numbers(41, 0.5))}));
    ASSERT_TRUE(line);
    EXPECT_EQ(count_of(line->body, "<path class=\"kop-c\""), 1u);
    EXPECT_EQ(count_of(line->body, "<rect class=\"kop-b\""), 0u);
    EXPECT_NE(line->body.find(">40</text>"), std::string::npos);  // an x tick
    const auto bars = list_plot_figure(context_of({row("x", numbers(40, 0.5))}));
    EXPECT_EQ(count_of(bars->body, "<rect class=\"kop-b\""), 40u);
}

TEST(ListPlot, ATextListOfTheSameLengthLabelsTheEntries) {
    // The names are no numeric list, so times alone is drawn and the names replace the entry
    // numbers below it. "fourteen chars" has 14 characters, past the length of 10 at which a cut
    // would show.
    const auto draft = list_plot_figure(context_of(
        {row("names", R"(["short", "fourteen chars", "c"])"), row("times", "[1.5, 2, 3]")}));
    ASSERT_TRUE(draft);
    // Every name whole where the names stand apart: no cut at 10 characters.
    EXPECT_NE(draft->body.find(">fourteen chars</text>"), std::string::npos) << draft->body;
    EXPECT_NE(draft->body.find(">short</text>"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
