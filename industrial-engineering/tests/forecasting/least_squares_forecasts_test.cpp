// Least-squares trend and regression: worked examples to the last digit, the
// slope zeroing, the optional forecast, every refusal and the steps charged.
#include "procedures/forecasting/least_squares_forecasts.h"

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

// Builds the whole record a trend row is compared with. A trend answer carries a forecast in each
// accepted row, so all three outputs are required here, unlike the regression's fit().
RuntimeValue trend(double forecast, double intercept, double slope) {
    return D(
        {{S("forecast"), F(forecast)}, {S("intercept"), F(intercept)}, {S("slope"), F(slope)}});
}

// Each row pairs a name and a call wrapped in a lambda with the outcome expected of it.
// Observations are numbered t = 1 to n, the line is fitted to those periods, and the forecast is
// read at t = n + horizon.
TEST(LinearTrend, WorkedExamplesAndTheSlopeZeroing) {
    check_rows({
        {"seven periods",
         [] {
             // Mean of t is 4 and s_tt is 28; the products about the means sum to 295, so slope =
             // 295 / 28 = 10.5357. The intercept is 98.8571 - 4 * 10.5357 = 56.7143, and period 8
             // gives 141.
             return ie_linear_trend_forecast(floats({74, 79, 80, 90, 105, 142, 122}), I(1));
         },
         ok(trend(141.0, 56.7142857143, 10.5357142857))},
        {"three periods ahead",
         [] {
             // Here n + horizon is 4 + 3 = 7, so the forecast is 16.5 + 3.6 * 7 = 41.7. A horizon
             // counted from the first period would give another value.
             return ie_linear_trend_forecast(floats({20, 24, 27, 31}), I(3));
         },
         ok(trend(41.7, 16.5, 3.6))},
        {"two observations, the farthest horizon",
         [] {
             // Both limits at once: two values are the fewest accepted and 10000 is the largest
             // horizon. The line is read at period 10002: 5 - 2 * 10002 = -19999.
             return ie_linear_trend_forecast(floats({3, 1}), I(10000));
         },
         ok(trend(-19999.0, 5.0, -2.0))},
        {"a constant series",
         [] {
             return ie_linear_trend_forecast(floats({5, 5}), I(1));
         },
         ok(trend(5.0, 5.0, 0.0))},
        {"a slope below 1e-12 of the largest value is zeroed",
         [] {
             // The fitted slope is about 1e-7 / 2 = 5e-8, under the threshold 1e-12 * 1000000 =
             // 1e-6. With the slope set to 0, intercept and forecast both become the mean.
             return ie_linear_trend_forecast(floats({1000000, 1000000, 1000000.0000001}), I(1));
         },
         ok(trend(1000000.0, 1000000.0, 0.0))},
        {"a slope above it is kept",
         [] {
             // The threshold scales with the data: the largest value is 1e-12, so it is 1e-24 and
             // the slope 5e-13 stays. An absolute cutoff of 1e-12 would wrongly flatten this line.
             return ie_linear_trend_forecast(floats({0, 0, 1e-12}), I(1));
         },
         ok(trend(1.33333333333e-12, -6.66666666667e-13, 5e-13))},
        {"periods start at 1",
         [] {
             // Numbering from 1 puts the intercept one step before the first observation: -2 -
             // (-2) = 0. Numbering from 0 would report -2 instead, though the forecast of -10
             // would be the same.
             return ie_linear_trend_forecast(floats({-2, -4, -6, -8}), I(1));
         },
         ok(trend(-10.0, 0.0, -2.0))},
    });
}

