// Process capability and performance: the worked examples to the last digit,
// the refusals in the order the inputs are checked, and the steps charged.
#include "procedures/statistical_process_control/process_capability.h"

#include <gtest/gtest.h>

#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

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

}  // namespace
}  // namespace ie::procedures
