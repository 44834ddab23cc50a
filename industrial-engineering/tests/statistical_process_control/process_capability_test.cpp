// Process capability and performance: the worked examples to the last digit,
// the refusals in the order the inputs are checked, and the steps charged.
#include "procedures/statistical_process_control/process_capability.h"

#include <gtest/gtest.h>

#include <cfloat>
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
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
const double nan = std::numeric_limits<double>::quiet_NaN();

RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (const double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

TEST(ProcessCapability, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue usl, lsl, mean, sd;
        RuntimeValue want;
    } rows[] = {
        {"a mean off centre", F(10.5), F(9.5), F(10.1), F(0.12),
         D({{S("cpk"), F(1.11111111111)},
            {S("cp"), F(1.38888888889)},
            {S("cpu"), F(1.11111111111)},
            {S("cpl"), F(1.66666666667)}})},
        {"ints", I(230), I(170), I(205), I(8),
         D({{S("cpk"), F(1.04166666667)},
            {S("cp"), F(1.25)},
            {S("cpu"), F(1.04166666667)},
            {S("cpl"), F(1.45833333333)}})},
        {"a mean above the upper limit", F(10.5), F(9.5), F(10.8), F(0.1),
         D({{S("cpk"), F(-1.0)},
            {S("cp"), F(1.66666666667)},
            {S("cpu"), F(-1.0)},
            {S("cpl"), F(4.33333333333)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_process_capability(row.usl, row.lsl, row.mean, row.sd), ok(row.want)));
    }
}

TEST(ProcessPerformance, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue data, usl, lsl;
        RuntimeValue want;
    } rows[] = {
        {"eight measurements", floats({10.1, 9.9, 10.2, 10.0, 10.3, 9.8, 10.1, 10.0}), F(10.6),
         F(9.4),
         D({{S("ppk"), F(1.14328420151)},
            {S("pp"), F(1.24721912892)},
            {S("mean"), F(10.05)},
            {S("sd"), F(0.160356745147)}})},
        {"ten measurements", floats({52, 48, 50, 51, 49, 53, 47, 50, 50, 52}), F(58), F(44),
         D({{S("ppk"), F(1.1029305038)},
            {S("pp"), F(1.24524411719)},
            {S("mean"), F(50.2)},
            {S("sd"), F(1.87379590967)}})},
        // Not all identical: the spread is that of the measurements, however
        // small, about their mean 10 + 2^-51 (not the rounded 10.0).
        {"one measurement an ulp apart", floats({10.0, 10.0, 10.0, 10.000000000000002}), F(10.6),
         F(9.4),
         D({{S("ppk"), F(225179981369000.0)},
            {S("pp"), F(225179981369000.0)},
            {S("mean"), F(10.0)},
            {S("sd"), F(8.881784197e-16)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_process_performance(row.data, row.usl, row.lsl), ok(row.want)));
    }
}

TEST(ProcessPerformance, IdenticalDataDoNotVary) {
    // Rounding leaves a spread of a few ulps for most repeated values
    // ([0.1, 0.1, 0.1]: mean 0.10000000000000002, sd 1.7e-17); none may pass.
    const struct {
        const char* what;
        RuntimeValue data, usl, lsl;
    } rows[] = {
        {"[10, 10, 10]: sd exactly 0", floats({10, 10, 10}), F(10.6), F(9.4)},
        {"[0.1] * 3", floats({0.1, 0.1, 0.1}), F(10.6), F(9.4)},
        {"[0.2] * 3", floats({0.2, 0.2, 0.2}), F(10.6), F(9.4)},
        {"[0.7] * 3", floats({0.7, 0.7, 0.7}), F(10.6), F(9.4)},
        {"[123.456] * 5", floats({123.456, 123.456, 123.456, 123.456, 123.456}), F(200), F(100)},
        {"ints", L({I(3), I(3)}), F(10), F(0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_process_performance(row.data, row.usl, row.lsl),
                            err(ExceptionKind::Value, "the data must vary")));
    }
}

TEST(CpmTaguchi, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue usl, lsl, mean, sd, target;
        RuntimeValue want;
    } rows[] = {
        {"a mean off target", F(10.6), F(9.4), F(10.1), F(0.1), F(10),
         D({{S("cpm"), F(1.41421356237)}, {S("cp"), F(2.0)}, {S("tau"), F(0.141421356237)}})},
        {"ints", I(60), I(40), I(52), F(2.5), I(50),
         D({{S("cpm"), F(1.04115841259)},
            {S("cp"), F(1.33333333333)},
            {S("tau"), F(3.20156211872)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_cpm_taguchi(row.usl, row.lsl, row.mean, row.sd, row.target), ok(row.want)));
    }
}

TEST(ProcessCapabilityIndices, RefusalsInCheckingOrder) {
    const char* const reversed = "the upper specification limit must exceed the lower one";
    const char* const off_target = "the target must lie between the specification limits";
    const struct {
        const char* what;
        ko::py::RuntimeResult got;
        const char* message;
    } rows[] = {
        {"Cp: limits reversed", ie_process_capability(F(9.5), F(10.5), F(10), F(0.1)), reversed},
        {"Cp: limits equal", ie_process_capability(F(10), F(10), F(10), F(0.1)), reversed},
        {"Cp: sd before the limits", ie_process_capability(F(9.5), F(10.5), F(10), F(0)),
         "sd must be positive"},
        {"Cp: a NaN mean", ie_process_capability(F(10.5), F(9.5), F(nan), F(0.1)),
         "mean must be a finite number"},
        {"Pp: one measurement", ie_process_performance(floats({10}), F(10.6), F(9.4)),
         "data needs at least 2 values"},
        {"Pp: an infinite measurement", ie_process_performance(floats({10, inf}), F(10.6), F(9.4)),
         "data must be a finite number"},
        {"Pp: limits reversed before the spread",
         ie_process_performance(floats({10, 10}), F(9.4), F(10.6)), reversed},
        {"Cpm: a target above the limits", ie_cpm_taguchi(F(10.6), F(9.4), F(10), F(0.1), F(11)),
         off_target},
        {"Cpm: a target on the lower limit", ie_cpm_taguchi(F(10.6), F(9.4), F(10), F(0.1), F(9.4)),
         off_target},
        {"Cpm: a target on the upper limit",
         ie_cpm_taguchi(F(10.6), F(9.4), F(10), F(0.1), F(10.6)), off_target},
        {"Cpm: the target checked after the limits",
         ie_cpm_taguchi(F(9.4), F(10.6), F(10), F(0.1), F(11)), reversed},
        {"Cpm: an infinite target", ie_cpm_taguchi(F(10.6), F(9.4), F(10), F(0.1), F(inf)),
         "target must be a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, err(ExceptionKind::Value, row.message)));
    }
}

TEST(ProcessPerformance, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_process_performance(floats({9, 11, 10}), F(13), F(7)));
    // The list's two length bounds; the limits compared; the mean's division; a subtraction per
    // value; the variance: n - 1 and the division; the spread's test; six operators of ppu and ppl,
    // their minimum, three of pp; four finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 2u + 1u + 1u + 3u + 2u + 1u + 6u + 1u + 3u + 4u);
}

TEST(FractionNonconforming, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue mean, sd, lsl, usl;
        RuntimeValue want;
    } rows[] = {
        {"both limits, 3.33 sd each side", F(10.1), F(0.12), F(9.7), F(10.5),
         D({{S("fraction_out"), F(0.000858120666394)},
            {S("below_lsl"), F(0.000429060333197)},
            {S("above_usl"), F(0.000429060333197)},
            {S("ppm"), F(858.120666394)},
            {S("yield"), F(0.999141879334)}})},
        {"only the upper limit", F(205), F(8), N(), F(230),
         D({{S("fraction_out"), F(0.000889025299108)},
            {S("below_lsl"), F(0.0)},
            {S("above_usl"), F(0.000889025299108)},
            {S("ppm"), F(889.025299108)},
            {S("yield"), F(0.999110974701)}})},
        {"only the lower limit", F(10.1), F(0.12), F(9.7), N(),
         D({{S("fraction_out"), F(0.000429060333197)},
            {S("below_lsl"), F(0.000429060333197)},
            {S("above_usl"), F(0.0)},
            {S("ppm"), F(429.060333197)},
            {S("yield"), F(0.999570939667)}})},
        // 1 - P(X <= USL) would be 0.0 this far out; the tail keeps its digits.
        {"a far upper tail", F(0), F(1), N(), F(10),
         D({{S("fraction_out"), F(7.61985302416e-24)},
            {S("below_lsl"), F(0.0)},
            {S("above_usl"), F(7.61985302416e-24)},
            {S("ppm"), F(7.61985302416e-18)},
            {S("yield"), F(1.0)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_fraction_nonconforming(row.mean, row.sd, row.lsl, row.usl), ok(row.want)));
    }
}

TEST(FractionNonconforming, RefusalsInCheckingOrder) {
    const struct {
        const char* what;
        RuntimeValue mean, sd, lsl, usl;
        const char* message;
    } rows[] = {
        {"neither limit", F(10), F(1), N(), N(), "give at least one specification limit"},
        {"sd 0 before the missing limits", F(10), F(0), N(), N(), "sd must be positive"},
        {"mean not finite", F(nan), F(1), F(9), F(11), "mean must be a finite number"},
        {"limits the wrong way round", F(10), F(1), F(11), F(9),
         "the upper specification limit must exceed the lower one"},
        {"equal limits", F(10), F(1), F(10), F(10),
         "the upper specification limit must exceed the lower one"},
        // Both tails come before the limits are compared.
        {"an infinite usl below the lsl", F(10), F(1), F(11), F(-inf),
         "usl must be a finite number"},
        {"a text lsl", F(10), F(1), S("9"), F(11), "lsl must be a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_fraction_nonconforming(row.mean, row.sd, row.lsl, row.usl),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(FractionNonconforming, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_fraction_nonconforming(F(10.1), F(0.12), F(9.7), F(10.5)));
    // The sd check, four operators per tail (two of them in the tail itself),
    // the limits compared, the sum, two operators of the outputs, five
    // finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 1u + 4u + 4u + 1u + 1u + 2u + 5u);
}

// Inputs at the float limits against an 80-digit evaluation of the formulas:
// a divisor 3 sd or 6 sd past the largest double, a difference of the limits
// past it, or an sd whose square leaves the double range once gave indices of
// 0.0 or no answer though every index is a double; an index past the largest
// double is still no answer ({} marks those).
TEST(ProcessCapability, AtTheFloatLimits) {
    const struct {
        double usl, lsl, mean, sd;
        std::vector<double> want;  // cpk, cp, cpu, cpl
    } rows[] = {
        {10.5,
         9.5,
         10.1,
         1e+308,
         {1.33333333333e-309, 1.66666666667e-309, 1.33333333333e-309, 2e-309}},
        {10.5,
         9.5,
         10.1,
         DBL_MAX,
         {7.41691286169e-310, 9.27114107711e-310, 7.41691286169e-310, 1.11253692925e-309}},
        {10.5,
         9.5,
         DBL_MAX,
         DBL_MAX,
         {-0.333333333333, 9.27114107711e-310, -0.333333333333, 0.333333333333}},
        {10.5,
         9.5,
         1e+300,
         1e+308,
         {-3.33333333333e-09, 1.66666666667e-309, -3.33333333333e-09, 3.33333333333e-09}},
        {1e+308,
         9.5,
         10.1,
         DBL_MAX,
         {1.11253692925e-309, 0.0927114107711, 0.185422821542, 1.11253692925e-309}},
        {10.5,
         1e-300,
         10.1,
         1e+308,
         {1.33333333333e-309, 1.75e-308, 1.33333333333e-309, 3.36666666667e-308}},
        {DBL_MAX,
         -DBL_MAX,
         0.0,
         1e+300,
         {59923104.4954, 59923104.4954, 59923104.4954, 59923104.4954}},
        {DBL_MAX,
         -DBL_MAX,
         0.0,
         1.0,
         {5.99231044954e+307, 5.99231044954e+307, 5.99231044954e+307, 5.99231044954e+307}},
        {10.5, 9.5, 10.1, DENORM_MIN, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.usl << " " << row.lsl << " " << row.mean << " " << row.sd);
        const RuntimeResult r =
            ie_process_capability(F(row.usl), F(row.lsl), F(row.mean), F(row.sd));
        if (row.want.empty()) {
            EXPECT_TRUE(testing::left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(matches(r, ok(D({{S("cpk"), F(row.want[0])},
                                     {S("cp"), F(row.want[1])},
                                     {S("cpu"), F(row.want[2])},
                                     {S("cpl"), F(row.want[3])}}))));
    }
}

// A sum or a squared deviation past the largest double, and measurements that
// differ by less than the square root of the smallest normal double (once
// refused as "the data must vary"), against an 80-digit evaluation.
TEST(ProcessPerformance, AtTheFloatLimits) {
    const struct {
        std::vector<double> data;
        double usl, lsl;
        std::vector<double> want;  // ppk, pp, mean, sd
    } rows[] = {
        {{1e+200, -1e+200, 0.0}, 1.0, -1.0, {3.33333333333e-201, 3.33333333333e-201, 0.0, 1e+200}},
        {{0.5, 1e+300}, 1e+300, 0.5, {0.235702260396, 0.235702260396, 5e+299, 7.07106781187e+299}},
        {{DBL_MAX, 9.9, 10.2, 10.0},
         10.6,
         9.4,
         {-0.166666666667, 2.22507385851e-309, 4.49423283716e+307, 8.98846567431e+307}},
        {{1e+308, 9.9, 10.2, 10.0, 10.3, 9.8, 10.1, 10.0},
         10.6,
         9.4,
         {-0.117851130198, 5.65685424949e-309, 1.25e+307, 3.53553390593e+307}},
        {{1e-200, 2e-200},
         1.0,
         0.0,
         {0.707106781187, 2.35702260396e+199, 1.5e-200, 7.07106781187e-201}},
        {{1e-160, 2e-160, 3e-160}, 1.0, 0.0, {0.666666666667, 1.66666666667e+159, 2e-160, 1e-160}},
        {{1.01e-299, 9.9e-300, 1.02e-299, 1e-299},
         10.6,
         9.4,
         {-2.42706956362e+301, 1.54919333848e+300, 1.005e-299, 1.29099444874e-301}},
        {{1e-320, 2e-320}, 1.0, 0.0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.data[0] << " " << row.data[1] << " " << row.usl << " " << row.lsl);
        std::vector<RuntimeValue> data;
        for (const double x : row.data)
            data.push_back(F(x));
        const RuntimeResult r =
            ie_process_performance(ko::py::new_list_value(std::move(data)), F(row.usl), F(row.lsl));
        if (row.want.empty()) {
            EXPECT_TRUE(testing::left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(matches(r, ok(D({{S("ppk"), F(row.want[0])},
                                     {S("pp"), F(row.want[1])},
                                     {S("mean"), F(row.want[2])},
                                     {S("sd"), F(row.want[3])}}))));
    }
    // Measurements all of the largest double: a sum past it, yet no spread.
    EXPECT_TRUE(
        matches(ie_process_performance(floats({DBL_MAX, DBL_MAX, DBL_MAX}), F(10.6), F(9.4)),
                err(ExceptionKind::Value, "the data must vary")));
}

// An sd or a distance from the target whose square leaves the double range:
// tau is their root-sum-square in long double. On target, an sd of 1e-200 once
// made tau 0.0 and the index a division by zero; only an index past the
// largest double is no answer ({} marks those).
TEST(CpmTaguchi, AtTheFloatLimits) {
    const struct {
        double usl, lsl, mean, sd, target;
        std::vector<double> want;  // cpm, cp, tau
    } rows[] = {
        {10.6, 9.4, 10.1, 1e+308, 10.0, {2e-309, 2e-309, 1e+308}},
        {10.6,
         9.4,
         10.1,
         DBL_MAX,
         10.0,
         {1.11253692925e-309, 1.11253692925e-309, 1.79769313486e+308}},
        {10.6, 9.4, 1e+308, 0.1, 10.0, {2e-309, 2.0, 1e+308}},
        {10.6, 9.4, -DBL_MAX, 0.1, 10.0, {1.11253692925e-309, 2.0, 1.79769313486e+308}},
        {1e+308, 9.4, 10.1, 0.1, 1e+300, {16666666.6667, 1.66666666667e+308, 1e+300}},
        {10.6, 9.4, 10.0, 1e-200, 10.0, {2e+199, 2e+199, 1e-200}},
        {10.6, 9.4, 10.0, 1e-170, 10.0, {2e+169, 2e+169, 1e-170}},
        {10.6, 9.4, 10.0, DENORM_MIN, 10.0, {}},
        {10.6, 9.4, 10.1, 1e-310, 10.0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.usl << " " << row.lsl << " " << row.mean << " "
                                          << row.sd << " " << row.target);
        const RuntimeResult r =
            ie_cpm_taguchi(F(row.usl), F(row.lsl), F(row.mean), F(row.sd), F(row.target));
        if (row.want.empty()) {
            EXPECT_TRUE(testing::left_the_float_range(r));
            continue;
        }
        EXPECT_TRUE(matches(r, ok(D({{S("cpm"), F(row.want[0])},
                                     {S("cp"), F(row.want[1])},
                                     {S("tau"), F(row.want[2])}}))));
    }
}

// Most of the process outside the limits: the share inside them taken as it
// stands, where 1 - fraction once cancelled it to 0.0 or to a few digits (an
// sd near the largest double, both limits on one side of the mean, one limit
// far behind the mean, limits closer than their scores can tell); against an
// 80-digit evaluation. N marks an absent limit.
TEST(FractionNonconforming, ASmallShareInsideKeepsItsDigits) {
    const struct {
        double mean, sd;
        RuntimeValue lsl, usl;
        std::vector<double> want;  // fraction_out, below_lsl, above_usl, ppm, yield
    } rows[] = {
        {10.1, 1e+308, F(9.7), F(10.5), {1.0, 0.5, 0.5, 1000000.0, 3.19153824321e-309}},
        {10.1, 0.5, F(-1.0), F(2.07), {1.0, 1.71725218981e-109, 1.0, 1000000.0, 2.43275635109e-58}},
        {10.1,
         1e12,
         F(0.0),
         F(10.5),
         {0.999999999996, 0.499999999996, 0.5, 999999.999996, 4.18889394422e-12}},
        {51.54,
         1e12,
         F(5.9e-05),
         F(9.64359),
         {0.999999999996, 0.499999999979, 0.500000000017, 999999.999996, 3.84721224826e-12}},
        {0.1668,
         0.00503,
         F(0.006),
         F(0.011),
         {1.0, 1.50951971915e-224, 1.0, 1000000.0, 6.00854236491e-211}},
        // Limits whose scores round to the same double: the width times the density.
        {1e300,
         1e300,
         F(9.7),
         F(10.5),
         {1.0, 0.158655253931, 0.841344746069, 1e6, 1.93576579615e-301}},
        {DBL_MAX,
         1e308,
         F(9.7),
         F(10.5),
         {1.0, 0.0361128249716, 0.963887175028, 1e6, 6.34227665541e-310}},
        {10.0, 1.0, N(), F(-20.0), {1.0, 0.0, 1.0, 1000000.0, 4.90671392715e-198}},
        {0.0, 1.0, F(30.0), N(), {1.0, 1.0, 0.0, 1000000.0, 4.90671392715e-198}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.mean << " " << row.sd);
        EXPECT_TRUE(matches(ie_fraction_nonconforming(F(row.mean), F(row.sd), row.lsl, row.usl),
                            ok(D({{S("fraction_out"), F(row.want[0])},
                                  {S("below_lsl"), F(row.want[1])},
                                  {S("above_usl"), F(row.want[2])},
                                  {S("ppm"), F(row.want[3])},
                                  {S("yield"), F(row.want[4])}}))));
    }
}

// A limit and a mean of opposite signs near the largest double: their
// difference leaves the double range while the score, divided by a large sd,
// does not (main gave a fraction of 0.0); against an 80-digit evaluation.
TEST(FractionNonconforming, AScoreFromADifferencePastTheDoubleRange) {
    EXPECT_TRUE(matches(ie_fraction_nonconforming(F(DBL_MAX), F(DBL_MAX), F(-DBL_MAX), N()),
                        ok(D({{S("fraction_out"), F(0.0227501319482)},
                              {S("below_lsl"), F(0.0227501319482)},
                              {S("above_usl"), F(0.0)},
                              {S("ppm"), F(22750.1319482)},
                              {S("yield"), F(0.977249868052)}}))));
    EXPECT_TRUE(matches(ie_fraction_nonconforming(F(-1e308), F(1e308), N(), F(DBL_MAX)),
                        ok(D({{S("fraction_out"), F(0.00257344929295)},
                              {S("below_lsl"), F(0.0)},
                              {S("above_usl"), F(0.00257344929295)},
                              {S("ppm"), F(2573.44929295)},
                              {S("yield"), F(0.997426550707)}}))));
}

}  // namespace
}  // namespace ie::procedures
