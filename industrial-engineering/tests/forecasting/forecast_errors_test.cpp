// Forecast error measures and the tracking signal: worked examples to the last
// digit, the outputs left out, every refusal and the steps charged.
#include "procedures/forecasting/forecast_errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "forecasting/forecast_rows.h"
#include "procedures/test_support.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace forecast_rows;
using test_support::run_counted;

// Checks the error measures and the tracking signal against fixed tables, where a row pairs a call
// with the outputs or the refusal it must give. An error is actual minus forecast, so a forecast
// that is too high gives a negative bias and signal. Some rows use inputs at both ends of the
// double range, where a plain sum or square would overflow or vanish although the result fits. The
// input refusals run over both bodies in one loop, and the last test pins the number of steps
// charged.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ForecastErrors, WorkedExamplesInTheirOutputOrder) {
    check_rows({
        {"errors -5, 2, -5, 4",
         [] {
             // The absolute errors sum to 16 and the squares to 70, so the MAD is 4 and the MSE
             // 17.5. The errors sum to -4, which gives the bias -4/4 and the signal -4/4. All
             // means divide by the number of periods, not by one less.
             return ie_forecast_errors(floats({100, 110, 120, 130}), floats({105, 108, 125, 126}));
         },
         ok(D({{S("mad"), F(4.0)},
               {S("mse"), F(17.5)},
               {S("rmse"), F(4.18330013267)},
               {S("bias"), F(-1.0)},
               {S("running_sum_of_errors"), F(-4.0)},
               {S("mape"), F(3.51544289044)},
               {S("tracking_signal"), F(-1.0)}}))},
        {"five periods",
         [] {
             // The errors 2, -2, 6, -3, 4 sum to 7 with a MAD of 17/5 = 3.4, so the signal is
             // 7/3.4 = 2.0588.
             return ie_forecast_errors(floats({52, 48, 60, 55, 62}), floats({50, 50, 54, 58, 58}));
         },
         ok(D({{S("mad"), F(3.4)},
               {S("mse"), F(13.8)},
               {S("rmse"), F(3.7148351242)},
               {S("bias"), F(1.4)},
               {S("running_sum_of_errors"), F(7.0)},
               {S("mape"), F(5.98379577412)},
               {S("tracking_signal"), F(2.05882352941)}}))},
        {"one period", [] { return ie_forecast_errors(floats({7}), floats({5})); },
         ok(D({{S("mad"), F(2.0)},
               {S("mse"), F(4.0)},
               {S("rmse"), F(2.0)},
               {S("bias"), F(2.0)},
               {S("running_sum_of_errors"), F(2.0)},
               {S("mape"), F(28.5714285714)},
               {S("tracking_signal"), F(1.0)}}))},
    });
}

// Errors about 2^-600: their squares fall below the smallest double and the
// MSE with them (its true value 17.5 * 2^-1200 is below every double too), but
// the RMSE is taken from the MSE of the values brought near 1.
TEST(ForecastErrors, SquaresBelowTheSmallestDouble) {
    // Scaling by a power of two is exact here, so these are the errors of the first worked example
    // in smaller units. MAD, RMSE, bias and sum shrink by 2^-600, while the MAPE and the signal,
    // being ratios, keep their values of 3.5154 and -1.
    const auto tiny = [](std::initializer_list<double> xs) {
        std::vector<RuntimeValue> items;
        for (const double x : xs)
            items.push_back(F(std::ldexp(x, -600)));
        return ko::py::new_list_value(std::move(items));
    };
    EXPECT_TRUE(matches(ie_forecast_errors(tiny({100, 110, 120, 130}), tiny({105, 108, 125, 126})),
                        ok(D({{S("mad"), F(9.63967946041e-181)},
                              {S("mse"), F(0.0)},
                              {S("rmse"), F(1.00814180914e-180)},
                              {S("bias"), F(-2.4099198651e-181)},
                              {S("running_sum_of_errors"), F(-9.63967946041e-181)},
                              {S("mape"), F(3.51544289044)},
                              {S("tracking_signal"), F(-1.0)}}))));
}

