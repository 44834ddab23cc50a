/*
 * Tests for the helpers that turn axis ranges, titles and legend names into SVG text. A range
 * becomes tick values, then a number of digits that keeps the labels distinct and readable, then
 * pixel positions and drawn labels, and the tests check these stages both alone and in the
 * finished markup. Exact strings pin the layout for a few inputs, while regular expressions pull
 * labels back out of the body so that spacing can be measured over many ranges. A test that draws
 * twice into one string clears it in between, so that matches from the first drawing cannot count.
 */
#include "figures/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "figure_test_support.h"
#include "figures/text_boxes.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {
namespace {

using testing::count_of;

// Pixels run from 96 at lo to 504 at hi, the left and right edges of the plot frame, so this
// stands for an x axis.
ChartAxis linear(double lo, double hi) {
    return {lo, hi, 96.0, 504.0, false};
}

// Runs from 278 at lo to 44 at hi: SVG y grows downwards, so a larger value gets a smaller
// coordinate.
ChartAxis logarithmic(double lo, double hi) {
    return {lo, hi, 278.0, 44.0, true};
}

// Expected ticks are multiples of the step that lie within the range. For 0.3 to 10 the step is 2,
// so the first tick is 2 and not lo. An empty range (5 to 5), a reversed one (7 to 3) and an
// infinite hi give lo alone.
TEST(AxisTicks, LinearStepsOfOneTwoOrFive) {
    struct Case {
        double lo, hi;
        std::vector<double> ticks;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, 10, {0, 2, 4, 6, 8, 10}},
        {0, 1, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},  // the last passes by the tolerance
        {-1, 1, {-1, -0.5, 0, 0.5, 1}},                    // an exact 0, not a tiny remainder
        {0.3, 10, {2, 4, 6, 8, 10}},
        {5, 5, {5}},
        {7, 3, {7}},
        {-1e308, 1e308, {-1e308, -5e307, 0, 5e307, 1e308}},  // a span beyond a double, by halves
        {0, inf, {0}},
        {1, 1.000001, {1, 1.0000002, 1.0000004, 1.0000006, 1.0000008, 1.000001}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = axis_ticks(linear(c.lo, c.hi));
        // A wrong count ends the test here, before the loop can index past the end of either list.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << " " << c.hi;
        // The tolerance is 1e-12 for ticks up to 1 and relative above that: at 1e308 it is 1e296,
        // far below the step of 5e307.
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12 * std::max(1.0, std::fabs(c.ticks[i])))
                << c.lo << " " << c.hi << " tick " << i;
    }
    // Negative zero compares equal to 0, so the table above cannot tell them apart and the sign
    // bit is checked separately. Index 2 is the middle of the five ticks -1, -0.5, 0, 0.5, 1.
    const std::vector<double> middle = axis_ticks(linear(-1, 1));
    EXPECT_FALSE(std::signbit(middle[2]));
}

// At 1e16 neighbouring doubles are 2 apart, so a step of 2 still moves and gives ticks at the
// offsets 0, 2, 4, 6 and 8.
TEST(AxisTicks, LinearStopsAtTwelve) {
    // Near 1e17 the doubles lie 16 apart: adding the step 5 leaves v where it is.
    EXPECT_EQ(axis_ticks(linear(1e16, 1e16 + 8)).size(), 5u);
    // A loop that only waits for v to pass hi would not end here, since v stays put; the cap of
    // twelve ticks stops it.
    EXPECT_EQ(axis_ticks(linear(1e17, 1e17 + 16)).size(), 12u);
}

