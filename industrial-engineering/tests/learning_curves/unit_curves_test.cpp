// Learning curves of known rate: worked examples to the last digit, the
// closed forms at 10^12 units, the summed total under a work limit, and the
// refusals in their order.
#include "procedures/learning_curves/unit_curves.h"

#include <gtest/gtest.h>

#include <functional>

#include "procedures/test_support.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

constexpr std::int64_t TRILLION = 1000000000000;

Expect totals(double total, double average, double last) {
    return ok(D({{S("total_time"), F(total)},
                 {S("average_time"), F(average)},
                 {S("last_unit_time"), F(last)}}));
}

TEST(LearningCurveUnit, TimesAndRefusals) {
    const auto run = [](double T1, double r, RuntimeValue n) {
        return [=] { return ie_learning_curve_unit(F(T1), F(r), n); };
    };
    const auto unit = [](double time, double b) {
        return ok(D({{S("unit_time"), F(time)}, {S("exponent"), F(b)}}));
    };
    check_rows({
        {"worked example", run(100, 0.8, I(8)), unit(51.2, -0.321928094887)},
        {"50, 0.85, 10", run(50, 0.85, I(10)), unit(29.1410201163, -0.234465253637)},
        {"unit 1 is T1", run(73.5, 0.7, I(1)), unit(73.5, -0.51457317283)},
        {"rate 1 is flat", run(73.5, 1.0, I(1000)), unit(73.5, 0.0)},
        {"unit 10^12", run(100, 0.8, I(TRILLION)), unit(0.013704489465, -0.321928094887)},
        {"unit past 10^12", run(100, 0.8, I(TRILLION + 1)),
         refused("unit must be at most 1000000000000")},
        {"unit 0", run(100, 0.8, I(0)), refused("unit must be at least 1")},
        {"unit 2.5", run(100, 0.8, F(2.5)), refused("unit must be a whole number")},
        {"rate 1.2", run(100, 1.2, I(8)),
         refused("learning_rate must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"rate 0", run(100, 0.0, I(8)),
         refused("learning_rate must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"rate within the margin above 1", run(100, 1.0 + 5e-13, I(8)),
         unit(100.0, 7.21411648659e-13)},
        {"first unit time 0 before a bad rate", run(0, 2.0, I(0)),
         refused("first_unit_time must be positive")},
        // 8^b = 2.2e-542 underflows while T1 8^b is in range (60 digits).
        {"a steep curve from a far first unit", run(1e308, 2.8094782278848366e-181, I(8)),
         unit(2.21756834005e-234, -599.778682954)},
    });
    // The same product as the last unit of a summed curve.
    EXPECT_TRUE(matches(ie_learning_curve_total(F(3.06e235), F(2.288939342463267e-111), I(8)),
                        totals(3.06e+235, 3.825e+234, 3.66964690436e-97)));
}

TEST(LearningCurveTotal, SumsAndRefusals) {
    const auto run = [](double T1, double r, std::int64_t N) {
        return [=] { return ie_learning_curve_total(F(T1), F(r), I(N)); };
    };
    check_rows({
        {"worked example", run(100, 0.8, 8), totals(534.591353327, 66.8239191659, 51.2)},
        {"60, 0.9, 25", run(60, 0.9, 25), totals(1062.79380442, 42.5117521767, 36.7840923797)},
        {"rate 1: T1 times N", run(2.5, 1.0, 200000), totals(500000.0, 2.5, 2.5)},
        {"one unit", run(100, 0.8, 1), totals(100.0, 100.0, 100.0)},
        {"200001 units", run(100, 0.8, 200001), refused("units must be at most 200000")},
        {"no units", run(100, 0.8, 0), refused("units must be at least 1")},
    });
}

TEST(LearningCurveTotal, EachUnitCostsAStepAndAWorkLimitEndsTheSum) {
    using test_support::run_counted;
    const auto total = [](std::int64_t N) {
        return [=] { return ie_learning_curve_total(F(100), F(0.8), I(N)); };
    };
    const std::uint64_t small = run_counted(total(1000)).steps;
    const std::uint64_t large = run_counted(total(2000)).steps;
    EXPECT_EQ(large - small, 1000u);
    EXPECT_TRUE(matches(run_counted(total(200000), 100000).result,
                        err(ExceptionKind::Unsupported, "work limit")));
}

Expect wright(double average, double total, double unit) {
    return ok(D({{S("cumulative_average_time"), F(average)},
                 {S("total_time"), F(total)},
                 {S("unit_time"), F(unit)}}));
}

TEST(LearningCurveCumulativeAverage, TimesAndRefusals) {
    const auto run = [](double T1, double r, std::int64_t N) {
        return [=] { return ie_learning_curve_cumulative_average(F(T1), F(r), I(N)); };
    };
    check_rows({
        {"worked example", run(100, 0.8, 4), wright(64.0, 256.0, 45.3688891664)},
        {"2000, 0.85, 50", run(2000, 0.85, 50),
         wright(799.246167926, 39962.3083963, 613.297229643)},
        {"one unit", run(100, 0.8, 1), wright(100.0, 100.0, 100.0)},
        {"rate 0", run(100, 0.0, 4),
         refused("learning_rate must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"units past 10^12", run(100, 0.8, TRILLION + 1),
         refused("units must be at most 1000000000000")},
    });
}

// Far out on the curve the totals for N and N - 1 share their leading digits;
// their difference would keep only a few correct ones. Each unit time below is
// the exact value of the same formula, to 12 digits.
TEST(LearningCurveCumulativeAverage, TheLastUnitKeepsEveryDigitFarOut) {
    const auto run = [](double T1, double r, std::int64_t N) {
        return ie_learning_curve_cumulative_average(F(T1), F(r), I(N));
    };
    EXPECT_TRUE(
        matches(run(100, 0.99, TRILLION), wright(66.9892574233, 66989257423300.0, 66.0179420165)));
    EXPECT_TRUE(
        matches(run(2000, 0.85, TRILLION), wright(3.07218208302, 3072182083020.0, 2.35186213171)));
    EXPECT_TRUE(
        matches(run(100, 0.8, 1000000), wright(1.1706617558, 1170661.7558, 0.793792974772)));
    EXPECT_TRUE(matches(run(100, 1.0, TRILLION), wright(100.0, 1e14, 100.0)));
}

// A steep curve from a far first unit time: N^b and (N - 1)^(b + 1) underflow
// while the times they give stay in range (the Wright formula's own values,
// negative for a rate below 1/2, from a 60-digit evaluation); a total below
// the smallest double shows as 0.0.
TEST(LearningCurveCumulativeAverage, PowersPastTheFloatRange) {
    const auto run = [](double T1, double r, std::int64_t N) {
        return [=] { return ie_learning_curve_cumulative_average(F(T1), F(r), I(N)); };
    };
    check_rows({
        {"largest double, rate 1e-300", run(1.7976931348623157e308, 1e-300, 4),
         wright(1.79769313486e-292, 7.19077253945e-292, -1.75019564272e-167)},
        {"1e300, rate 1e-300", run(1e300, 1e-300, 4),
         wright(1.0e-300, 4.0e-300, -9.73578642974e-176)},
        {"1e308, the smallest rate", run(1e308, 4.9406564584124654e-324, 4),
         wright(0.0, 0.0, -1.11916388143e-204)},
    });
}

TEST(LearningExponent, IsLogBaseTwoOfTheRate) {
    EXPECT_TRUE(matches(learning_exponent(F(0.5)).result(), ok(F(-1.0))));
    EXPECT_TRUE(matches(learning_exponent(F(1.0)).result(), ok(F(0.0))));
    EXPECT_TRUE(matches(learning_exponent(F(0.0)).result(),
                        err(ExceptionKind::Value, "math domain error")));
}

}  // namespace
}  // namespace ie::procedures
