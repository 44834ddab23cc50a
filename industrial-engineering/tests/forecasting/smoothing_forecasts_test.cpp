// Moving averages and exponential smoothing: worked examples to the last digit,
// the edges of their inputs, every refusal and the steps charged.
#include "procedures/forecasting/smoothing_forecasts.h"

#include <gtest/gtest.h>

#include <cfloat>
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
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(MovingAverage, OneForecastPerWindow) {
    check_rows({
        {"window 3 over six observations",
         [] {
             return ie_moving_average_forecast(floats({120, 135, 128, 142, 150, 147}), I(3));
         },
         ok(D({{S("forecast"), F(146.333333333)},
               {S("forecasts"), L({F(127.666666667), F(135.0), F(140.0), F(146.333333333)})}}))},
        {"window 2",
         [] {
             return ie_moving_average_forecast(floats({40, 44, 39, 47}), I(2));
         },
         ok(D({{S("forecast"), F(43.0)}, {S("forecasts"), L({F(42.0), F(41.5), F(43.0)})}}))},
        {"a window of every observation gives their mean",
         [] {
             return ie_moving_average_forecast(floats({40, 44, 39, 47}), I(4));
         },
         ok(D({{S("forecast"), F(42.5)}, {S("forecasts"), L({F(42.5)})}}))},
        {"window 1 repeats the observations",
         [] {
             return ie_moving_average_forecast(floats({40, 44, 39, 47}), I(1));
         },
         ok(D({{S("forecast"), F(47.0)},
               {S("forecasts"), L({F(40.0), F(44.0), F(39.0), F(47.0)})}}))},
        {"a window summed compensated (a plain sum gives 0)",
         [] {
             return ie_moving_average_forecast(floats({1e16, 1, -1e16}), I(3));
         },
         ok(D({{S("forecast"), F(0.333333333333)}, {S("forecasts"), L({F(0.333333333333)})}}))},
    });
}

TEST(MovingAverage, WindowSumsPastTheLargestDouble) {
    EXPECT_TRUE(matches(ie_moving_average_forecast(repeated(1e308, 6), I(3)),
                        ok(D({{S("forecast"), F(1e308)},
                              {S("forecasts"), L({F(1e308), F(1e308), F(1e308), F(1e308)})}}))));
    EXPECT_TRUE(
        matches(ie_moving_average_forecast(floats({DBL_MAX, DBL_MAX, 1}), I(2)),
                ok(D({{S("forecast"), F(8.98846567431e+307)},
                      {S("forecasts"), L({F(1.79769313486e+308), F(8.98846567431e+307)})}}))));
    // Each window on its own scale: the small ones keep their digits.
    EXPECT_TRUE(matches(
        ie_moving_average_forecast(floats({1e308, 1e308, 1e308, 1e-300, 1e-300, 1e-300}), I(3)),
        ok(D({{S("forecast"), F(1e-300)},
              {S("forecasts"),
               L({F(1e308), F(6.66666666667e+307), F(3.33333333333e+307), F(1e-300)})}}))));
}

TEST(MovingAverage, Refusals) {
    check_rows({
        {"a window wider than the data",
         [] {
             return ie_moving_average_forecast(floats({40, 44, 39}), I(5));
         },
         refused("periods must not exceed the number of observations")},
        {"window 0",
         [] {
             return ie_moving_average_forecast(floats({40, 44}), I(0));
         },
         refused("periods must be at least 1")},
        {"a window of 2.5 (the engine refuses it first)",
         [] {
             return ie_moving_average_forecast(floats({40, 44, 39}), F(2.5));
         },
         refused("periods must be a whole number")},
        {"a whole float window passes",
         [] {
             return ie_moving_average_forecast(floats({40, 44}), F(2.0));
         },
         ok(D({{S("forecast"), F(42.0)}, {S("forecasts"), L({F(42.0)})}}))},
        {"no data", [] { return ie_moving_average_forecast(L({}), I(1)); },
         refused("data needs at least 1 values")},
        {"10001 observations",
         [] { return ie_moving_average_forecast(repeated(1.0, 10001), I(1)); },
         refused("data takes at most 10000 values")},
        {"a non-finite observation (the engine refuses it first)",
         [] {
             return ie_moving_average_forecast(floats({40, NaN}), I(0));
         },
         refused("data must be a finite number")},
    });
}