// Ticks are whole powers of ten inside the range, thinned when there are many: 1e-3 to 1e9 covers
// 13 powers and gets one in three, while the six from 1 to 1e5 are all kept. With no power inside,
// as for 2 to 5, the one tick is the geometric mean, sqrt(2 * 5).
TEST(AxisTicks, LogarithmicDecades) {
    struct Case {
        double lo, hi;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {2, 50, {10}},
        {2, 5, {std::sqrt(10.0)}},
        {1e-3, 1e9, {1e-3, 1, 1e3, 1e6, 1e9}},
        {1, 1e5, {1, 10, 100, 1000, 1e4, 1e5}},
        {1 / 1.3, 1.3e5, {1, 10, 100, 1000, 1e4, 1e5}},
        {1e-22, 1e-21, {1e-22, 1e-21}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = axis_ticks(logarithmic(c.lo, c.hi));
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << " " << c.hi;
        // This comparison allows four units in the last place, since a tick may come from a square
        // root; the check after the loop asks for exact equality.
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << c.lo << " " << c.hi << " tick " << i;
    }
    // 1e-3 is the reciprocal of the exact 1000, correctly rounded.
    EXPECT_EQ(axis_ticks(logarithmic(1e-3, 5e-3)).front(), 1e-3);
}

TEST(AxisTicks, LogarithmicRangeBeyondTheDoublesEndsQuickly) {
    // hi * 1.3 overflowed: the decades run to 2^31 - 1, and only finite powers are ticks.
    const std::vector<double> ticks =
        axis_ticks(logarithmic(1e300, std::numeric_limits<double>::infinity()));
    // front() on an empty vector is undefined, so an empty result has to end the test first.
    ASSERT_FALSE(ticks.empty());
    EXPECT_DOUBLE_EQ(ticks.front(), 1e300);
    for (double t : ticks) EXPECT_TRUE(std::isfinite(t) && t > 0.0) << t;
    // log10(0) is minus infinity, so there is no lowest decade to start from. The loop checks the
    // ticks that come back and does not require that there are some.
    const std::vector<double> tiny = axis_ticks(logarithmic(0.0, 1.0));
    for (double t : tiny) EXPECT_TRUE(std::isfinite(t) && t > 0.0) << t;
}

// On the linear axis 5 is halfway, 96 + 0.5 * 408 = 300, and 20 is twice the span, 96 + 2 * 408 =
// 912. On the logarithmic axis 10 is halfway between 1 and 100 in decades, so it lands at 278 -
// 0.5 * 234 = 161.
TEST(AxisPosition, MapsLinearlyAndOnDecades) {
    EXPECT_DOUBLE_EQ(axis_position(linear(0, 10), 5), 300.0);
    EXPECT_DOUBLE_EQ(axis_position(linear(0, 10), 20), 912.0);  // not clamped
    EXPECT_DOUBLE_EQ(axis_position(logarithmic(1, 100), 10), 161.0);
    // A whole number keeps its .0 as well; the exact markup strings in later tests depend on this.
    EXPECT_EQ(coord(300), "300.0");
    EXPECT_EQ(coord(96.04), "96.0");
    EXPECT_EQ(coord(123.46), "123.5");
    EXPECT_EQ(coord(-2.25), "-2.2");  // correctly rounded from the double, ties to even
    EXPECT_EQ(coord(0.05), "0.1");    // 0.05 is a little above the tie
}

TEST(AxesFrame, WritesGridFrameTitlesAndLabel) {
    std::string body;
    axes_frame(body, linear(0, 10), ChartAxis{0, 1, 278, 44, false}, "Demand", "Cost", "Q = 5");
    // Six x ticks, 0 to 10 by 2, and six y ticks, 0 to 1 by 0.2, make the twelve grid lines.
    EXPECT_EQ(count_of(body, "<line class=\"kop-g\""), 12u);
    EXPECT_NE(body.find("<line class=\"kop-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/>"
                        "<text class=\"kop-t\" x=\"96.0\" y=\"298\" text-anchor=\"middle\">0</text>"),
              std::string::npos);
    // y = 0.4 falls at 278 - 0.4 * 234 = 184.4. Its label ends at x = 90, 6 left of the frame,
    // with the baseline 5 below the line.
    EXPECT_NE(body.find("<line class=\"kop-g\" x1=\"96\" y1=\"184.4\" x2=\"504\" y2=\"184.4\"/>"
                        "<text class=\"kop-t\" x=\"90\" y=\"189.4\" text-anchor=\"end\">0.4</text>"),
              std::string::npos);
    // Both titles are centred on the frame: 300 is the middle of 96 and 504, 161 the middle of 44
    // and 278. The y title is turned about its own anchor point and reads upwards.
    EXPECT_NE(body.find("<rect class=\"kop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
                        "<text class=\"kop-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Demand</text>"
                        "<text class=\"kop-l\" transform=\"translate(16,161.0) rotate(-90)\" "
                        "text-anchor=\"middle\">Cost</text>"
                        "<text class=\"kop-mt\" x=\"96\" y=\"20\">Q = 5</text>"),
              std::string::npos);
}

TEST(AxesFrame, LeavesOutWhatIsAbsentAndCutsLongTitles) {
    std::string body;
    // An absent axis adds no grid lines or tick labels and an empty title no text element, so only
    // the frame rectangle is left.
    axes_frame(body, std::nullopt, std::nullopt, "", "", "");
    EXPECT_EQ(body, "<rect class=\"kop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>");
    body.clear();
    const std::string x_title =
        "Annual usage value of each item (annual demand x unit cost) in dollars";
    // The cut removes the '<' at the end of the y title. The label a<b is short enough to stay
    // whole and shows the escaping.
    axes_frame(body, std::nullopt, std::nullopt, x_title, std::string(40, 'y') + "<", "a<b");
    // Cut between words to the width that keeps it inside the view box.
    EXPECT_NE(body.find(">Annual usage value of each item (annual demand...</text>"),
              std::string::npos)
        << body;
    // A single word too wide keeps what fits of it.
    EXPECT_NE(body.find(">" + std::string(30, 'y') + "...</text>"), std::string::npos) << body;
    EXPECT_NE(body.find(">a&lt;b</text>"), std::string::npos);
}

// The cut takes words from before the closing unit: "the system, entry 2" gives way to the dots
// and (1/h) stays, so a shortened title still says what the axis is measured in.
TEST(AxesFrame, ATitleCutByItsMeasureKeepsItsUnit) {
    std::string body;
    axes_frame(body, std::nullopt, std::nullopt,
               "Constant failure rate of each component of the system, entry 2 (1/h)", "", "");
    EXPECT_NE(body.find(">Constant failure rate of each component of... (1/h)</text>"),
              std::string::npos)
        << body;
}

TEST(AxesFrame, TitlesStayInsideTheViewBox) {
    // Each title serves as x title and as y title, so it has to fit across the figure and, turned,
    // along its height. The 80 W's are one word with no space to cut at.
    for (const std::string& title :
         {std::string("Annual usage value of each item (annual demand x unit cost)"),
          std::string(80, 'W'), std::string("Required fraction answered within the target time")}) {
        std::string body;
        axes_frame(body, std::nullopt, std::nullopt, title, title, "");
        for (const Box& box : drawn_boxes(body)) {
            EXPECT_GE(box.left, 0.0) << title;
            EXPECT_LE(box.right, 520.0) << title;
            EXPECT_GE(box.top, 0.0) << title;
        }
    }
}

// The unnamed entry is skipped and the last four of the six named ones are drawn, so "one" and
// "two" are missing. The rightmost swatch stands at 504 - 6 - 26.35 - 4 - 12 = 455.65, written as
// 455.6, and the text to its left ends 6 before it.
TEST(ChartLegend, ShowsTheLastFourNamedEntriesFromTheRight) {
    std::string body;
    EXPECT_TRUE(chart_legend(body, {{"one", "kop-b"},
                                    {"two", "kop-b2"},
                                    {"", "kop-b3"},
                                    {"three", "kop-b3"},
                                    {"four", "kop-b4"},
                                    {"nnnnnnnnn nnnnnnnnnn nnnnnnnnn", "kop-b"},
                                    {"a&b", "kop-b2"}}));
    // Each entry advances by its swatch and 4, its measured text, and 6 before
    // the next swatch: "a&b" is 26.35 wide, so its swatch stands at 455.6. The
    // long name, measured whole, gives its last word.
    EXPECT_EQ(body,
              "<rect class=\"kop-b2\" x=\"455.6\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"kop-lt\" x=\"471.6\" y=\"37\">a&amp;b</text>"
              "<rect class=\"kop-b\" x=\"260.6\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"kop-lt\" x=\"276.6\" y=\"37\">nnnnnnnnn nnnnnnnnnn...</text>"
              "<rect class=\"kop-b4\" x=\"212.5\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"kop-lt\" x=\"228.5\" y=\"37\">four</text>"
              "<rect class=\"kop-b3\" x=\"155.8\" y=\"28\" width=\"12\" height=\"10\"/>"
              "<text class=\"kop-lt\" x=\"171.8\" y=\"37\">three</text>");
}

// The legend's entries as drawn: each swatch's class and the text after it.
std::vector<std::pair<std::string, std::string>> legend_entries(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> entries;
    // The pattern fixes the swatch's y and size and the label's y, so other rectangles and texts
    // do not match. Entries come back in drawing order, right to left.
    const std::regex entry(
        R"re(<rect class="([^"]*)" x="[^"]*" y="28" width="12" height="10"/><text class="kop-lt" x="[^"]*" y="37">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry);
         it != std::sregex_iterator(); ++it)
        entries.emplace_back((*it)[1], (*it)[2]);
    return entries;
}

// Underscores count as word breaks. In the second case only one of the two holding names is cut;
// the other is drawn whole.
TEST(ChartLegend, NamesAreCutBetweenWordsWhereTheCutTellsThemApart) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> drawn;  // right to left
    };
    const Case cases[] = {
        // Distinct first words: each name keeps one.
        {{"holding_cost_per_unit_of_stock", "shortage_cost_per_unit_short",
          "ordering_cost_per_order_placed", "total_annual_cost_of_the_plan"},
         {"total_annual...", "ordering...", "shortage...", "holding..."}},
        // "holding..." would begin both holding names: they keep a word more.
        {{"holding_cost_per_unit_and_year", "holding_time_per_unit_and_year", "cost"},
         {"cost", "holding_time...", "holding_cost_per_unit_and_year"}},
    };
    for (const Case& c : cases) {
        std::vector<LegendEntry> entries;
        // Classes follow the position: kop-b for k = 0, then kop-b2 for k = 1, kop-b3 for k = 2.
        for (std::size_t k = 0; k < c.names.size(); ++k)
            entries.push_back({c.names[k], std::string("kop-b") + (k ? std::to_string(k + 1) : "")});
        std::string body;
        ASSERT_TRUE(chart_legend(body, entries)) << c.names.front();
        const auto drawn = legend_entries(body);
        ASSERT_EQ(drawn.size(), c.drawn.size()) << body;
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_EQ(drawn[k].second, c.drawn[k]) << body;
        // 96 is the frame's left edge. The legend grows leftwards, so this is the side where it
        // could run out of room.
        for (const Box& box : drawn_boxes(body))
            EXPECT_GE(box.left, 96.0) << body;
    }
}

