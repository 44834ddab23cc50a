#include "figures/bar_chart.h"

#include <gtest/gtest.h>

#include <regex>

#include "figure_test_support.h"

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

}  // namespace
}  // namespace ko::figures