// Sums past the float range while every output is in it: the same steps on the
// data brought near 1 by a power of two. Expected values from a 60-digit
// evaluation.
TEST(LinearTrend, AtTheFloatLimits) {
    check_rows({
        {"seven observations at 1e308",
         [] { return ie_linear_trend_forecast(repeated(1e308, 7), I(1)); },
         ok(trend(1e308, 1e308, 0.0))},
        {"the first at 1e308",
         [] {
             // The deviation of t at the first period is -3, so the products reach -3e308, past
             // the largest double, while the slope -3e308 / 28 = -1.07e307 is well inside the
             // range.
             return ie_linear_trend_forecast(floats({1e308, 79, 80, 90, 105, 142, 122}), I(1));
         },
         ok(trend(-2.85714285714e+307, 5.71428571429e+307, -1.07142857143e+307))},
        {"the last at the largest double",
         [] {
             // The large value now sits at t = 7 with weight +3. The intercept falls to about
             // -5.14e307, and 8 * 1.926e307 added to it gives 1.027e308, still below the largest
             // double although 8 * slope is close to it.
             return ie_linear_trend_forecast(floats({74, 79, 80, 90, 105, 142, DBL_MAX}), I(1));
         },
         ok(trend(1.02725321992e+308, -5.13626609961e+307, 1.92609978735e+307))},
    });
}

// The messages are part of the contract, so the rows fix their exact text. The counts 1 and 10001
// lie just outside the accepted 2 to 10000.
TEST(LinearTrend, Refusals) {
    check_rows({
        {"one observation", [] { return ie_linear_trend_forecast(floats({20}), I(1)); },
         refused("data needs at least 2 values")},
        {"10001 observations", [] { return ie_linear_trend_forecast(repeated(1.0, 10001), I(1)); },
         refused("data takes at most 10000 values")},
        {"a non-finite observation (the engine refuses it first)",
         [] {
             // Horizon 0 is invalid too, as a later row shows, so this row also fixes the order:
             // the message about the data wins.
             return ie_linear_trend_forecast(floats({1, INF}), I(0));
         },
         refused("data must be a finite number")},
        {"horizon 10001",
         [] {
             // One past the horizon of 10000 that the worked examples accept on the same data,
             // which fixes the bound as inclusive.
             return ie_linear_trend_forecast(floats({3, 1}), I(10001));
         },
         refused("horizon must be at most 10000")},
        {"horizon 0",
         [] {
             return ie_linear_trend_forecast(floats({3, 1}), I(0));
         },
         refused("horizon must be at least 1")},
        {"horizon 2.5 (the engine refuses it first)",
         [] {
             return ie_linear_trend_forecast(floats({3, 1}), F(2.5));
         },
         refused("horizon must be a whole number")},
    });
}

// The expected regression record when no new x is given: five outputs and no forecast key. Rows
// that pass a new x spell out their record with the sixth key.
RuntimeValue fit(double intercept, double slope, double r, double r_squared,
                 double standard_error) {
    return D({{S("intercept"), F(intercept)},
              {S("slope"), F(slope)},
              {S("r"), F(r)},
              {S("r_squared"), F(r_squared)},
              {S("standard_error"), F(standard_error)}});
}

