// Weibull life models: the worked examples to the last digit, the hazard at
// the location, refusals in their order (the location before the time),
// overflows left to the runtime, and the fit's refusal of times that do not vary.
#include "procedures/reliability/weibull_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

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
        // Gamma of 201 in the mttf, and the power of the reliability.
        {"shape 0.005", F(0.005), I(1000), I(500), F(0.0), ExceptionKind::Overflow, ""},
        {"time 1e12, scale 1, shape 100", I(100), I(1), F(1e12), F(0.0), ExceptionKind::Overflow,
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_weibull_reliability(row.shape, row.scale, row.time, row.location),
                            err(row.kind, row.message)));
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
        // three for sxy and per time one for syy; beta, the intercept's two,
        // scale's quotient, r_squared's three; three floats.
        {"fit of three",
         [] {
             return ie_weibull_median_rank_regression(L({I(10), I(20), I(30)}));
         },
         2 + 3 + 3 * 5 + 2 + 3 + 1 + 3 * 3 + 3 + 1 + 2 + 1 + 3 + 3},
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