// An actual value of -3.7e-305: 100 times the sum of relative errors is past
// the largest double, the MAPE (its mean over four periods) is not.
TEST(ForecastErrors, APercentagePastTheLargestDoubleBeforeItsMean) {
    // The third error is -125, and 125 / 3.7e-305 is about 3.38e306. Times 100 that is 3.38e308,
    // above the largest double of about 1.80e308; divided by the four periods it is 8.45e307 and
    // fits. The percentage is taken against the size of the actual value, so a negative actual
    // still adds a positive term.
    EXPECT_TRUE(matches(
        ie_forecast_errors(floats({100, 110, -3.7e-305, 130}), floats({105, 108, 125, 126})),
        ok(D({{S("mad"), F(34.0)},
              {S("mse"), F(3917.5)},
              {S("rmse"), F(62.5899352931)},
              {S("bias"), F(-31.0)},
              {S("running_sum_of_errors"), F(-124.0)},
              {S("mape"), F(8.44594594595e+307)},
              {S("tracking_signal"), F(-3.64705882353)}}))));
}

TEST(ForecastErrors, OutputsThatDoNotApplyAreLeftOut) {
    // A zero actual has no relative error, so the key "mape" is absent altogether instead of
    // holding a 0 or a mean over the remaining periods. The other measures still count that
    // period: errors -5 and 2 give a MAD of 3.5 and a signal of -3/3.5.
    const RuntimeValue without_mape = D({{S("mad"), F(3.5)},
                                         {S("mse"), F(14.5)},
                                         {S("rmse"), F(3.80788655293)},
                                         {S("bias"), F(-1.5)},
                                         {S("running_sum_of_errors"), F(-3.0)},
                                         {S("tracking_signal"), F(-0.857142857143)}});
    check_rows({
        {"an actual value of 0",
         [] {
             return ie_forecast_errors(floats({0, 110}), floats({5, 108}));
         },
         ok(without_mape)},
        {"an actual value of -0.0",
         [] {
             return ie_forecast_errors(floats({-0.0, 110}), floats({5, 108}));
         },
         ok(without_mape)},
        {"a perfect forecast has no tracking signal",
         [] {
             // With a MAD of 0 the signal would be 0/0, so its key is dropped. The MAPE stays
             // because no actual value is 0. ie_tracking_signal treats the same case differently
             // and reports 0.0 for such a period.
             return ie_forecast_errors(floats({10, 20, 30}), floats({10, 20, 30}));
         },
         ok(D({{S("mad"), F(0.0)},
               {S("mse"), F(0.0)},
               {S("rmse"), F(0.0)},
               {S("bias"), F(0.0)},
               {S("running_sum_of_errors"), F(0.0)},
               {S("mape"), F(0.0)}}))},
    });
}

TEST(ForecastErrors, RefusalsOfBothCapabilities) {
    // One value over the limit and exactly at it, built once and used for both bodies.
    const RuntimeValue many = repeated(1.0, 100001);
    const RuntimeValue most = repeated(1.0, 100000);
    // Two lambdas have two distinct types, and a braced list in a range for needs one. Passing
    // each through this helper turns both into the same std::function, with the limit of
    // ie_tracking_signal fixed at 4.
    const auto both = [](std::function<RuntimeResult(RuntimeValue, RuntimeValue)> body) {
        return body;
    };
    for (const auto& body :
         {both([](RuntimeValue a, RuntimeValue f) { return ie_forecast_errors(a, f); }),
          both([](RuntimeValue a, RuntimeValue f) { return ie_tracking_signal(a, f, F(4.0)); })}) {
        check_rows({
            {"lengths differ",
             [&] {
                 // Both lists are valid by themselves here, so only the comparison of their
                 // lengths can refuse. In the rows with an empty list the lengths differ as well,
                 // and the count message must win.
                 return body(floats({100, 110, 120}), floats({105, 108}));
             },
             refused("actual and forecast must have the same number of values")},
            {"no actual value", [&] { return body(L({}), floats({1})); },
             refused("actual needs at least 1 values")},
            {"actual not a list", [&] { return body(F(3), floats({1})); },
             refused("actual needs at least 1 values")},
            {"100001 values", [&] { return body(many, many); },
             refused("actual takes at most 100000 values")},
            {"a non-finite actual value (the engine refuses it first)",
             [&] {
                 return body(floats({1, NaN}), floats({1, 2}));
             },
             refused("actual must be a finite number")},
            {"no forecast", [&] { return body(floats({1}), L({})); },
             refused("forecast needs at least 1 values")},
            {"an infinite forecast before the lengths",
             [&] {
                 // Three actual values against one forecast would also fail on length; the
                 // expected message shows that the forecast's values are tested first.
                 return body(floats({1, 2, 3}), floats({INF}));
             },
             refused("forecast must be a finite number")},
        });
        // Only acceptance is checked. Equal lists make all errors 0, so this also takes the path
        // where the MAD is 0.
        EXPECT_TRUE(body(most, most)) << "100000 values are accepted";
    }
}