TEST(RegressionForecast, WorkedExamples) {
    check_rows({
        {"six pairs, forecast at 6",
         [] {
             // Means are 3 and 2.5, s_xx = 26, s_xy = 6.5 and s_yy = 2. So slope = 0.25, r_squared
             // = 6.5 * 6.5 / 52 = 0.8125, and the standard error is sqrt(0.375 / 4), SSE being
             // divided by n - 2.
             return ie_regression_forecast(floats({1, 3, 4, 2, 1, 7}),
                                           floats({2, 3, 2.5, 2, 2, 3.5}), F(6));
         },
         ok(D({{S("intercept"), F(1.75)},
               {S("slope"), F(0.25)},
               {S("r"), F(0.901387818866)},
               {S("r_squared"), F(0.8125)},
               {S("standard_error"), F(0.306186217848)},
               {S("forecast"), F(3.25)}}))},
        {"no new x, no forecast",
         [] {
             // N() stands for an absent new x. The answer then leaves the forecast out altogether
             // rather than reporting an empty one, and the other five outputs are unaffected.
             return ie_regression_forecast(floats({10, 12, 15, 18, 20}),
                                           floats({110, 125, 140, 170, 182}), N());
         },
         ok(fit(36.2088235294, 7.27941176471, 0.99451018673, 0.989050511509, 3.64651324192))},
        {"an exact line",
         [] {
             return ie_regression_forecast(floats({1, 2, 3}), floats({2, 4, 6}), N());
         },
         ok(fit(0.0, 2.0, 1.0, 1.0, 0.0))},
        // The doubles 1.1, 2.2, 3.3 and 4.4 are not on one line: the standard
        // error is theirs, not the noise of residuals taken from rounded sums.
        {"residuals that floats cannot make vanish",
         [] {
             return ie_regression_forecast(floats({1, 2, 3, 4}), floats({1.1, 2.2, 3.3, 4.4}), N());
         },
         ok(fit(0.0, 1.1, 1.0, 1.0, 2.62726719629e-16))},
        {"three pairs divide SSE by 1",
         [] {
             // Three pairs are the fewest accepted, since n - 2 must be at least 1. The residual
             // squares sum to 1.5, so the standard error is sqrt(1.5 / 1) = 1.2247.
             return ie_regression_forecast(floats({1, 2, 3}), floats({1, 3, 2}), F(10));
         },
         ok(D({{S("intercept"), F(1.0)},
               {S("slope"), F(0.5)},
               {S("r"), F(0.5)},
               {S("r_squared"), F(0.25)},
               {S("standard_error"), F(1.22474487139)},
               {S("forecast"), F(6.0)}}))},
        {"a falling line keeps its sign in r",
         [] {
             // r takes its sign from s_xy. Taking it as the positive root of r_squared would give
             // 1 here, not -1.
             return ie_regression_forecast(floats({1, 2, 3}), floats({3, 2, 1}), N());
         },
         ok(fit(4.0, -1.0, -1.0, 1.0, 0.0))},
        {"x values that differ in the last bit still vary",
         [] {
             // The third x is one unit in the last place above 3, about 4.4e-16. The points
             // therefore miss a common line slightly, and the standard error is 4.4e-16 / sqrt(6)
             // = 1.8e-16 where x = 3 gives exactly 0.
             return ie_regression_forecast(floats({1, 2, 3.0000000000000004}), floats({3, 2, 1}),
                                           N());
         },
         ok(fit(4.0, -1.0, -1.0, 1.0, 1.81298660735e-16))},
    });
}

// The slope divides by s_xx and r by the root of s_xx * s_yy, so a constant list on either side
// leaves an output undefined. Constancy has to be judged on the values, because rounded sums of
// squares need not reach 0.
TEST(RegressionForecast, ValuesThatNeverChangeDoNotVary) {
    check_rows({
        {"driver 1, 1, 1",
         [] {
             return ie_regression_forecast(floats({1, 1, 1}), floats({2, 3, 4}), N());
         },
         refused("x and y must both vary")},
        {"demand 5, 5, 5",
         [] {
             return ie_regression_forecast(floats({1, 2, 3}), floats({5, 5, 5}), N());
         },
         refused("x and y must both vary")},
        // Their sums of squares come out about 5.8e-34, not 0: the mean of
        // three 0.1 is 0.10000000000000002.
        {"driver 0.1, 0.1, 0.1",
         [] {
             return ie_regression_forecast(floats({0.1, 0.1, 0.1}), floats({1, 2, 3}), N());
         },
         refused("x and y must both vary")},
        {"demand 0.1, 0.1, 0.1",
         [] {
             return ie_regression_forecast(floats({1, 2, 4}), floats({0.1, 0.1, 0.1}), N());
         },
         refused("x and y must both vary")},
        {"0.0 and -0.0 are the same value",
         [] {
             // The two zeros compare equal but differ in their sign bit, so a test on bit patterns
             // would take this list as varying.
             return ie_regression_forecast(floats({0.0, -0.0, 0.0}), floats({1, 2, 3}), N());
         },
         refused("x and y must both vary")},
    });
}

