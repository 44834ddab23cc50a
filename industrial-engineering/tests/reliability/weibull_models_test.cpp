// Weibull life models: the worked examples to the last digit, the hazard at
// the location, refusals in their order (the location before the time),
// overflows left to the runtime, and the fit's refusal of times that do not vary.
#include "procedures/reliability/weibull_models.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "py/step_budget.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ie::procedures::testing::left_the_float_range;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

const double DENORM_MIN = std::numeric_limits<double>::denorm_min();

RuntimeValue life(double r, double u, double h, double mttf, double b10) {
    return D({{S("reliability"), F(r)},
              {S("unreliability"), F(u)},
              {S("hazard_rate"), F(h)},
              {S("mttf"), F(mttf)},
              {S("b10_life"), F(b10)}});
}

RuntimeValue fit(double shape, double scale, double r_squared) {
    return D({{S("shape"), F(shape)}, {S("scale"), F(scale)}, {S("r_squared"), F(r_squared)}});
}

TEST(WeibullReliability, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue shape, scale, time, location;
        RuntimeValue want;
    } rows[] = {
        {"shape 2 at 500 of 1000", I(2), I(1000), I(500), F(0.0),
         life(0.778800783071, 0.221199216929, 0.001, 886.226925453, 324.592845975)},
        {"with a location", F(1.5), I(5000), I(2000), I(200),
         life(0.805735301873, 0.194264698127, 0.00018, 4713.72646475, 1315.37762818)},
        {"shape 0.5", F(0.5), I(1000), I(500), F(0.0),
         life(0.493068691395, 0.506931308605, 0.000707106781187, 2000.0, 11.1008382597)},
        {"at the location, wearing out: no hazard yet", I(2), I(1000), I(100), I(100),
         life(1.0, 0.0, 0.0, 986.226925453, 424.592845975)},
        {"at the location, shape 1: 1/eta", I(1), I(1000), I(0), F(0.0),
         life(1.0, 0.0, 0.001, 1000.0, 105.360515658)},
        // 1000 ** 103 overflows, 1000 ** 102 does not: every output is a float.
        {"a power of the shape past the float range", I(103), I(1), I(1000), F(0.0),
         life(0.0, 1.0, 1.03e308, 0.994488370599, 0.978388717284)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_weibull_reliability(row.shape, row.scale, row.time, row.location),
                            ok(row.want)));
    }
}

TEST(WeibullReliability, RefusalsAndOverflows) {
    const struct {
        const char* what;
        RuntimeValue shape, scale, time, location;
        ExceptionKind kind;
        const char* message;
    } rows[] = {
        {"scale 0", I(2), I(0), I(500), F(0.0), ExceptionKind::Value, "scale must be positive"},
        {"shape a str", S("2"), I(1), I(500), F(0.0), ExceptionKind::Value,
         "shape must be a finite number"},
        {"the location before the time", I(2), I(1), F(std::nan("")), F(-1.0), ExceptionKind::Value,
         "location must not be negative"},
        {"time NaN", I(2), I(1), F(std::nan("")), F(0.0), ExceptionKind::Value,
         "time must be a finite number"},
        {"time before the location", I(2), I(1000), I(100), I(200), ExceptionKind::Value,
         "time must not be before the location (failure-free time)"},
        {"shape 0.5 at the location", F(0.5), I(1000), I(300), I(300), ExceptionKind::Value,
         "the hazard rate is infinite at the location when shape < 1"},
        // Past the largest double: eta Gamma(201) in the mttf, and the hazard
        // (1e1190 and 1e603), which no form of the steps brings back.
        {"shape 0.005", F(0.005), I(1000), I(500), F(0.0), ExceptionKind::Overflow, ""},
        {"time 1e12, scale 1, shape 100", I(100), I(1), F(1e12), F(0.0), ExceptionKind::Overflow,
         ""},
        {"scale 1e-300, shape 2", I(2), F(1e-300), I(500), F(0.0), ExceptionKind::Overflow, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const RuntimeResult r =
            ie_weibull_reliability(row.shape, row.scale, row.time, row.location);
        if (row.kind == ExceptionKind::Overflow)
            EXPECT_TRUE(left_the_float_range(r));
        else
            EXPECT_TRUE(matches(r, err(row.kind, row.message)));
    }
}

// Outputs in the float range whose double steps leave it: the hazard's power,
// Gamma(1 + 1/shape), the scaled time itself past the largest double or below
// the smallest, each against an 80-digit evaluation. A time after the location
// is never taken for the location, however small its scaled time.
TEST(WeibullReliability, StepsPastTheFloatRange) {
    const struct {
        const char* what;
        RuntimeValue shape, scale, time;
        RuntimeValue want;
    } rows[] = {
        {"hazard power 1e447", I(150), F(1e300), F(1e303),
         life(0.0, 1.0, 1.5e149, 9.96195586655e299, 9.85109527216e299)},
        {"hazard 1.04e308 by a power 1e309", I(104), I(1000), F(1e6),
         life(0.0, 1.0, 1.04e308, 994.540494729, 978.594277897)},
        {"scaled time 1e600, a power of shape 0.0035 that a double holds", F(0.0035), F(1e-300),
         F(1e300), life(2.11623578052e-55, 1.0, 4.40623894128e-301, 1.72937575419e279, 0.0)},
        {"scaled time 1e-600 after the location", F(0.5), F(1e300), F(1e-300),
         life(1.0, 1e-300, 0.5, 2e300, 1.11008382597e298)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_weibull_reliability(row.shape, row.scale, row.time, F(0.0)), ok(row.want)));
    }
}