// The signal of period t is the running sum of errors over the running MAD. That sum cannot exceed
// t times the MAD in size, so a signal lies between -t and t, and a limit of 4 can first be broken
// in period 5. Periods count from 1, which leaves 0 free to mean that no period was out of
// control.
TEST(TrackingSignal, WorkedExamplesAndTheControlBand) {
    check_rows({
        {"six periods, the default limit 4",
         [] {
             // The errors -10, -5, 15, -10, 15, 30 have running sums -10, -15, 0, -10, 5, 35 and
             // running MADs 10, 7.5, 10, 10, 11, 14.17. The last signal is 35/14.17 = 2.47.
             return ie_tracking_signal(floats({90, 95, 115, 100, 125, 140}),
                                       floats({100, 100, 100, 110, 110, 110}), F(4.0));
         },
         ok(D({{S("final_signal"), F(2.47058823529)},
               {S("signals"),
                L({F(-1.0), F(-2.0), F(0.0), F(-1.0), F(0.454545454545), F(2.47058823529)})},
               {S("first_out_of_control"), I(0)}}))},
        {"limit 3",
         [] {
             return ie_tracking_signal(floats({52, 48, 60, 55, 62}), floats({50, 50, 54, 58, 58}),
                                       F(3.0));
         },
         ok(D({{S("final_signal"), F(2.05882352941)},
               {S("signals"), L({F(1.0), F(0.0), F(1.8), F(0.923076923077), F(2.05882352941)})},
               {S("first_out_of_control"), I(0)}}))},
        {"a signal equal to the limit is in control",
         [] {
             // Period 4 has the sum 40 over a MAD of 10, exactly the limit, and is not reported.
             // Period 5 has 70 over 14 = 5 and is.
             return ie_tracking_signal(floats({10, 10, 10, 10, 30}), floats({0, 0, 0, 0, 0}),
                                       F(4.0));
         },
         ok(D({{S("final_signal"), F(5.0)},
               {S("signals"), L({F(1.0), F(2.0), F(3.0), F(4.0), F(5.0)})},
               {S("first_out_of_control"), I(5)}}))},
        {"the first period out counts, later ones do not",
         [] {
             // The running sums 10, 20, -80, -70 over the MADs 10, 10, 40, 32.5 leave the band of
             // 1.5 from period 2 on, first above it and then below. The band is therefore tested
             // on the signal's size, and the first hit is kept.
             return ie_tracking_signal(floats({10, 10, -100, 10}), floats({0, 0, 0, 0}), F(1.5));
         },
         ok(D({{S("final_signal"), F(-2.15384615385)},
               {S("signals"), L({F(1.0), F(2.0), F(-2.0), F(-2.15384615385)})},
               {S("first_out_of_control"), I(2)}}))},
        {"periods of MAD 0 have the signal 0.0",
         [] {
             return ie_tracking_signal(floats({100, 100, 100}), floats({100, 100, 110}), F(4.0));
         },
         ok(D({{S("final_signal"), F(-3.0)},
               {S("signals"), L({F(0.0), F(0.0), F(-3.0)})},
               {S("first_out_of_control"), I(0)}}))},
        {"one period", [] { return ie_tracking_signal(floats({7}), floats({5}), F(4.0)); },
         ok(D({{S("final_signal"), F(1.0)},
               {S("signals"), L({F(1.0)})},
               {S("first_out_of_control"), I(0)}}))},
    });
}