// Several rows break more than one rule at a time. Their expected message fixes the order of the
// checks, and reordering the checks changes these answers.
TEST(RegressionForecast, Refusals) {
    check_rows({
        {"x of 3 values, y of 4",
         [] {
             return ie_regression_forecast(floats({1, 2, 3}), floats({3, 2, 1, 0}), N());
         },
         refused("x and y must have the same number of values")},
        {"x of 2 values before y",
         [] {
             // y is empty, so the lengths differ as well; the minimum count of x is reported ahead
             // of both faults.
             return ie_regression_forecast(floats({1, 2}), L({}), N());
         },
         refused("x needs at least 3 values")},
        {"x before a non-finite new x",
         [] {
             return ie_regression_forecast(floats({1, 2}), floats({3, 2}), F(NaN));
         },
         refused("x needs at least 3 values")},
        {"a non-finite new x after the fit",
         [] {
             // The same NaN as in the row before, now with data that can be fitted, so the new x
             // is what gets refused.
             return ie_regression_forecast(floats({1, 2, 3}), floats({3, 2, 1}), F(NaN));
         },
         refused("x_new must be a finite number")},
        {"the vary message before the new x's",
         [] {
             // Both x and x_new are unusable. The constant driver is reported, so the new x is
             // judged only after the variation test.
             return ie_regression_forecast(floats({1, 1, 1}), floats({3, 2, 1}), F(INF));
         },
         refused("x and y must both vary")},
        {"y of 100001 values",
         [] {
             // The lengths 3 and 100001 also differ. The size limit of y is reported before the
             // two lengths are compared.
             return ie_regression_forecast(floats({1, 2, 3}), repeated(1.0, 100001), N());
         },
         refused("y takes at most 100000 values")},
        {"a non-finite y (the engine refuses it first)",
         [] {
             return ie_regression_forecast(floats({1, 2, 3}), floats({1, NaN, 3}), N());
         },
         refused("y must be a finite number")},
    });
}

// Sums of squares or their product past the float range, or below its normal
// range, while every output is in it: the fit is taken on x and y brought near
// 1 by powers of two. Expected values from a 60-digit evaluation.
TEST(RegressionForecast, AtTheFloatLimits) {
    check_rows({
        {"s_xx and s_yy about 1e-200, their product below the smallest double",
         [] {
             // s_xx and s_yy are 2e-200 each, and their product 4e-400 underflows to 0. Computing
             // r from that product directly would divide by zero instead of giving 1.
             return ie_regression_forecast(floats({0, 1e-100, 2e-100}), floats({0, 1e-100, 2e-100}),
                                           F(3e-100));
         },
         ok(D({{S("intercept"), F(0.0)},
               {S("slope"), F(1.0)},
               {S("r"), F(1.0)},
               {S("r_squared"), F(1.0)},
               {S("standard_error"), F(0.0)},
               {S("forecast"), F(3e-100)}}))},
        {"one y at 1e300: s_yy past the largest double",
         [] {
             // The deviation of x at the large y is -2, so slope = -2e300 / 26 = -7.69e298.
             // Squaring a deviation near 1e300 overflows, which is why r and the standard error
             // need the scaled data.
             return ie_regression_forecast(floats({1, 3, 4, 2, 1, 7}),
                                           floats({1e300, 3, 2.5, 2, 2, 3.5}), F(6));
         },
         ok(D({{S("intercept"), F(3.97435897436e+299)},
               {S("slope"), F(-7.69230769231e+298)},
               {S("r"), F(-0.429668924424)},
               {S("r_squared"), F(0.184615384615)},
               {S("standard_error"), F(4.12155061684e+299)},
               {S("forecast"), F(-6.41025641026e+298)}}))},
        {"one y at the largest double",
         [] {
             // The large y now meets the x deviation 4, so s_xy overflows as well as s_yy. The
             // slope is DBL_MAX * 4 / 26 = 2.77e307, and the forecast 1.13e308 still fits.
             return ie_regression_forecast(floats({1, 3, 4, 2, 1, 7}),
                                           floats({2, 3, 2.5, 2, 2, DBL_MAX}), F(6));
         },
         ok(D({{S("intercept"), F(-5.30089001306e+307)},
               {S("slope"), F(2.76568174594e+307)},
               {S("r"), F(0.859337848847)},
               {S("r_squared"), F(0.738461538462)},
               {S("standard_error"), F(4.19626323089e+307)},
               {S("forecast"), F(1.12932004626e+308)}}))},
        {"x about 1e-300: s_xx below the smallest double, not 0",
         [] {
             // The first worked example with x multiplied by 1e-300: the slope grows by 1e300
             // while intercept, r and standard error do not change. An s_xx rounded to 0 must not
             // be mistaken for a constant x.
             return ie_regression_forecast(floats({1e-300, 3e-300, 4e-300, 2e-300, 1e-300, 7e-300}),
                                           floats({2, 3, 2.5, 2, 2, 3.5}), F(6));
         },
         ok(D({{S("intercept"), F(1.75)},
               {S("slope"), F(2.5e+299)},
               {S("r"), F(0.901387818866)},
               {S("r_squared"), F(0.8125)},
               {S("standard_error"), F(0.306186217848)},
               {S("forecast"), F(1.5e+300)}}))},
        {"y about 1e-300, a new x at 1e300",
         [] {
             // Scaling y instead shrinks intercept, slope and standard error by 1e-300. The huge
             // new x brings the forecast back to 2.5e-301 * 1e300 = 0.25, with the intercept too
             // small to show.
             return ie_regression_forecast(
                 floats({1, 3, 4, 2, 1, 7}),
                 floats({2e-300, 3e-300, 2.5e-300, 2e-300, 2e-300, 3.5e-300}), F(1e300));
         },
         ok(D({{S("intercept"), F(1.75e-300)},
               {S("slope"), F(2.5e-301)},
               {S("r"), F(0.901387818866)},
               {S("r_squared"), F(0.8125)},
               {S("standard_error"), F(3.06186217848e-301)},
               {S("forecast"), F(0.25)}}))},
        {"subnormal y: the forecast from the scaled line, not from a slope rounded to 0",
         [] {
             // In units of the smallest subnormal, about 4.94e-324, y is 2, 3, 2, 2, 2, 4 and the
             // slope is 8 / 26 = 0.31 units. It prints as 0, yet 0.31 units times 1e300 is
             // 1.52e-24.
             return ie_regression_forecast(
                 floats({1, 3, 4, 2, 1, 7}),
                 floats({1e-323, 1.5e-323, 1e-323, 1e-323, 1e-323, 2e-323}), F(1e300));
         },
         ok(D({{S("intercept"), F(1e-323)},
               {S("slope"), F(0.0)},
               {S("r"), F(0.838627869378)},
               {S("r_squared"), F(0.703296703297)},
               {S("standard_error"), F(5e-324)},
               {S("forecast"), F(1.5202019872e-24)}}))},
    });
    // x about 1e-310: the slope itself is past the largest double.
    EXPECT_TRUE(left_the_float_range(
        ie_regression_forecast(floats({1e-310, 3e-310, 4e-310, 2e-310, 1e-310, 7e-310}),
                               floats({2, 3, 2.5, 2, 2, 3.5}), F(6))));
}