TEST(WeightedMovingAverage, TheLastWeightOnTheLatestObservation) {
    check_rows({
        {"weights 1, 2, 3",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105, 120}), floats({1, 2, 3}));
         },
         ok(D({{S("forecast"), F(113.333333333)}, {S("weight_sum"), F(6.0)}}))},
        {"fractions",
         [] {
             return ie_weighted_moving_average(floats({52, 48, 55, 60, 58}),
                                               floats({0.2, 0.3, 0.5}));
         },
         ok(D({{S("forecast"), F(58.0)}, {S("weight_sum"), F(1.0)}}))},
        {"as many weights as observations",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105}), floats({1, 2, 3}));
         },
         ok(D({{S("forecast"), F(105.833333333)}, {S("weight_sum"), F(6.0)}}))},
        {"zero weights beside a positive one",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105, 120}), floats({0, 0, 1}));
         },
         ok(D({{S("forecast"), F(120.0)}, {S("weight_sum"), F(1.0)}}))},
    });
}

// Products or their sum past the float range while both outputs are in it.
// Expected values from a 60-digit evaluation.
TEST(WeightedMovingAverage, AtTheFloatLimits) {
    check_rows({
        {"observations at the largest double",
         [] {
             return ie_weighted_moving_average(repeated(DBL_MAX, 4), floats({1, 2, 3}));
         },
         ok(D({{S("forecast"), F(1.79769313486e+308)}, {S("weight_sum"), F(6.0)}}))},
        {"the latest observation at the largest double",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105, DBL_MAX}), floats({1, 2, 3}));
         },
         ok(D({{S("forecast"), F(8.98846567431e+307)}, {S("weight_sum"), F(6.0)}}))},
        {"a weight of 1e308",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105, 120}), floats({1, 2, 1e308}));
         },
         ok(D({{S("forecast"), F(120.0)}, {S("weight_sum"), F(1e308)}}))},
        {"the largest double as the oldest weight",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105, 120}),
                                               floats({DBL_MAX, 2, 3}));
         },
         ok(D({{S("forecast"), F(110.0)}, {S("weight_sum"), F(1.79769313486e+308)}}))},
    });
    // Products below the smallest normal double: only the observations the
    // weights meet set the scale, not an older one at 1e308.
    EXPECT_TRUE(
        matches(ie_weighted_moving_average(floats({1e308, 1e-300, 2e-300}), floats({1e-10, 1e-10})),
                ok(D({{S("forecast"), F(1.5e-300)}, {S("weight_sum"), F(2e-10)}}))));
    // Weights whose sum is past the largest double.
    EXPECT_TRUE(left_the_float_range(
        ie_weighted_moving_average(floats({100, 110, 105, 120}), floats({1e308, 1e308, 1e308}))));
}

TEST(WeightedMovingAverage, Refusals) {
    check_rows({
        {"more weights than observations",
         [] {
             return ie_weighted_moving_average(floats({100, 110}), floats({1, 2, 3}));
         },
         refused("there must be at least as many observations as weights")},
        {"all weights 0",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105}), floats({0, 0, 0}));
         },
         refused("the weights must not all be 0")},
        {"a negative weight though the sum is positive",
         [] {
             return ie_weighted_moving_average(floats({100, 110, 105}), floats({1, -1, 3}));
         },
         refused("no value of weights may be negative")},
        {"no weights", [] { return ie_weighted_moving_average(floats({100}), L({})); },
         refused("weights needs at least 1 values")},
        {"1001 weights",
         [] { return ie_weighted_moving_average(repeated(1.0, 2000), repeated(1.0, 1001)); },
         refused("weights takes at most 1000 values")},
        {"an infinite weight",
         [] { return ie_weighted_moving_average(floats({100}), floats({INF})); },
         refused("weights must be a finite number")},
        {"the data before the weights", [] { return ie_weighted_moving_average(L({}), L({})); },
         refused("data needs at least 1 values")},
    });
}