// Refusal is a normal result: chart_legend returns false and adds nothing to the body, so a caller
// has nothing to undo. legend_labels has to refuse the same entries.
TEST(ChartLegend, NoLegendWhereNoCutTellsTheEntriesApartInTheRoom) {
    const std::vector<std::vector<LegendEntry>> cases = {
        // Alike up to their last word, every cut reads like the others.
        {{"expected_holding_cost_per_unit", "kop-b"},
         {"expected_shortage_cost_per_unit", "kop-b2"},
         {"expected_holding_units_per_lot", "kop-b3"},
         {"the_expected_total_annual_cost", "kop-b4"}},
        // One word each, too wide together: nowhere to cut.
        {{std::string(30, 'n'), "kop-b"}, {std::string(30, 'm'), "kop-b2"}},
        // Two entries alike.
        {{"cost", "kop-b"}, {"cost", "kop-b2"}},
    };
    for (const auto& entries : cases) {
        std::string body;
        EXPECT_FALSE(chart_legend(body, entries)) << entries.front().name;
        EXPECT_EQ(body, "");
        EXPECT_FALSE(legend_labels(entries));
    }
    // The unnamed entry is left out here too. The colour word follows from the class: kop-b is
    // red, kop-d3 violet and kop-b4 grey.
    EXPECT_EQ(colours_sentence({{"a", "kop-b"}, {"", "kop-b2"}, {"c", "kop-d3"}, {"d", "kop-b4"}}),
              " Colours: red for a, violet for c, grey for d.");
}

