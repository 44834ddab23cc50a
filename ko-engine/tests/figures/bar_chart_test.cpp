#include "figures/bar_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "figure_test_support.h"
#include "figures/text_boxes.h"
#include "figures/text_measure.h"

namespace ko::figures {
namespace {

using testing::count_of;

BarSeries series(std::string name, std::vector<std::optional<double>> values) {
    return BarSeries{std::move(name), std::move(values)};
}

std::vector<std::string> names(std::size_t n, const std::string& stem = "category") {
    std::vector<std::string> categories;
    for (std::size_t k = 0; k < n; ++k) categories.push_back(stem + std::to_string(k));
    return categories;
}

TEST(BarChart, DrawsNothingWithoutCategoriesOrValues) {
    EXPECT_EQ(bar_chart({}, {series("", {1.0})}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a"}, {series("", {std::nullopt})}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a"}, {}, {}, "", "", ""), "");
}

TEST(BarChart, DrawsNothingForValuesNoAxisCanSpan) {
    // The padded range passes the largest double: no place for any bar.
    EXPECT_EQ(bar_chart({"a", "b"}, {series("", {1.7976931348623157e308, 0.0002})}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a", "b"}, {series("", {1.7976931348623157e308, 5e-05})}, {}, "", "", ""), "");
    EXPECT_EQ(bar_chart({"a", "b"}, {series("", {-1e308, 1e308})}, {}, "", "", ""), "");
    // Just inside: drawn, every coordinate a number.
    const std::string body = bar_chart({"a", "b"}, {series("", {1e307, 1.0})}, {}, "", "", "");
    EXPECT_NE(body.find("<rect class=\"kop-b\""), std::string::npos);
    EXPECT_EQ(body.find("nan"), std::string::npos) << body;
    EXPECT_EQ(body.find("inf"), std::string::npos) << body;
}

TEST(BarChart, NegativeBarsHangFromZeroWithTheirLabelBelow) {
    // lo = -5 - 0.9, hi = 10 + 0.9: the base line at 0 is y 195.8, the end of -5 at y 265.5.
    const std::string body = bar_chart({"a", "b"}, {series("", {-5.0, 10.0})}, {}, "", "Value", "");
    EXPECT_NE(body.find("<rect class=\"kop-b\" x=\"168.0\" y=\"195.8\" width=\"59.0\" height=\"69.6\"/>"
                        "<text class=\"kop-bt\" x=\"198.0\" y=\"278.5\" text-anchor=\"middle\">-5</text>"
                        "<text class=\"kop-t\" x=\"198.0\" y=\"298\" text-anchor=\"middle\">a</text>"),
              std::string::npos)
        << body;
    EXPECT_EQ(count_of(body, "<rect class=\"kop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"), 1u);
    EXPECT_EQ(count_of(body, "kop-lt"), 0u);  // one series: no legend
}

TEST(BarChart, PositiveValuesStillStartBelowZero) {
    // Values 1..4: lo = 0 - 0.24, so the base line lies above the bottom edge.
    const std::string body = bar_chart({"a", "b"}, {series("", {1.0, 4.0})}, {}, "", "", "");
    EXPECT_NE(body.find("y=\"44\" width=\"408\" height=\"234\"/>"), std::string::npos);
    EXPECT_NE(body.find("<text class=\"kop-t\" x=\"90\" y=\"270.5\" text-anchor=\"end\">0</text>"),
              std::string::npos)
        << body;
}

TEST(BarChart, WideRangesOfPositiveValuesGoOnDecades) {
    const std::string body = bar_chart({"a", "b"}, {series("", {1.0, 1e5})}, {}, "", "", "");
    // From 1/1.3 to 1.3e5; bars rise from the bottom edge.
    EXPECT_NE(body.find("y=\"272.9\" width=\"59.0\" height=\"5.1\"/>"), std::string::npos) << body;
    EXPECT_NE(body.find("y=\"49.1\" width=\"59.0\" height=\"228.9\"/>"), std::string::npos) << body;
    EXPECT_NE(body.find(">1e+05</text>"), std::string::npos);
}

TEST(BarChart, ASingleZeroGetsAHalfUnitBar) {
    const std::string body = bar_chart({"a"}, {series("", {0.0})}, {}, "", "", "");
    EXPECT_NE(body.find("y=\"161.0\" width=\"59.0\" height=\"0.5\"/>"), std::string::npos) << body;
    EXPECT_NE(body.find(">-1</text>"), std::string::npos);  // the axis runs -1.12 .. 1.12
}

// The category labels of a body with their centres.
std::vector<std::pair<double, std::string>> category_texts(const std::string& body) {
    std::vector<std::pair<double, std::string>> labels;
    const std::regex label(
        R"re(<text class="kop-t" x="([^"]*)" y="298" text-anchor="middle">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), label);
         it != std::sregex_iterator(); ++it)
        labels.emplace_back(std::stod((*it)[1]), (*it)[2]);
    return labels;
}

TEST(BarChart, ThinsAndCutsCategoryLabelsSoThatNoneReadAlikeOrTouch) {
    struct Case {
        std::vector<std::string> categories;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // "category0" .. "category19" cut to 6 would all read "cat...".
        {names(20), {"category0", "category5", "category10", "category15"}},
        // Cut to 12, four long names would all read "a long ca...".
        {names(4, "a long category "), {"a long category 0", "a long category 2"}},
        {names(4), {"category0", "category1", "category2", "category3"}},
    };
    for (const Case& c : cases) {
        const std::string body =
            bar_chart(c.categories,
                      {series("", std::vector<std::optional<double>>(c.categories.size(), 1.0))},
                      {}, "", "", "");
        const auto labels = category_texts(body);
        std::vector<std::string> texts;
        for (const auto& label : labels)
            texts.push_back(label.second);
        EXPECT_EQ(texts, c.expected);
        for (std::size_t i = 1; i < labels.size(); ++i)
            EXPECT_GE(
                labels[i].first - labels[i - 1].first,
                8.428 * static_cast<double>(labels[i].second.size() + labels[i - 1].second.size()) /
                        2.0 +
                    2.0);
    }
}

TEST(BarChart, ValueLabelsOnlyUpToSixteenBars) {
    std::vector<BarSeries> four;
    for (int i = 0; i < 4; ++i) four.push_back(series("s" + std::to_string(i), {1.0, 2.0, 3.0, 4.0, 5.0}));
    EXPECT_EQ(count_of(bar_chart(names(5), four, {}, "", "", ""), "kop-bt"), 0u);
    for (BarSeries& one : four) one.values.pop_back();
    const std::string body = bar_chart(names(4), four, {}, "", "", "");
    EXPECT_EQ(count_of(body, "kop-bt"), 16u);
    // Four bars and the legend swatch of each series.
    for (const char* class_name : {"kop-b\"", "kop-b2\"", "kop-b3\"", "kop-b4\""})
        EXPECT_EQ(count_of(body, std::string("<rect class=\"") + class_name), 5u) << class_name;
    EXPECT_EQ(count_of(body, "kop-lt"), 4u);  // the legend names each series
}

TEST(BarChart, HighlightsOnlyASingleSeries) {
    const std::string one = highlight_bar_chart(names(5), series("", {1.0, 2.0, 3.0, 4.0, 5.0}), 2, "",
                                                "", "");
    EXPECT_EQ(count_of(one, "<rect class=\"kop-b\""), 1u);
    EXPECT_EQ(count_of(one, "<rect class=\"kop-b4\""), 4u);
    EXPECT_LT(one.find("<rect class=\"kop-b4\""), one.find("<rect class=\"kop-b\""));
    const std::string two = bar_chart(names(5), {series("a", {1.0}), series("b", {2.0})}, {2}, "", "", "");
    EXPECT_EQ(count_of(two, "<rect class=\"kop-b\""), 2u);  // one bar and its legend swatch
    EXPECT_EQ(count_of(two, "<rect class=\"kop-b2\""), 2u);
}

TEST(BarChart, ValueLabelsStayBelowTheTopLabel) {
    const std::string body = bar_chart({"a"}, {series("", {10.0})}, {}, "", "", "");
    EXPECT_NE(body.find("y=\"56.5\" width=\"59.0\""), std::string::npos) << body;
    EXPECT_NE(body.find("<text class=\"kop-bt\" x=\"300.0\" y=\"55.0\" text-anchor=\"middle\">10</text>"),
              std::string::npos)
        << body;
}

BarDrawing named_bars(const std::vector<std::string>& categories,
                      std::vector<std::optional<double>> values) {
    return bar_drawing(categories, {series("", std::move(values))}, {}, "", "", "",
                       BarNaming::every_bar);
}

TEST(BarDrawing, NamesEveryBarWholeCutBetweenWordsOrByKey) {
    struct Case {
        std::vector<std::string> categories;
        std::vector<std::string> drawn;
        bool keyed;
    };
    const Case cases[] = {
        // Whole names where they stand apart: no thinning, no cut at 12 characters.
        {{"probability_accept", "probability_reject"},
         {"probability_accept", "probability_reject"},
         false},
        {names(12, "q"), names(12, "q"), false},
        // Too wide for their slots: cut between words, where the cuts still differ.
        {names(6, "expected_holding_cost_of_lot_"), {"1", "2", "3", "4", "5", "6"}, true},
        {{"holding_cost_per_unit", "shortage_cost_per_unit", "ordering_cost", "total"},
         {"holding...", "shortage...", "ordering...", "total"},
         false},
        // Cuts that would read alike, or a first word wider than the slot: keys.
        {{"expected_profit_under_the_normal_model_a", "expected_profit_under_the_normal_model_b"},
         {"1", "2"},
         true},
        {{"averylongsinglewordnamethatgoesonandon", "b", "c", "d"}, {"1", "2", "3", "4"}, true},
    };
    for (const Case& c : cases) {
        const BarDrawing drawing =
            named_bars(c.categories, std::vector<std::optional<double>>(c.categories.size(), 1.0));
        std::vector<std::string> texts;
        for (const auto& label : category_texts(drawing.body))
            texts.push_back(label.second);
        EXPECT_EQ(texts, c.drawn) << c.categories.front() << "\n" << drawing.body;
        EXPECT_EQ(drawing.keyed, c.keyed) << c.categories.front();
    }
}

TEST(BarDrawing, KeysWiderThanTheirSlotStandInTwoRows) {
    const BarDrawing drawing =
        named_bars(names(30, "key_"), std::vector<std::optional<double>>(30, 1.0));
    EXPECT_TRUE(drawing.keyed);
    EXPECT_EQ(count_of(drawing.body, "y=\"298\" text-anchor=\"middle\">"), 15u);
    EXPECT_EQ(count_of(drawing.body, "y=\"312\" text-anchor=\"middle\">"), 15u);
    EXPECT_NE(drawing.body.find("y=\"312\" text-anchor=\"middle\">30</text>"), std::string::npos);
    EXPECT_EQ(bar_keys_sentence({"a_b", "c"}), " Keys under the bars: 1 = a_b, 2 = c.");
}

TEST(BarDrawing, ValueLabelsKeepADigitApartAndTellWhichAreLeftOut) {
    // "0", "2.225e-308", "0", ... on eight narrow bars would stand 5 px apart.
    const BarDrawing drawing = named_bars(names(8, "q"), {0.0, 2.2250738585072014e-308, 0.0, 1.0,
                                                          0.0, 2.2250738585072014e-308, 0.0, 1.0});
    std::vector<std::pair<double, double>> spans;  // left and right of each value label
    const std::regex label(
        R"re(<text class="kop-bt" x="([^"]*)" y="[^"]*" text-anchor="middle">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(drawing.body.begin(), drawing.body.end(), label);
         it != std::sregex_iterator(); ++it) {
        const double half = text_width((*it)[2].str(), TextFace::sans_bold, 13.0) / 2.0;
        spans.emplace_back(std::stod((*it)[1]) - half, std::stod((*it)[1]) + half);
    }
    ASSERT_FALSE(drawing.values_left_out.empty());
    EXPECT_EQ(spans.size() + drawing.values_left_out.size(), 8u);
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_GE(spans[i].first - spans[i - 1].second, 9.0);
}

TEST(BarDrawing, AValueLabelStandsADigitFromTheTickLabelsOnItsLine) {
    // Seeded charts of 2 to 16 bars: tiny ranges, ties, large values,
    // negatives; the first a chart where the tick "10" and the value "9.667"
    // would read "109.667".
    std::mt19937 rng(20261214);
    std::vector<std::vector<double>> charts = {
        {9.667, 7, 4, 8.667, 3.667, 5.667, 7.667, 5.667, 7.333, 2, 2.333, 7}};
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t n = 2 + rng() % 15;
        const double base = std::pow(10.0, static_cast<int>(rng() % 25) - 12);
        std::vector<double> values;
        for (std::size_t k = 0; k < n; ++k) {
            const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
            values.push_back(trial % 4 == 0 ? base * (1 + roll * 1e-9)
                             : trial % 4 == 1 ? base * (roll < 0.5 ? 1 : 2)
                             : trial % 4 == 2 ? base * (roll - 0.4)
                                              : base * roll * 10);
        }
        charts.push_back(values);
    }
    const std::regex text(
        R"re(<text class="(kop-bt|kop-t)" x="([^"]*)" y="([^"]*)" text-anchor="(middle|end)">([^<]*)</text>)re");
    for (const std::vector<double>& values : charts) {
        const BarDrawing drawing =
            named_bars(names(values.size(), "q"), {values.begin(), values.end()});
        std::vector<Box> value_boxes;
        std::vector<Box> tick_boxes;
        for (auto it = std::sregex_iterator(drawing.body.begin(), drawing.body.end(), text);
             it != std::sregex_iterator(); ++it) {
            const bool value = (*it)[1] == "kop-bt";
            const Box box = text_box((*it)[5].str(), value ? TextFace::sans_bold : TextFace::monospace,
                                     value ? 13.0 : 14.0, std::stod((*it)[2]), std::stod((*it)[3]),
                                     (*it)[4] == "end" ? TextAnchor::end : TextAnchor::middle);
            (value ? value_boxes : tick_boxes).push_back(box);
        }
        for (const Box& v : value_boxes)
            for (const Box& t : tick_boxes) {
                // Not on one line (coordinates are written to a tenth of a pixel).
                if (std::min(v.bottom - t.top, t.bottom - v.top) < 0.1) continue;
                EXPECT_GE(std::max(v.left - t.right, t.left - v.right), 9.0 - 0.1)
                    << values.front() << " .. " << values.back() << "\n" << drawing.body;
            }
    }
}

// The bars a drawing holds, each as its box; legend swatches left out.
std::vector<Box> bar_boxes(const std::string& body) {
    static const std::regex bar(
        R"re(<rect class="kop-b[234]?" x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)"/>)re");
    std::vector<Box> bars;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), bar); it != std::sregex_iterator(); ++it) {
        if ((*it)[3] == "12" && (*it)[4] == "10") continue;  // a legend swatch
        const double x = std::stod((*it)[1]);
        const double y = std::stod((*it)[2]);
        bars.push_back({x, y, x + std::stod((*it)[3]), y + std::stod((*it)[4])});
    }
    return bars;
}