TEST(ExponentialSmoothing, ForecastsForEveryPeriodAndTheNext) {
    check_rows({
        {"from the first forecast 140",
         [] {
             return ie_exponential_smoothing(floats({142, 153, 136, 150}), F(0.2), F(140));
         },
         ok(D({{S("forecast"), F(143.2288)},
               {S("forecasts"), L({F(140.0), F(140.4), F(142.92), F(141.536), F(143.2288)})}}))},
        {"from the first observation",
         [] {
             return ie_exponential_smoothing(floats({20, 24, 22, 27, 25}), F(0.4), N());
         },
         ok(D(
             {{S("forecast"), F(24.3136)},
              {S("forecasts"), L({F(20.0), F(20.0), F(21.6), F(21.76), F(23.856), F(24.3136)})}}))},
        {"alpha 1 forecasts the previous observation",
         [] {
             return ie_exponential_smoothing(floats({20, 24, 22, 27, 25}), F(1.0), N());
         },
         ok(D({{S("forecast"), F(25.0)},
               {S("forecasts"), L({F(20.0), F(20.0), F(24.0), F(22.0), F(27.0), F(25.0)})}}))},
        {"alpha just inside the widened bound",
         [] {
             return ie_exponential_smoothing(floats({20, 24}), F(1.0 + 5e-13), N());
         },
         ok(D({{S("forecast"), F(24.0)}, {S("forecasts"), L({F(20.0), F(20.0), F(24.0)})}}))},
        {"one observation gives two forecasts",
         [] { return ie_exponential_smoothing(floats({20}), F(0.5), N()); },
         ok(D({{S("forecast"), F(20.0)}, {S("forecasts"), L({F(20.0), F(20.0)})}}))},
    });
}

// An observation and a forecast of opposite signs whose difference is past the
// largest double, while every forecast is in range.
TEST(ExponentialSmoothing, DifferencesPastTheLargestDouble) {
    EXPECT_TRUE(
        matches(ie_exponential_smoothing(floats({1.7e308, -1.7e308, 1.7e308}), F(0.5), N()),
                ok(D({{S("forecast"), F(8.5e307)},
                      {S("forecasts"), L({F(1.7e308), F(1.7e308), F(0.0), F(8.5e307)})}}))));
}

TEST(ExponentialSmoothing, Refusals) {
    check_rows({
        {"alpha 1.4",
         [] {
             return ie_exponential_smoothing(floats({142, 153}), F(1.4), N());
         },
         refused("alpha must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"alpha 0",
         [] {
             return ie_exponential_smoothing(floats({142, 153}), F(0.0), N());
         },
         refused("alpha must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"alpha at the widened bound",
         [] {
             return ie_exponential_smoothing(floats({142, 153}), F(1.0 + 1e-12), N());
         },
         refused("alpha must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"a non-finite alpha", [] { return ie_exponential_smoothing(floats({142}), F(NaN), N()); },
         refused("alpha must be a finite number")},
        {"a non-finite first forecast",
         [] { return ie_exponential_smoothing(floats({142}), F(0.5), F(INF)); },
         refused("initial_forecast must be a finite number")},
        {"alpha before the first forecast",
         [] { return ie_exponential_smoothing(floats({142}), F(2.0), F(INF)); },
         refused("alpha must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"no data", [] { return ie_exponential_smoothing(L({}), F(2.0), N()); },
         refused("data needs at least 1 values")},
    });
}

TEST(SmoothingForecasts, ChargesEveryOperator) {
    // Data counts, the window's lower bound and its test against N; one
    // quotient per window; five finished floats.
    EXPECT_EQ(run_counted([] {
                  return ie_moving_average_forecast(floats({120, 135, 128, 142, 150, 147}), I(3));
              }).steps,
              2u + 1u + 1u + 4u + 5u);
    // Data counts, weight counts and signs, the two tests, three products,
    // the quotient, two finished floats.
    EXPECT_EQ(
        run_counted([] {
            return ie_weighted_moving_average(floats({100, 110, 105, 120}), floats({1, 2, 3}));
        }).steps,
        2u + 5u + 2u + 3u + 1u + 2u);
    // Data counts, alpha's two bounds, three operators per observation, six
    // finished floats.
    EXPECT_EQ(run_counted([] {
                  return ie_exponential_smoothing(floats({142, 153, 136, 150}), F(0.2), F(140));
              }).steps,
              2u + 2u + 4u * 3u + 6u);
}

}  // namespace
}  // namespace ie::procedures
