// The M/M/1 queue: worked examples to the last digit, and its refusals in order.
#include "procedures/queueing/mm1_queue.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "coerce/input_value.h"
#include "procedures/dispatch.h"
#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// For rates 2 and 3, rho = 2/3, so L = rho / (1 - rho) = 2, Lq = rho * L = 4/3, W = 1 / (3 - 2) =
// 1, Wq = rho * W = 2/3 and p0 = 1 - rho = 1/3. Expected values are written to 12 significant
// digits, the form the finished floats take.
TEST(Mm1Queue, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue lambda;
        RuntimeValue mu;
        RuntimeValue want;
    } rows[] = {
        {"2 and 3 (L is 1.9999999999999998 before finishing)", F(2.0), F(3.0),
         D({{S("utilization"), F(0.666666666667)},
            {S("L"), F(2.0)},
            {S("Lq"), F(1.33333333333)},
            {S("W"), F(1.0)},
            {S("Wq"), F(0.666666666667)},
            {S("p0"), F(0.333333333333)}})},
        {"18 and 20", F(18.0), F(20.0),
         D({{S("utilization"), F(0.9)},
            {S("L"), F(9.0)},
            {S("Lq"), F(8.1)},
            {S("W"), F(0.5)},
            {S("Wq"), F(0.45)},
            {S("p0"), F(0.1)}})},
        {"ints are read as floats", I(2), I(3),
         D({{S("utilization"), F(0.666666666667)},
            {S("L"), F(2.0)},
            {S("Lq"), F(1.33333333333)},
            {S("W"), F(1.0)},
            {S("Wq"), F(0.666666666667)},
            {S("p0"), F(0.333333333333)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace
        // above names the row that failed.
        EXPECT_TRUE(matches(ie_mm1_queue(row.lambda, row.mu), ok(row.want)));
    }
}

// Rows with two faults fix the order: arrival rate, then service rate, then stability. With 2 and
// 0 the queue is also unstable, yet the service rate message wins. Equal rates are refused because
// rho = 1 would make 1 - rho zero. A bool is not read as a number, although ints are.
TEST(Mm1Queue, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue lambda;
        RuntimeValue mu;
        const char* message;
    } rows[] = {
        {"equal rates", F(3.0), F(3.0),
         "the queue is stable only if the arrival rate is below the service rate"},
        {"arrivals faster", F(5.0), F(3.0),
         "the queue is stable only if the arrival rate is below the service rate"},
        {"arrival 0, service negative", F(0.0), F(-1.0), "arrival_rate must be positive"},
        {"service 0 before stability", F(2.0), F(0.0), "service_rate must be positive"},
        {"infinite arrival rate", F(std::numeric_limits<double>::infinity()), F(3.0),
         "arrival_rate must be a finite number"},
        {"a str", S("2"), F(3.0), "arrival_rate must be a finite number"},
        {"a bool service rate", F(2.0), B(true), "service_rate must be a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_mm1_queue(row.lambda, row.mu), err(ExceptionKind::Value, row.message)));
    }
}

TEST(Mm1Queue, ChargesEveryOperator) {
    // The counter keeps running across calls, so the charge is the difference between readings
    // taken before and after the call, here 20.
    const std::uint64_t before = ko::py::step_counter();
    // A refusal would stop short of the full charge, so the test ends here instead of comparing a
    // partial count.
    ASSERT_TRUE(ie_mm1_queue(F(2.0), F(3.0)));
    // Two validators, the stability test, eleven operators, six finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 2u + 1u + 11u + 6u);
}

// Inputs go in by name here, not by position as in the direct calls above.
TEST(Mm1Queue, BothRunsAgreeThroughTheRegistry) {
    ko::engine::NamedInputs inputs;
    inputs.set("arrival_rate", ko::coerce::InputValue::number(18));
    inputs.set("service_rate", ko::coerce::InputValue::number(20));
    const ko::engine::ProcedureOutcome outcome = dispatch_procedure("ie_mm1_queue", inputs);
    // get_if gives null when the outcome holds another alternative, so the ASSERT must come before
    // the pointer is read.
    const auto* computed = std::get_if<ko::engine::Computed>(&outcome.result);
    ASSERT_NE(computed, nullptr);
    EXPECT_EQ(computed->outputs.size(), 6u);
    // The residual is compared with 0.0 itself, with no tolerance.
    EXPECT_TRUE(same_double(computed->residual, 0.0));
}

}  // namespace
}  // namespace ie::procedures