// The expected counts stay as sums of separate terms, in the order the comments name them, so a
// changed charge can be traced to its step.
TEST(LeastSquaresForecasts, ChargesEveryOperator) {
    // Data and horizon bounds; n + 1; seven exact int additions for sum(t) and
    // the two means; one difference per square and three operators per product;
    // b; six comparisons for the largest |y|, the threshold and its test; a;
    // n + h, b times it and the sum; three finished floats.
    EXPECT_EQ(run_counted([] {
                  // With n = 7, the squares add 7 steps and the products 3 * 7 = 21. The whole
                  // comes to 59.
                  return ie_linear_trend_forecast(floats({74, 79, 80, 90, 105, 142, 122}), I(1));
              }).steps,
              4u + 1u + 7u + 2u + 7u + 21u + 1u + 6u + 2u + 2u + 3u + 3u);
    // Counts of both lists; the two means; one difference per square of x and
    // of y, both sums tested; three operators per product; b and a; three
    // operators per residual; the forecast's two; r's two, r_squared's three,
    // the standard error's two; six finished floats.
    EXPECT_EQ(run_counted([] {
                  // With n = 6, the squares of x and y add 12 steps, the products 18 and the
                  // residuals 18. The whole comes to 74, including the optional forecast's two
                  // operators and its finished float.
                  return ie_regression_forecast(floats({1, 3, 4, 2, 1, 7}),
                                                floats({2, 3, 2.5, 2, 2, 3.5}), F(6));
              }).steps,
              4u + 2u + 12u + 2u + 18u + 3u + 18u + 2u + 2u + 3u + 2u + 6u);
}

}  // namespace
}  // namespace ie::procedures
