// Holt's trend: worked examples to the last digit, the horizon's range, every
// refusal in input order and the steps charged.
#include "procedures/forecasting/holt_trend.h"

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
constexpr const char* ALPHA_RANGE = "alpha must lie strictly between 0 and 1 (write 95% or 0.95)";
constexpr const char* BETA_RANGE = "beta must lie strictly between 0 and 1 (write 95% or 0.95)";

RuntimeResult worked(RuntimeValue horizon) {
    return ie_holt_trend(floats({12, 17, 20, 19, 24, 27}), F(0.2), F(0.4), F(11), F(2), horizon);
}

TEST(HoltTrend, WorkedExamples) {
    check_rows({
        {"one period ahead", [] { return worked(I(1)); },
         ok(D({{S("forecast"), F(27.8592460759)},
               {S("level"), F(25.3133157786)},
               {S("trend"), F(2.54593029734)}}))},
        {"after two observations: L 15.176, T 2.1024",
         [] {
             return ie_holt_trend(floats({12, 17}), F(0.2), F(0.4), F(11), F(2), I(1));
         },
         ok(D({{S("forecast"), F(17.2784)}, {S("level"), F(15.176)}, {S("trend"), F(2.1024)}}))},
        {"three periods ahead",
         [] {
             return ie_holt_trend(floats({100, 108, 115, 118, 126}), F(0.5), F(0.3), F(95), F(5),
                                  I(3));
         },
         ok(D({{S("forecast"), F(143.01994375)},
               {S("level"), F(125.1956875)},
               {S("trend"), F(5.94141875)}}))},
        {"the farthest horizon, 1000", [] { return worked(I(1000)); },
         ok(D({{S("forecast"), F(2571.24361312)},
               {S("level"), F(25.3133157786)},
               {S("trend"), F(2.54593029734)}}))},
        {"alpha 1 and beta 1: the last observation and the last change",
         [] {
             return ie_holt_trend(floats({10, 12, 15}), F(1.0), F(1.0), F(9), F(1), I(1));
         },
         ok(D({{S("forecast"), F(18.0)}, {S("level"), F(15.0)}, {S("trend"), F(3.0)}}))},
    });
}

// A level or trend past the largest double on the way while the outputs stay in
// range: the same steps on inputs brought near 1 by one power of two.
// Expected values from a 60-digit evaluation.
TEST(HoltTrend, AtTheFloatLimits) {
    check_rows({
        {"an initial trend of 1e308",
         [] {
             return ie_holt_trend(floats({12, 17, 20, 19, 24, 27}), F(0.2), F(0.4), F(11), F(1e308),
                                  I(1));
         },
         ok(D({{S("forecast"), F(1.7320368087e+308)},
               {S("level"), F(1.65842477056e+308)},
               {S("trend"), F(7.3612038144e+306)}}))},
        {"the largest double as the initial level, a trend of 1e300",
         [] {
             return ie_holt_trend(floats({12, 17, 20, 19, 24, 27}), F(0.2), F(0.4), F(DBL_MAX),
                                  F(1e300), I(1));
         },
         ok(D({{S("forecast"), F(-6.13002833245e+307)},
               {S("level"), F(-3.14868951509e+307)},
               {S("trend"), F(-2.98133881736e+307)}}))},
    });
    // The largest double as the initial trend: the level is past it too.
    EXPECT_TRUE(left_the_float_range(
        ie_holt_trend(floats({12, 17, 20, 19, 24, 27}), F(0.2), F(0.4), F(11), F(DBL_MAX), I(1))));
}

TEST(HoltTrend, RefusalsInInputOrder) {
    check_rows({
        {"horizon 1001", [] { return worked(I(1001)); }, refused("horizon must be at most 1000")},
        {"horizon 0", [] { return worked(I(0)); }, refused("horizon must be at least 1")},
        {"horizon 1.5 (the engine refuses it first)", [] { return worked(F(1.5)); },
         refused("horizon must be a whole number")},
        {"beta 1.4",
         [] {
             return ie_holt_trend(floats({12, 17}), F(0.2), F(1.4), F(11), F(2), I(1));
         },
         refused(BETA_RANGE)},
        {"beta 0", [] { return ie_holt_trend(floats({12}), F(0.2), F(0.0), F(11), F(2), I(1)); },
         refused(BETA_RANGE)},
        {"alpha 0 before beta",
         [] { return ie_holt_trend(floats({12}), F(0.0), F(0.0), F(11), F(2), I(1)); },
         refused(ALPHA_RANGE)},
        {"a non-finite level",
         [] { return ie_holt_trend(floats({12}), F(0.2), F(0.4), F(INF), F(INF), I(0)); },
         refused("initial_level must be a finite number")},
        {"a non-finite trend",
         [] { return ie_holt_trend(floats({12}), F(0.2), F(0.4), F(11), F(-INF), I(0)); },
         refused("initial_trend must be a finite number")},
        {"a negative level and trend are accepted",
         [] { return ie_holt_trend(floats({-10}), F(0.5), F(0.5), F(-10), F(-2), I(1)); },
         ok(D({{S("forecast"), F(-12.5)}, {S("level"), F(-11.0)}, {S("trend"), F(-1.5)}}))},
        {"no data first", [] { return ie_holt_trend(L({}), F(0.0), F(0.0), F(INF), F(INF), I(0)); },
         refused("data needs at least 1 values")},
        {"10001 observations",
         [] { return ie_holt_trend(repeated(1.0, 10001), F(0.2), F(0.4), F(11), F(2), I(1)); },
         refused("data takes at most 10000 values")},
    });
}

TEST(HoltTrend, ChargesEveryOperator) {
    // Data counts, two bounds each for alpha and beta, the horizon's two;
    // five operators for the level and five for the trend per observation; the
    // forecast's two; three finished floats.
    EXPECT_EQ(run_counted([] { return worked(I(1)); }).steps, 8u + 6u * 10u + 2u + 3u);
}

}  // namespace
}  // namespace ie::procedures
