// Seasonal indices: worked examples to the last digit, the optional forecasts,
// the table's shape, every refusal in its order and the steps charged.
#include "procedures/forecasting/seasonal_indices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "forecasting/forecast_rows.h"
#include "procedures/test_support.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace forecast_rows;
using test_support::run_counted;

constexpr double INF = std::numeric_limits<double>::infinity();

RuntimeValue worked_table() {
    return L({floats({80, 85, 105, 110}), floats({70, 85, 85, 120}), floats({80, 93, 82, 98})});
}

// One row of `columns` ones.
RuntimeValue one_row_of(std::size_t columns) {
    return L({repeated(1.0, columns)});
}

TEST(SeasonalIndex, WorkedExamples) {
    check_rows({
        {"three years of four quarters, a total of 1200",
         [] { return ie_seasonal_index(worked_table(), F(1200)); },
         ok(D({{S("indices"),
                L({F(0.841720036597), F(0.962488563586), F(0.995425434584), F(1.20036596523)})},
               {S("season_averages"),
                L({F(76.6666666667), F(87.6666666667), F(90.6666666667), F(109.333333333)})},
               {S("overall_average"), F(91.0833333333)},
               {S("forecasts"),
                L({F(252.516010979), F(288.746569076), F(298.627630375), F(360.10978957)})}}))},
        {"no total, no forecasts",
         [] {
             return ie_seasonal_index(L({floats({200, 350, 150}), floats({220, 330, 170})}), N());
         },
         ok(D({{S("indices"), L({F(0.887323943662), F(1.43661971831), F(0.676056338028)})},
               {S("season_averages"), L({F(210.0), F(340.0), F(160.0)})},
               {S("overall_average"), F(236.666666667)}}))},
        {"one year",
         [] {
             return ie_seasonal_index(L({floats({10, 30})}), N());
         },
         ok(D({{S("indices"), L({F(0.5), F(1.5)})},
               {S("season_averages"), L({F(10.0), F(30.0)})},
               {S("overall_average"), F(20.0)}}))},
        {"a negative season under a positive average",
         [] {
             return ie_seasonal_index(L({floats({-10, 30})}), N());
         },
         ok(D({{S("indices"), L({F(-1.0), F(3.0)})},
               {S("season_averages"), L({F(-10.0), F(30.0)})},
               {S("overall_average"), F(10.0)}}))},
        {"a total of 600",
         [] {
             return ie_seasonal_index(L({floats({1, 2, 3})}), F(600));
         },
         ok(D({{S("indices"), L({F(0.5), F(1.0), F(1.5)})},
               {S("season_averages"), L({F(1.0), F(2.0), F(3.0)})},
               {S("overall_average"), F(2.0)},
               {S("forecasts"), L({F(100.0), F(200.0), F(300.0)})}}))},
        {"a total of 0",
         [] {
             return ie_seasonal_index(L({floats({1, 2, 3})}), F(0));
         },
         ok(D({{S("indices"), L({F(0.5), F(1.0), F(1.5)})},
               {S("season_averages"), L({F(1.0), F(2.0), F(3.0)})},
               {S("overall_average"), F(2.0)},
               {S("forecasts"), L({F(0.0), F(0.0), F(0.0)})}}))},
        {"values floats cannot hold, reduced on output",
         [] {
             return ie_seasonal_index(L({floats({0.1, 0.2}), floats({0.3, 0.4})}), F(1));
         },
         ok(D({{S("indices"), L({F(0.8), F(1.2)})},
               {S("season_averages"), L({F(0.2), F(0.3)})},
               {S("overall_average"), F(0.25)},
               {S("forecasts"), L({F(0.4), F(0.6)})}}))},
    });
    EXPECT_TRUE(ie_seasonal_index(one_row_of(366), N())) << "366 seasons are accepted";
}

