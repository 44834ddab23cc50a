// Time-weighted charts and run lengths: the worked examples to the last digit,
// the refusals in input order, and the steps charged.
#include "procedures/statistical_process_control/time_weighted_charts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "py/list_value.h"
#include "py/step_budget.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();

RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (const double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

// A row of EWMA inputs and the limits expected of them.
struct EwmaRow {
    double target, sigma, smoothing, limit_sigma;
    std::int64_t sample;
    std::vector<double> want;  // ucl, lcl, ucl_steady, lcl_steady, sd_ewma
};

// The answer of the EWMA limits: ucl, lcl, ucl_steady, lcl_steady, sd_ewma.
Expect ewma_limits(const std::vector<double>& want) {
    return ok(D({{S("ucl"), F(want[0])},
                 {S("lcl"), F(want[1])},
                 {S("ucl_steady"), F(want[2])},
                 {S("lcl_steady"), F(want[3])},
                 {S("sd_ewma"), F(want[4])}}));
}

TEST(EwmaLimits, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue target, sigma, smoothing, limit_sigma, sample_number;
        RuntimeValue want;
    } rows[] = {
        {"the first sample: the EWMA's sd is lambda sigma", F(10), F(1), F(0.1), F(2.7), I(1),
         D({{S("ucl"), F(10.27)},
            {S("lcl"), F(9.73)},
            {S("ucl_steady"), F(10.6194224815)},
            {S("lcl_steady"), F(9.38057751855)},
            {S("sd_ewma"), F(0.1)}})},
        {"the fifth sample", F(50), F(2), F(0.2), F(3), I(5),
         D({{S("ucl"), F(51.8895775375)},
            {S("lcl"), F(48.1104224625)},
            {S("ucl_steady"), F(52.0)},
            {S("lcl_steady"), F(48.0)},
            {S("sd_ewma"), F(0.629859179182)}})},
        {"no smoothing: Shewhart limits at every sample", F(10), F(1), I(1), F(3), I(7),
         D({{S("ucl"), F(13.0)},
            {S("lcl"), F(7.0)},
            {S("ucl_steady"), F(13.0)},
            {S("lcl_steady"), F(7.0)},
            {S("sd_ewma"), F(1.0)}})},
        {"the last sample allowed: steady", F(10), F(1), F(0.1), F(2.7), I(100000),
         D({{S("ucl"), F(10.6194224815)},
            {S("lcl"), F(9.38057751855)},
            {S("ucl_steady"), F(10.6194224815)},
            {S("lcl_steady"), F(9.38057751855)},
            {S("sd_ewma"), F(0.229415733871)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_ewma_limits(row.target, row.sigma, row.smoothing, row.limit_sigma,
                                           row.sample_number),
                            ok(row.want)));
    }
}

TEST(EwmaLimits, RefusalsInInputOrder) {
    const char* const smoothing = "smoothing must lie strictly between 0 and 1 (write 95% or 0.95)";
    const struct {
        const char* what;
        RuntimeValue target, sigma, smoothing, limit_sigma, sample_number;
        const char* message;
    } rows[] = {
        {"an infinite target", F(inf), F(1), F(0.1), F(2.7), I(1),
         "target must be a finite number"},
        {"sigma 0", F(10), F(0), F(0.1), F(2.7), I(1), "sigma must be positive"},
        // The bound is 1.0 + 1e-12, printed with "g".
        {"smoothing 1.5", F(10), F(1), F(1.5), F(2.7), I(1), smoothing},
        {"smoothing 0", F(10), F(1), F(0), F(2.7), I(1), smoothing},
        {"smoothing at the bound", F(10), F(1), F(1.0 + 1e-12), F(2.7), I(1), smoothing},
        {"limits at 0", F(10), F(1), F(0.1), F(0), I(1), "limit_sigma must be positive"},
        {"sample 0", F(10), F(1), F(0.1), F(2.7), I(0), "sample_number must be at least 1"},
        {"sample 100001", F(10), F(1), F(0.1), F(2.7), I(100001),
         "sample_number must be at most 100000"},
        {"sample 1.5", F(10), F(1), F(0.1), F(2.7), F(1.5), "sample_number must be a whole number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_ewma_limits(row.target, row.sigma, row.smoothing, row.limit_sigma,
                                           row.sample_number),
                            err(ExceptionKind::Value, row.message)));
    }
}