// The x tick labels of a frame as drawn: (the label's x, its text).
std::vector<std::pair<std::string, std::string>> x_tick_labels(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> labels;
    // y tick labels share the class kop-t but are anchored at their end, and titles have another
    // class, so neither matches. The coordinate stays text, so tests can compare it exactly or
    // parse it.
    const std::regex tick(
        R"re(<text class="kop-t" x="([^"]*)" y="298" text-anchor="middle">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), tick);
         it != std::sregex_iterator(); ++it)
        labels.emplace_back((*it)[1], (*it)[2]);
    return labels;
}

std::vector<std::string> y_tick_texts(const std::string& body) {
    std::vector<std::string> labels;
    const std::regex tick(
        R"re(<text class="kop-t" x="[^"]*" y="[^"]*" text-anchor="end">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), tick);
         it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[1]);
    return labels;
}

// The count starts at 4 and rises until the labels differ. With 4 digits 0.99997, 0.99998 and
// 0.99999 would all read 1, so that list needs 5; telling 1.000012 from 1.000014 takes 7.
TEST(TickDigits, GrowUntilNoTwoTicksReadAlike) {
    struct Case {
        std::vector<double> ticks;
        unsigned digits;
    };
    const Case cases[] = {
        {{0, 2, 4}, 4},
        {{0.99997, 0.99998, 0.99999, 1}, 5},
        {{1.00001, 1.000012, 1.000014}, 7},
        {{1, 1.0000002, 1.0000004}, 8},
        {{5, 5}, 17},  // equal values never read apart: the digits stop at 17
        {{}, 4},
    };
    // Failures print the size because one case is empty and has no front().
    for (const Case& c : cases)
        EXPECT_EQ(tick_digits(c.ticks), c.digits) << c.ticks.size();
}