// Season averages below the normal range of a double lose their digits; the
// indices, ratios of averages, are taken on the data brought near 1 by a power
// of two and are those of the same table in any units.
TEST(SeasonalIndex, SubnormalAveragesKeepTheIndices) {
    const auto tiny = [](double x) { return std::ldexp(x, -1070); };
    const RuntimeValue table = L({floats({tiny(80), tiny(85), tiny(105), tiny(110)}),
                                  floats({tiny(70), tiny(85), tiny(85), tiny(120)}),
                                  floats({tiny(80), tiny(93), tiny(82), tiny(98)})});
    EXPECT_TRUE(matches(
        ie_seasonal_index(table, F(1200)),
        ok(D({{S("indices"),
               L({F(0.841720036597), F(0.962488563586), F(0.995425434584), F(1.20036596523)})},
              {S("season_averages"), L({F(6.06e-321), F(6.93e-321), F(7.17e-321), F(8.64e-321)})},
              {S("overall_average"), F(7.2e-321)},
              {S("forecasts"),
               L({F(252.516010979), F(288.746569076), F(298.627630375), F(360.10978957)})}}))));
}

TEST(SeasonalIndex, AveragesPastTheLargestDouble) {
    check_rows({
        {"their mean past it: the overall average taken on the data brought near 1",
         [] {
             return ie_seasonal_index(L({floats({1e308, 1.5e308}), floats({1e308, 1.5e308})}), N());
         },
         ok(D({{S("indices"), L({F(0.8), F(1.2)})},
               {S("season_averages"), L({F(1e308), F(1.5e308)})},
               {S("overall_average"), F(1.25e308)}}))},
        {"a small season beside a column sum past it keeps its average",
         [] {
             return ie_seasonal_index(L({floats({1e308, 1e-300}), floats({1e308, 1e-300})}), N());
         },
         ok(D({{S("indices"), L({F(2.0), F(0.0)})},
               {S("season_averages"), L({F(1e308), F(1e-300)})},
               {S("overall_average"), F(5e307)}}))},
    });
}

TEST(SeasonalIndex, RefusalsInTheirOrder) {
    check_rows({
        {"all zeros",
         [] {
             return ie_seasonal_index(L({floats({0, 0}), floats({0, 0})}), N());
         },
         refused("the average demand must be positive")},
        {"an average of 0 from signs",
         [] {
             return ie_seasonal_index(L({floats({-5, 5})}), N());
         },
         refused("the average demand must be positive")},
        {"a negative total",
         [] {
             return ie_seasonal_index(L({floats({1, 2, 3})}), F(-1));
         },
         refused("next_year_total must not be negative")},
        {"a non-finite total",
         [] {
             return ie_seasonal_index(L({floats({1, 2, 3})}), F(INF));
         },
         refused("next_year_total must be a finite number")},
        {"the average before the total",
         [] {
             return ie_seasonal_index(L({floats({-5, 5})}), F(-1));
         },
         refused("the average demand must be positive")},
        {"one column",
         [] {
             return ie_seasonal_index(L({floats({5}), floats({6})}), N());
         },
         refused("data has the wrong number of columns")},
        {"367 columns", [] { return ie_seasonal_index(one_row_of(367), N()); },
         refused("data has the wrong number of columns")},
        {"ragged rows (the engine refuses them first)",
         [] {
             return ie_seasonal_index(L({floats({1, 2}), floats({3})}), N());
         },
         refused("data must be rectangular (rows of equal length)")},
        {"a row that is no list",
         [] {
             return ie_seasonal_index(L({floats({1, 2}), F(3)}), N());
         },
         refused("data must be a matrix (a list of rows)")},
        {"a non-finite entry (the engine refuses it first)",
         [] {
             return ie_seasonal_index(L({floats({1, INF})}), N());
         },
         refused("data must be a finite number")},
        {"no rows", [] { return ie_seasonal_index(L({}), N()); },
         refused("data needs at least 1 rows")},
    });
}

TEST(SeasonalIndex, ChargesEveryOperator) {
    // The table's three bounds; one quotient per season average and one for the
    // overall; its test; one quotient per index; the total's test; a quotient
    // and a product per forecast; thirteen finished floats.
    EXPECT_EQ(run_counted([] { return ie_seasonal_index(worked_table(), F(1200)); }).steps,
              3u + 4u + 1u + 1u + 4u + 1u + 8u + 13u);
}

}  // namespace
}  // namespace ie::procedures