// Inputs at the float limits against an 80-digit evaluation: a width L sigma
// past the largest double once refused an answer whose limits are doubles; a
// smoothing of 5e-324 made r 0.0 and a smoothing of 1e-300 the weight
// 1 - (1 - lambda)^(2i) 0.0, and a subnormal L lost sd_ewma, all answered as
// if the limits sat on the target. Only a limit past the largest double is
// no answer ({} marks those).
TEST(EwmaLimits, AtTheFloatLimits) {
    const EwmaRow rows[] = {
        {10.0,
         1e+308,
         0.1,
         2.7,
         1,
         {2.7e+307, -2.7e+307, 6.19422481451e+307, -6.19422481451e+307, 1e+307}},
        {10.0,
         DBL_MAX,
         DENORM_MIN,
         2.7,
         1,
         {10.0, 10.0, 7.62880747077e+146, -7.62880747077e+146, 8.881784197e-16}},
        {10.0,
         1e+308,
         1e-300,
         2.7,
         1,
         {270000010.0, -269999990.0, 1.9091883092e+158, -1.9091883092e+158, 100000000.0}},
        {10.0, 1.0, 1e-300, 2.7, 1, {10.0, 10.0, 10.0, 10.0, 1e-300}},
        {10.0, 1.0, 1e-300, 2.7, 100000, {10.0, 10.0, 10.0, 10.0, 3.16227766017e-298}},
        {10.0,
         1.0,
         1e-300,
         DBL_MAX,
         1,
         {179769323.486, -179769303.486, 1.27116100615e+158, -1.27116100615e+158, 1e-300}},
        {10.0, 1.0, DENORM_MIN, 2.7, 1, {10.0, 10.0, 10.0, 10.0, 5e-324}},
        {10.0,
         1.0,
         DENORM_MIN,
         1e+308,
         1,
         {10.0, 10.0, 1.5717277847e+146, -1.5717277847e+146, 5e-324}},
        {10.0, 1.0, 0.1, DENORM_MIN, 1, {10.0, 10.0, 10.0, 10.0, 0.1}},
        {10.0, 1.0, 0.1, 1e-320, 1, {10.0, 10.0, 10.0, 10.0, 0.1}},
        {10.0, 1e-300, 0.1, 1e-300, 1, {10.0, 10.0, 10.0, 10.0, 1e-301}},
        {1e+308,
         1e+308,
         0.1,
         2.7,
         5,
         {1.49990178886e+308, 5.00098211136e+307, 1.61942248145e+308, 3.80577518549e+307,
          1.8514881069e+307}},
        {1e+308, DBL_MAX, 0.1, 2.7, 100, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.target << " " << row.sigma << " " << row.smoothing
                                          << " " << row.limit_sigma << " " << row.sample);
        const ko::py::RuntimeResult r = ie_ewma_limits(
            F(row.target), F(row.sigma), F(row.smoothing), F(row.limit_sigma), I(row.sample));
        if (row.want.empty()) {
            EXPECT_TRUE(testing::left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(matches(r, ewma_limits(row.want)));
    }
}

// A small smoothing: 1 - (1 - lambda)^(2i) once cancelled digits the answer
// shows (sd_ewma 9.99988939079e-13 for lambda 1e-12); against an 80-digit
// evaluation.
TEST(EwmaLimits, ASmallSmoothingKeepsItsDigits) {
    const EwmaRow rows[] = {
        {10.0,
         1.0,
         1e-12,
         300938.0,
         1,
         {10.0000003009, 9.99999969906, 10.2127953005, 9.78720469948, 1e-12}},
        {0.00867037,
         1.0,
         2.49e-06,
         2.7,
         2,
         {0.00867987774594, 0.00866086225406, 0.011683020212, 0.00565771978803, 3.52138738618e-06}},
        {10.0,
         1.0,
         1e-06,
         3.0,
         100000,
         {10.000903168, 9.99909683203, 10.0021213209, 9.99787867913, 0.000301055990997}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.smoothing << " " << row.sample);
        EXPECT_TRUE(matches(ie_ewma_limits(F(row.target), F(row.sigma), F(row.smoothing),
                                           F(row.limit_sigma), I(row.sample)),
                            ewma_limits(row.want)));
    }
}

TEST(TabularCusum, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue data, target, k, h;
        RuntimeValue want;
    } rows[] = {
        {"a signal at the last sample",
         floats({9.45, 7.99, 9.29, 11.66, 12.16, 10.18, 8.04, 11.46, 9.2, 10.34, 11.8, 12.2, 11.9,
                 12.5}),
         F(10), F(0.5), F(5),
         D({{S("first_signal"), I(14)},
            {S("c_plus"),
             floats({0.0, 0.0, 0.0, 1.16, 2.82, 2.5, 0.04, 1.0, 0.0, 0.0, 1.3, 3.0, 4.4, 6.4})},
            {S("c_minus"),
             floats({0.05, 1.56, 1.77, 0.0, 0.0, 0.0, 1.46, 0.0, 0.3, 0.0, 0.0, 0.0, 0.0, 0.0})},
            {S("final_c_plus"), F(6.4)},
            {S("final_c_minus"), F(0.0)}})},
        {"the sums go on after the first signal", floats({50.2, 49.1, 51, 52.3, 53.1, 52.8, 54}),
         F(50), F(1), F(4),
         D({{S("first_signal"), I(6)},
            {S("c_plus"), floats({0.0, 0.0, 0.0, 1.3, 3.4, 5.2, 8.2})},
            {S("c_minus"), floats({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})},
            {S("final_c_plus"), F(8.2)},
            {S("final_c_minus"), F(0.0)}})},
        {"a sum exactly at h does not signal", floats({13, 10}), F(10), F(1), F(2),
         D({{S("first_signal"), I(0)},
            {S("c_plus"), floats({2.0, 1.0})},
            {S("c_minus"), floats({0.0, 0.0})},
            {S("final_c_plus"), F(1.0)},
            {S("final_c_minus"), F(0.0)}})},
        {"a signal from below, not at h itself", floats({7, 6}), F(10), F(1), F(2),
         D({{S("first_signal"), I(2)},
            {S("c_plus"), floats({0.0, 0.0})},
            {S("c_minus"), floats({2.0, 5.0})},
            {S("final_c_plus"), F(0.0)},
            {S("final_c_minus"), F(5.0)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_tabular_cusum(row.data, row.target, row.k, row.h), ok(row.want)));
    }
}

TEST(TabularCusum, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue data, target, k, h;
        const char* message;
    } rows[] = {
        {"no observations", L({}), F(10), F(0.5), F(5), "data needs at least 1 values"},
        {"a NaN observation", floats({10, nan}), F(10), F(0.5), F(5),
         "data must be a finite number"},
        {"a bool target", floats({10}), B(true), F(0.5), F(5), "target must be a finite number"},
        {"a negative k", floats({10}), F(10), F(-0.5), F(0), "k must not be negative"},
        {"h 0", floats({10}), F(10), F(0.5), F(0), "h must be positive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_tabular_cusum(row.data, row.target, row.k, row.h),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(TimeWeightedCharts, ChargesEveryOperator) {
    std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_ewma_limits(F(10), F(1), F(0.1), F(2.7), I(1)));
    // sigma's check, the bound's addition, smoothing's two bounds, L's check,
    // the sample's two bounds; r two, LS one, h five (the power is free), hs
    // two; five operators of the outputs and five finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 1u + 1u + 2u + 1u + 2u + 10u + 5u + 5u);

    before = ko::py::step_counter();
    ASSERT_TRUE(ie_tabular_cusum(floats({13, 10}), F(10), F(1), F(2)));
    // The list's two length bounds, k's and h's checks; per observation four operators for each sum
    // and its clipping, C+ against h and, when C+ is not above it, C- too; three finished floats
    // (the zeros need none).
    EXPECT_EQ(ko::py::step_counter() - before, 2u + 2u + 2u * (3u + 1u + 3u + 1u + 2u) + 3u);
}

TEST(ArlShewhart, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue shift, subgroup_size, limit_sigma;
        RuntimeValue want;
    } rows[] = {
        {"one sd, subgroups of 5", F(1), I(5), F(3.0),
         D({{S("arl"), F(4.49531222661)},
            {S("beta"), F(0.77754604139)},
            {S("detection_probability"), F(0.22245395861)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"1.5 sd, subgroups of 4: half the points signal", F(1.5), I(4), F(3),
         D({{S("arl"), F(1.99999999605)},
            {S("beta"), F(0.499999999013)},
            {S("detection_probability"), F(0.500000000987)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"no shift: the in-control run length", F(0), I(1), F(3.0),
         D({{S("arl"), F(370.398347345)},
            {S("beta"), F(0.997300203937)},
            {S("detection_probability"), F(0.00269979606326)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"limits at 6, the widest allowed", F(0.5), I(4), F(6),
         D({{S("arl"), F(3488540.21196)},
            {S("beta"), F(0.999999713347)},
            {S("detection_probability"), F(2.86652851692e-07)},
            {S("arl_in_control"), F(506797345.897)}})},
        // 1 - beta would keep only the bits left by beta's rounding: the two tails
        // outside the limits give the signal's probability to the last digit.
        {"no shift, limits at 6", F(0), I(1), F(6),
         D({{S("arl"), F(506797345.897)},
            {S("beta"), F(0.999999998027)},
            {S("detection_probability"), F(1.97317529008e-09)},
            {S("arl_in_control"), F(506797345.897)}})},
        {"a small shift inside limits at 5", F(0.1), I(1), F(5),
         D({{S("arl"), F(1540808.26695)},
            {S("beta"), F(0.99999935099)},
            {S("detection_probability"), F(6.49010017305e-07)},
            {S("arl_in_control"), F(1744277.89362)}})},
        {"a whole float subgroup size", F(2), F(1.0), F(3.0),
         D({{S("arl"), F(6.30296298714)},
            {S("beta"), F(0.841344459417)},
            {S("detection_probability"), F(0.158655540583)},
            {S("arl_in_control"), F(370.398347345)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_arl_shewhart(row.shift, row.subgroup_size, row.limit_sigma), ok(row.want)));
    }
}

TEST(ArlShewhart, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue shift, subgroup_size, limit_sigma;
        const char* message;
    } rows[] = {
        {"a negative shift", F(-1), I(5), F(3.0), "shift must not be negative"},
        {"an infinite shift", F(inf), I(5), F(3.0), "shift must be a finite number"},
        {"half a subgroup", F(1), F(5.5), F(3.0), "subgroup_size must be a whole number"},
        {"no subgroup", F(1), I(0), F(3.0), "subgroup_size must be at least 1"},
        {"too large a subgroup", F(1), I(1001), F(3.0), "subgroup_size must be at most 1000"},
        {"limits at 0", F(1), I(5), F(0), "limit_sigma must be positive"},
        {"limits past 6", F(1), I(5), F(7), "limit_sigma must be at most 6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_arl_shewhart(row.shift, row.subgroup_size, row.limit_sigma),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(ArlShewhart, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_arl_shewhart(F(1), I(5), F(3.0)));
    // Four comparisons of the checks (the subgroup size has two bounds), L <= 6,
    // d, beta (three operators and two in each normal function), alpha (one and
    // two), 1 - beta once for both outputs that use it and the two other
    // operators of the outputs, four finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 4u + 1u + 1u + 7u + 3u + 3u + 4u);
}

}  // namespace
}  // namespace ie::procedures