// Different labels are not enough; each has to read back close to its tick. On a logarithmic axis
// the error is judged in decades, so 4 digits may turn 9.9999999999999951e-115 into 1e-114.
TEST(TickDigits, GrowUntilEveryLabelReadsItsTick) {
    struct Case {
        std::vector<double> ticks;
        bool log;
        unsigned digits;
    };
    const Case cases[] = {
        // "1000", "1001", "1002" would read the axis twice as steep.
        {{1000.5, 1001, 1001.5}, false, 5},
        {{711796.5, 711797, 711797.5}, false, 7},
        // Decades a step of log10 apart: a power of ten read back lands on its tick.
        {{9.9999999999999951e-115, 1.0000000000000001e-29}, true, 4},
        {{1000.5}, false, 4},  // a lone tick keeps 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(tick_digits(c.ticks, c.log), c.digits) << c.ticks.front();
}

// Axes over many ranges and magnitudes, linear and logarithmic.
std::vector<ChartAxis> generated_axes(double from, double to) {
    // 86 exponents, 6 starts and 7 widths give 3612 linear axes, and the 5 positive starts add
    // 3010 logarithmic ones. Exponents end at 295, so the largest hi, about 9.99e295 * 1e5 * 1e6,
    // is near 1e307 and still finite.
    std::vector<ChartAxis> axes;
    for (int e = -300; e <= 300; e += 7)
        for (const double start : {1.0, 1.00005, 3.3, 7.12345, 9.99, -4.2})
            for (const double width : {1e-6, 1e-3, 0.05, 0.7, 3.0, 40.0, 1e5}) {
                const double lo = start * std::pow(10.0, e);
                // fabs keeps hi above lo for the negative start -4.2.
                const double hi = lo + std::fabs(lo) * width;
                axes.push_back(ChartAxis{lo, hi, from, to, false});
                // A logarithmic axis needs lo above 0. The factor 1e6 makes it span at least six
                // decades.
                if (lo > 0.0) axes.push_back(ChartAxis{lo, hi * 1e6, from, to, true});
            }
    return axes;
}

TEST(TickDigits, EveryLabelReadsBackWithinOnePercentOfAStep) {
    for (const ChartAxis& axis : generated_axes(278, 44)) {
        const std::vector<double> ticks = axis_ticks(axis);
        // A lone tick has no step to measure the error against.
        if (ticks.size() < 2) continue;
        const unsigned digits = tick_digits(ticks, axis.log);
        // Measures in decades on a logarithmic axis and in plain values otherwise, so 1 percent is
        // the same share of the drawn distance on both.
        const auto scale = [&](double v) { return axis.log ? std::log10(v) : v; };
        const double step = std::fabs(scale(ticks[1]) - scale(ticks[0]));
        for (double t : ticks) {
            const double read = std::stod(pyfmt::format_sig(t, digits));
            EXPECT_LE(std::fabs(scale(read) - scale(t)), 0.01 * step)
                << axis.lo << " .. " << axis.hi << ": " << pyfmt::format_sig(t, digits);
        }
    }
}

TEST(AxesFrame, XTickLabelsStandACharacterApartWhereTheyAreDrawn) {
    for (const ChartAxis& axis : generated_axes(96, 504)) {
        std::string body;
        axes_frame(body, axis, std::nullopt, "", "", "");
        const auto labels = x_tick_labels(body);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            // Labels are centred on their x and taken as 8.43 wide per character, so half the
            // width lies on each side. The 0.1 below allows for two coordinates rounded to one
            // decimal, each up to 0.05 off.
            const double right_end = std::stod(labels[i - 1].first) +
                                     8.43 * static_cast<double>(labels[i - 1].second.size()) / 2.0;
            const double left_end = std::stod(labels[i].first) -
                                    8.43 * static_cast<double>(labels[i].second.size()) / 2.0;
            EXPECT_GE(left_end - right_end, 8.43 - 0.1)
                << labels[i - 1].second << " " << labels[i].second;
        }
    }
}