TEST(BarDrawing, AValueLabelNeverLiesOverAnotherBarsBody) {
    // The moving averages of e-notation data: "1.211e+14" is wider than its
    // bar's slot and would lie on the next bar's body. Then seeded charts of
    // one to three series with e-notation values of one magnitude.
    std::vector<std::vector<BarSeries>> charts = {
        {series("", {2.44e14, 1.496e14, 2.929e14, 2.9996e14, 1.211e14, 5.327e13, 2.156e14, 1.92e14,
                     2.449e14, 1.277e14, 1.2434e14, 1.4487e14, 2.006e14})}};
    std::mt19937 rng(20261215);
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t n = 2 + rng() % 15;
        const double magnitude = std::pow(10.0, static_cast<int>(rng() % 31) - 15);
        std::vector<BarSeries> chart;
        for (std::size_t i = 0; i < 1 + rng() % 3; ++i) {
            std::vector<std::optional<double>> values;
            for (std::size_t k = 0; k < n; ++k)
                values.emplace_back(magnitude * std::uniform_real_distribution<double>(0.05, 3.0)(rng));
            chart.push_back(series("s" + std::to_string(i), values));
        }
        charts.push_back(chart);
    }
    const std::regex value(R"re(<text class="kop-bt" x="([^"]*)" y="([^"]*)" text-anchor="middle">([^<]*)</text>)re");
    std::size_t left_out = 0;
    for (const std::vector<BarSeries>& chart : charts) {
        const BarDrawing drawing =
            bar_drawing(names(chart.front().values.size(), "q"), chart, {}, "", "", "", BarNaming::thinned);
        const std::vector<Box> bars = bar_boxes(drawing.body);
        left_out += drawing.values_left_out.size();
        for (auto it = std::sregex_iterator(drawing.body.begin(), drawing.body.end(), value);
             it != std::sregex_iterator(); ++it) {
            const double x = std::stod((*it)[1]);
            const Box label = text_box((*it)[3].str(), TextFace::sans_bold, 13.0, x, std::stod((*it)[2]),
                                       TextAnchor::middle);
            for (const Box& other : bars) {
                if (x > other.left && x < other.right + 1.0) continue;  // its own bar
                EXPECT_FALSE(within_gap(label, other, 1.9)) << (*it)[3] << "\n" << drawing.body;
            }
        }
    }
    EXPECT_GT(left_out, 0u);
    const BarDrawing averages = bar_drawing(names(13, "q"), charts.front(), {}, "", "", "", BarNaming::thinned);
    EXPECT_NE(std::find(averages.values_left_out.begin(), averages.values_left_out.end(), BarDrawing::LeftOut{4, 0}),
              averages.values_left_out.end());
}