// Running sums past the largest double: the signals are ratios of two sums, the
// same in any units.
TEST(TrackingSignal, RunningSumsPastTheLargestDouble) {
    check_rows({
        {"actual values at 1e308",
         [] {
             // Two errors of 1e308 already sum to more than a double holds. The forecasts are far
             // too small to change such errors, so period t has the signal t.
             return ie_tracking_signal(repeated(1e308, 6), floats({100, 100, 100, 110, 110, 110}),
                                       F(4.0));
         },
         ok(D({{S("final_signal"), F(6.0)},
               {S("signals"), L({F(1.0), F(2.0), F(3.0), F(4.0), F(5.0), F(6.0)})},
               {S("first_out_of_control"), I(5)}}))},
        {"subnormal values: running MADs that lose their digits",
         [] {
             // The inputs are whole multiples of the smallest subnormal and stay exact, but their
             // mean need not be. The last MAD is 226.67 of those units; rounded to 227 it would
             // give 560/227 = 2.467 instead of 2.4706.
             const auto tiny = [](double x) { return std::ldexp(x, -1070); };
             return ie_tracking_signal(
                 floats({tiny(90), tiny(95), tiny(115), tiny(100), tiny(125), tiny(140)}),
                 floats({tiny(100), tiny(100), tiny(100), tiny(110), tiny(110), tiny(110)}),
                 F(4.0));
         },
         ok(D({{S("final_signal"), F(2.47058823529)},
               {S("signals"),
                L({F(-1.0), F(-2.0), F(0.0), F(-1.0), F(0.454545454545), F(2.47058823529)})},
               {S("first_out_of_control"), I(0)}}))},
        {"forecasts at the largest double",
         [] {
             // Subtracting the largest double from values near 100 rounds to its negative, so the
             // errors are equal and period t has the signal -t. Period 5 is the first whose size
             // passes 4.
             return ie_tracking_signal(floats({90, 95, 115, 100, 125, 140}), repeated(DBL_MAX, 6),
                                       F(4.0));
         },
         ok(D({{S("final_signal"), F(-6.0)},
               {S("signals"), L({F(-1.0), F(-2.0), F(-3.0), F(-4.0), F(-5.0), F(-6.0)})},
               {S("first_out_of_control"), I(5)}}))},
        // The running MAD 2.5e-324 rounds to 0 as a double; the signal is
        // that of the exact sums.
        {"a running MAD below the doubles under a non-zero sum",
         [] {
             return ie_tracking_signal(floats({0, 5e-324}), floats({0, 0}), F(4.0));
         },
         ok(D({{S("final_signal"), F(2.0)},
               {S("signals"), L({F(0.0), F(2.0)})},
               {S("first_out_of_control"), I(0)}}))},
    });
}

TEST(TrackingSignal, Refusals) {
    check_rows({
        {"a negative limit",
         [] {
             return ie_tracking_signal(floats({90, 95}), floats({100, 100}), F(-4.0));
         },
         refused("limit must be positive")},
        {"limit 0",
         [] {
             return ie_tracking_signal(floats({90, 95}), floats({100, 100}), F(0.0));
         },
         refused("limit must be positive")},
        {"a non-finite limit",
         [] {
             return ie_tracking_signal(floats({90, 95}), floats({100, 100}), F(NaN));
         },
         refused("limit must be a finite number")},
        {"the lists before the limit",
         [] {
             // The negative limit is wrong too, so this row fixes the order of the refusals: the
             // lengths of the lists come before the limit.
             return ie_tracking_signal(floats({90, 95}), floats({100}), F(-1.0));
         },
         refused("actual and forecast must have the same number of values")},
    });
}

TEST(ForecastErrors, ChargesEveryOperator) {
    // Two count tests per list; four differences; the MAD's quotient; four
    // squares and a quotient; four percentages, the 100 and the quotient; the
    // MAD test and the signal; the bias; seven finished floats.
    EXPECT_EQ(
        run_counted([] {
            // The count of 30 holds for an input with all seven outputs present: no actual value
            // is 0 and the MAD is not 0. Terms of the sum follow the order of the comment above.
            return ie_forecast_errors(floats({100, 110, 120, 130}), floats({105, 108, 125, 126}));
        }).steps,
        4u + 4u + 1u + 5u + 6u + 2u + 1u + 7u);
    // Per period: the error, two running sums, t + 1, the MAD, the MAD tested
    // twice, the signal and the band test; then five non-zero finished floats
    // in the list and the last signal.
    EXPECT_EQ(run_counted([] {
                  // Six signals are returned but only five are charged as finished floats, because
                  // the third is 0.0: the errors -10, -5 and 15 cancel. The total is 5 + 54 + 6 =
                  // 65, so an input with a different number of zero signals needs a different last
                  // term.
                  return ie_tracking_signal(floats({90, 95, 115, 100, 125, 140}),
                                            floats({100, 100, 100, 110, 110, 110}), F(4.0));
              }).steps,
              (4u + 1u) + 6u * 9u + 1u + 5u);
}

}  // namespace
}  // namespace ie::procedures