TEST(AxesFrame, TickLabelsThatWouldReadAlikeGetMoreDigits) {
    // Availability with an MTBF of 100000 and an MTTR of 2: all near 1.
    std::string body;
    // The five ticks are 0.00001 apart. With 4 digits they would all read 1.
    axes_frame(body, std::nullopt, ChartAxis{0.99996, 1.000001, 278, 44, false}, "", "", "");
    EXPECT_EQ(y_tick_texts(body),
              (std::vector<std::string>{"0.99996", "0.99997", "0.99998", "0.99999", "1"}));
    EXPECT_EQ(axis_digits(ChartAxis{0.99996, 1.000001, 278, 44, false}), 5u);
    EXPECT_EQ(axis_digits(linear(0, 10)), 4u);
}

TEST(AxesFrame, XTickLabelsAreThinnedUntilTheyDoNotOverlap) {
    // 1.2e+300 and 1.4e+300 lie 55 units apart and are 67 wide each.
    std::string body;
    // The step is 2e299, which gives 8 ticks from 1e300 to 2.4e300. Keeping every second one puts
    // them about 110 units apart, enough for labels 67 wide.
    axes_frame(body, linear(1.0e300, 2.49e300), std::nullopt, "", "", "");
    const auto labels = x_tick_labels(body);
    ASSERT_FALSE(labels.empty());
    std::vector<std::string> texts;
    for (const auto& label : labels)
        texts.push_back(label.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"1e+300", "1.4e+300", "1.8e+300", "2.2e+300"}));
    // Grid lines go with their labels.
    EXPECT_EQ(count_of(body, "<line class=\"kop-g\""), 4u);
    for (std::size_t i = 1; i < labels.size(); ++i) {
        const double gap = std::stod(labels[i].first) - std::stod(labels[i - 1].first);
        EXPECT_GE(
            gap, 8.43 * static_cast<double>(labels[i].second.size() + labels[i - 1].second.size()) /
                     2.0);
    }
    // Labels that fit are all kept.
    body.clear();
    axes_frame(body, linear(0, 10), std::nullopt, "", "", "");
    EXPECT_EQ(x_tick_labels(body).size(), 6u);
}

TEST(AxesFrame, TickLabelsStayInsideTheViewBox) {
    // "0.00035" centred on 504 would end at 533.5: it moves in to end at 520.
    std::string body;
    axes_frame(body, linear(0.0001, 0.00035), std::nullopt, "", "", "");
    const auto labels = x_tick_labels(body);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().second, "0.00035");
    // 7 characters * 8.43 = 59.01, and 520 - 59.01 / 2 = 490.495, written as 490.5. The grid line
    // stays at 504; only the text moves.
    EXPECT_EQ(labels.back().first, "490.5");
    EXPECT_NE(body.find("<line class=\"kop-g\" x1=\"504.0\""), std::string::npos);
    // The 0.05 covers the rounding of one coordinate to a single decimal.
    for (const auto& [x, text] : labels) {
        EXPECT_LE(std::stod(x) + 8.43 * static_cast<double>(text.size()) / 2.0, 520.05) << text;
        EXPECT_GE(std::stod(x) - 8.43 * static_cast<double>(text.size()) / 2.0, -0.05) << text;
    }
    // A y label wider than the margin starts at the view box's left edge.
    body.clear();
    // A label such as -1.0000000002 has 13 characters and is 109.6 wide, more than the 90 units
    // left of the point where y labels otherwise end.
    axes_frame(body, std::nullopt, ChartAxis{-1.0000000002, -1.0000000001, 278, 44, false}, "", "",
               "");
    const std::regex wide(
        R"re(<text class="kop-t" x="([^"]*)" y="[^"]*" text-anchor="end">([^<]*)</text>)re");
    // Counts the matches, so that a pattern which finds nothing fails the test instead of passing
    // through an empty loop.
    std::size_t seen = 0;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), wide);
         it != std::sregex_iterator(); ++it) {
        const double width = 8.43 * static_cast<double>((*it)[2].str().size());
        EXPECT_GE(std::stod((*it)[1]) - width, -0.05) << (*it)[2];
        ++seen;
    }
    EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace ko::figures