// A grid at the float limits (location 0) against an 80-digit evaluation; {}
// marks the answers with an output past the largest double.
TEST(WeibullReliability, AtTheFloatLimits) {
    const struct {
        double shape, scale, time;
        std::vector<double> want;  // reliability, unreliability, hazard, mttf, b10
    } rows[] = {
        {0.5, 1e-300, 1e-300, {0.367879441171, 0.632120558829, 5e+299, 2e-300, 1.11008382597e-302}},
        {0.5, 1e-300, 1.0, {0.0, 1.0, 5e+149, 2e-300, 1.11008382597e-302}},
        {0.5, 1e-300, 1e+300, {0.0, 1.0, 0.5, 2e-300, 1.11008382597e-302}},
        {0.5, 1e-300, DBL_MAX, {0.0, 1.0, 3.7291703656e-05, 2e-300, 1.11008382597e-302}},
        {0.5, 1.0, 1e-300, {1.0, 1e-150, 5e+149, 2.0, 0.0111008382597}},
        {0.5, 1.0, 1.0, {0.367879441171, 0.632120558829, 0.5, 2.0, 0.0111008382597}},
        {0.5, 1.0, 1e+300, {0.0, 1.0, 5e-151, 2.0, 0.0111008382597}},
        {0.5, 1.0, DBL_MAX, {0.0, 1.0, 3.7291703656e-155, 2.0, 0.0111008382597}},
        {0.5, 1e+300, 1e-300, {1.0, 1e-300, 0.5, 2e+300, 1.11008382597e+298}},
        {0.5, 1e+300, 1.0, {1.0, 1e-150, 5e-151, 2e+300, 1.11008382597e+298}},
        {0.5, 1e+300, 1e+300, {0.367879441171, 0.632120558829, 5e-301, 2e+300, 1.11008382597e+298}},
        {0.5, 1e+300, DBL_MAX, {0.0, 1.0, 3.7291703656e-305, 2e+300, 1.11008382597e+298}},
        {2.0,
         1e-300,
         1e-300,
         {0.367879441171, 0.632120558829, 2e+300, 8.86226925453e-301, 3.24592845975e-301}},
        {2.0, 1e-300, 1.0, {}},
        {2.0, 1e-300, 1e+300, {}},
        {2.0, 1e-300, DBL_MAX, {}},
        {2.0, 1.0, 1e-300, {1.0, 0.0, 2e-300, 0.886226925453, 0.324592845975}},
        {2.0, 1.0, 1.0, {0.367879441171, 0.632120558829, 2.0, 0.886226925453, 0.324592845975}},
        {2.0, 1.0, 1e+300, {0.0, 1.0, 2e+300, 0.886226925453, 0.324592845975}},
        {2.0, 1.0, DBL_MAX, {}},
        {2.0, 1e+300, 1e-300, {1.0, 0.0, 0.0, 8.86226925453e+299, 3.24592845975e+299}},
        {2.0, 1e+300, 1.0, {1.0, 0.0, 0.0, 8.86226925453e+299, 3.24592845975e+299}},
        {2.0,
         1e+300,
         1e+300,
         {0.367879441171, 0.632120558829, 2e-300, 8.86226925453e+299, 3.24592845975e+299}},
        {2.0,
         1e+300,
         DBL_MAX,
         {0.0, 1.0, 3.59538626972e-292, 8.86226925453e+299, 3.24592845975e+299}},
        {150.0,
         1e-300,
         1e-300,
         {0.367879441171, 0.632120558829, 1.5e+302, 9.96195586655e-301, 9.85109527216e-301}},
        {150.0, 1e-300, 1.0, {}},
        {150.0, 1e-300, 1e+300, {}},
        {150.0, 1e-300, DBL_MAX, {}},
        {150.0, 1.0, 1e-300, {1.0, 0.0, 0.0, 0.996195586655, 0.985109527216}},
        {150.0, 1.0, 1.0, {0.367879441171, 0.632120558829, 150.0, 0.996195586655, 0.985109527216}},
        {150.0, 1.0, 1e+300, {}},
        {150.0, 1.0, DBL_MAX, {}},
        {150.0, 1e+300, 1e-300, {1.0, 0.0, 0.0, 9.96195586655e+299, 9.85109527216e+299}},
        {150.0, 1e+300, 1.0, {1.0, 0.0, 0.0, 9.96195586655e+299, 9.85109527216e+299}},
        {150.0,
         1e+300,
         1e+300,
         {0.367879441171, 0.632120558829, 1.5e-298, 9.96195586655e+299, 9.85109527216e+299}},
        {150.0, 1e+300, DBL_MAX, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.shape << " " << row.scale << " " << row.time);
        const RuntimeResult r =
            ie_weibull_reliability(F(row.shape), F(row.scale), F(row.time), F(0.0));
        if (row.want.empty()) {
            EXPECT_TRUE(left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(
            matches(r, ok(life(row.want[0], row.want[1], row.want[2], row.want[3], row.want[4]))));
    }
}

TEST(WeibullFit, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue times;
        RuntimeValue want;
    } rows[] = {
        {"six times", L({I(16), I(34), I(53), I(75), I(93), I(120)}),
         fit(1.4269671106, 76.3454154554, 0.991181155764)},
        {"seven times in any order",
         L({I(1200), I(850), I(2300), I(1700), I(3100), I(640), I(1950)}),
         fit(1.90306129812, 1930.68248465, 0.982191030355)},
        {"three times", L({I(10), I(20), I(30)}), fit(1.7346452488, 23.6719989067, 0.995482310601)},
        {"two equal times still fit", L({I(5), I(5), I(6)}),
         fit(7.53979523549, 5.64660001028, 0.675215407824)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_weibull_median_rank_regression(row.times), ok(row.want)));
    }
}