// The card's halo beneath a value's letters reaches 1.5 beyond their ink; a
// bar's outline is 1 wide. A halo across a bar's end, into its fill, would
// erase the end its value is read at. The charts of answers that once did so
// (an axis over decades leaves little room above its tallest bar), then
// seeded charts of one to three series over decades, some with negative
// values, some whose labels fit the room above.
TEST(BarDrawing, NoValueLabelsHaloCrossesABarsEnd) {
    std::vector<std::vector<BarSeries>> charts = {
        {series("", {18.0, 2.7e-11, 9.00000000005, 3.00000000001})},
        {series("", {1.0, 8.988e307})},
        {series("", {0.99999, 5.446e5})},
        {series("", {140.0, 2.96e6, 7.292e6, 7.59e6, 9.218e6, 0.2})},
    };
    std::mt19937 rng(20261216);
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t s = 1 + rng() % 3;
        const std::size_t n = 1 + rng() % (16 / s);
        const int decades = static_cast<int>(rng() % 300);
        const bool negatives = rng() % 4 == 0;
        std::vector<BarSeries> chart;
        for (std::size_t i = 0; i < s; ++i) {
            std::vector<std::optional<double>> values;
            for (std::size_t k = 0; k < n; ++k) {
                const double v = std::uniform_real_distribution<double>(1.0, 10.0)(rng) *
                                 std::pow(10.0, static_cast<int>(rng() % (decades + 1)) - decades / 2);
                values.emplace_back(negatives && rng() % 3 == 0 ? -v : v);
            }
            chart.push_back(series("s" + std::to_string(i), values));
        }
        charts.push_back(chart);
    }
    const std::regex value(R"re(<text class="kop-bt" x="([^"]*)" y="([^"]*)" text-anchor="middle">([^<]*)</text>)re");
    std::size_t labels = 0;
    for (const std::vector<BarSeries>& chart : charts) {
        const BarDrawing drawing =
            bar_drawing(names(chart.front().values.size(), "q"), chart, {}, "", "", "", BarNaming::thinned);
        const std::vector<Box> bars = bar_boxes(drawing.body);
        for (auto it = std::sregex_iterator(drawing.body.begin(), drawing.body.end(), value);
             it != std::sregex_iterator(); ++it) {
            ++labels;
            const Box ink = text_box((*it)[3].str(), TextFace::sans_bold, 13.0, std::stod((*it)[1]),
                                     std::stod((*it)[2]), TextAnchor::middle);
            const Box halo{ink.left - 1.5, ink.top - 1.5, ink.right + 1.5, ink.bottom + 1.5};
            for (const Box& b : bars) {
                if (std::min(halo.right, b.right - 0.5) - std::max(halo.left, b.left + 0.5) < 0.1) continue;
                // Where the fill meets the outline, at the top end and the bottom
                // one; a bar less than its outline high is all outline, erased
                // only where the halo covers it whole (coordinates are written to
                // a tenth of a pixel).
                const bool filled = b.bottom - b.top > 1.0;
                for (const double fill_edge : {b.top + 0.5, b.bottom - 0.5})
                    EXPECT_FALSE(filled && halo.top < fill_edge - 0.1 && halo.bottom > fill_edge + 0.1)
                        << (*it)[3] << " over the bar at x " << b.left << "\n" << drawing.body;
                EXPECT_FALSE(!filled && halo.top < b.top - 0.5 + 0.1 && halo.bottom > b.bottom + 0.5 - 0.1)
                    << (*it)[3] << " over the bar at x " << b.left << "\n" << drawing.body;
            }
        }
    }
    EXPECT_GT(labels, 0u);
}

TEST(BarDrawing, AValueLabelNeverShowsARoundNumberTheValueIsNot) {
    const BarDrawing drawing = named_bars({"beta", "arl"}, {0.9999932, 370.4});
    EXPECT_NE(drawing.body.find(">0.99999</text>"), std::string::npos) << drawing.body;
    EXPECT_EQ(drawing.body.find(">1</text>"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