TEST(WeibullFit, Refusals) {
    const struct {
        const char* what;
        RuntimeValue times;
        const char* message;
    } rows[] = {
        {"three equal times", L({I(5), I(5), I(5)}), "the failure times must not all be equal"},
        // Their log times leave 2.5e-31 of rounding in sxx, which would fit a
        // shape of -0.15.
        {"five equal times", L({I(7), I(7), I(7), I(7), I(7)}),
         "the failure times must not all be equal"},
        {"a negative time", L({I(16), I(-34), I(53)}),
         "every value of failure_times must be positive"},
        {"two times", L({I(16), I(34)}), "failure_times needs at least 3 values"},
        {"an infinite time", L({I(16), F(1.0 / 0.0), I(53)}),
         "failure_times must be a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_weibull_median_rank_regression(row.times),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(WeibullModels, ChargeEveryOperator) {
    const struct {
        const char* what;
        ko::py::RuntimeResult (*run)();
        std::uint64_t steps;
    } rows[] = {
        // Three sign checks (the finite one is free), loc <= t, x's two, 0 < x,
        // the hazard's three, the mttf's four, the b10 life's three, five floats.
        {"reliability", [] { return ie_weibull_reliability(I(2), I(1000), I(500), F(0.0)); },
         3 + 1 + 2 + 1 + 3 + 4 + 3 + 5},
        // The count's two bounds and three sign checks; per time five for the
        // rank; two means; per time one difference for sxx; 0 < sxx; per pair
        // three for sxy and per time one for syy; beta, the intercept's three
        // (the mean log time is the mean time's log plus the mean of the
        // logs about it), scale's quotient, r_squared's three; three floats.
        {"fit of three",
         [] {
             return ie_weibull_median_rank_regression(L({I(10), I(20), I(30)}));
         },
         2 + 3 + 3 * 5 + 2 + 3 + 1 + 3 * 3 + 3 + 1 + 3 + 1 + 3 + 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint64_t before = ko::py::step_counter();
        ASSERT_TRUE(row.run());
        EXPECT_EQ(ko::py::step_counter() - before, row.steps);
    }
}

}  // namespace
}  // namespace ie::procedures
