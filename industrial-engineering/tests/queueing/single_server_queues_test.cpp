// M/G/1 and M/D/1: worked examples, the two forms of the shared core, and the
// stability test that equal rates must fail.
#include "procedures/queueing/single_server_queues.h"

#include <gtest/gtest.h>

#include "procedures/queueing/idle_share.h"
#include "procedures/test_support.h"
#include "queueing/queue_rows.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using test_support::run_counted;
using testing::left_the_float_range;
using testing::outputs;

const auto single = [](std::initializer_list<RuntimeValue> values) {
    return outputs({"utilization", "Lq", "Wq", "W", "L"}, values);
};
const char* const unstable =
    "the queue is stable only if arrival rate x mean service time is below 1";

// A stable queue whose double steps leave the normal range (an arrival rate
// squared below it, a variance or a service time 1/mu past the largest double)
// against a 60-digit evaluation; outputs below the smallest double show as 0.0.
TEST(SingleServerQueues, StepsPastTheFloatRange) {
    const struct {
        const char* what;
        RuntimeResult got;
        Expect want;
    } rows[] = {
        {"M/G/1: lambda^2 underflows", ie_mg1_queue(F(1e-300), F(1.5), F(1)),
         ok(single({F(1.5e-300), F(0.0), F(1.625e-300), F(1.5), F(1.5e-300)}))},
        {"M/G/1: sd^2 overflows", ie_mg1_queue(F(1e-310), F(1.5), F(1e300)),
         ok(single({F(1.5e-310), F(5.0e-21), F(5.0e+289), F(5.0e+289), F(5.0e-21)}))},
        {"M/G/1: a subnormal arrival rate, es 1e308", ie_mg1_queue(F(5e-324), F(1e308), F(1)),
         ok(single({F(4.94065645841e-16), F(1.220504312e-31), F(2.47032822921e+292), F(1.0e+308),
                    F(4.94065645841e-16)}))},
        {"M/D/1: 1/mu past the largest double", ie_md1_queue(F(1e-310), F(1e-300)),
         ok(single({F(1.0e-10), F(5.0000000005e-21), F(5.0000000005e+289), F(1.00000000005e+300),
                    F(1.00000000005e-10)}))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, row.want));
    }
    // W = 1/mu = 1e310 is past the largest double: no stability refusal.
    EXPECT_TRUE(left_the_float_range(ie_md1_queue(F(5e-324), F(1e-310))));
}

TEST(Mg1Queue, WorkedExamplesAndRefusals) {
    const struct {
        const char* what;
        RuntimeValue lam, es, sd;
        Expect want;
    } rows[] = {
        {"0.5, 1.5, 1", F(0.5), F(1.5), F(1),
         ok(single({F(0.75), F(1.625), F(3.25), F(4.75), F(2.375)}))},
        {"constant service: the second form", F(0.5), F(1.5), F(0),
         ok(single({F(0.75), F(1.125), F(2.25), F(3.75), F(1.875)}))},
        {"rho 1.5", F(1), F(1.5), F(1), err(ExceptionKind::Value, unstable)},
        {"10, 0.08, 0.05", F(10), F(0.08), F(0.05),
         ok(single({F(0.8), F(2.225), F(0.2225), F(0.3025), F(3.025)}))},
        {"rho 1", F(2), F(0.5), F(1), err(ExceptionKind::Value, unstable)},
        {"arrival rate first", F(0), F(-1), F(-1),
         err(ExceptionKind::Value, "arrival_rate must be positive")},
        {"mean service time", F(1), F(0), F(-1),
         err(ExceptionKind::Value, "mean_service_time must be positive")},
        {"sd negative, before stability", F(4), F(1), F(-1),
         err(ExceptionKind::Value, "sd_service_time must not be negative")},
        {"sd infinite", F(1), F(0.5), F(1e308 * 10),
         err(ExceptionKind::Value, "sd_service_time must be a finite number")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mg1_queue(row.lam, row.es, row.sd), row.want));
    }
}

TEST(Md1Queue, WorkedExamplesAndRefusals) {
    const struct {
        const char* what;
        RuntimeValue lam, mu;
        Expect want;
    } rows[] = {
        {"2, 3", F(2), F(3),
         ok(single({F(0.666666666667), F(0.666666666667), F(0.333333333333), F(0.666666666667),
                    F(1.33333333333)}))},
        {"8, 10", F(8), F(10), ok(single({F(0.8), F(1.6), F(0.2), F(0.3), F(2.4)}))},
        // 49 x (1/49) rounds to just below 1: an unstable queue all the same.
        {"49, 49", F(49), F(49), err(ExceptionKind::Value, unstable)},
        {"196, 196", F(196), F(196), err(ExceptionKind::Value, unstable)},
        {"3, 3", F(3), F(3), err(ExceptionKind::Value, unstable)},
        {"5, 3", F(5), F(3), err(ExceptionKind::Value, unstable)},
        {"arrival rate first", F(-2), F(0),
         err(ExceptionKind::Value, "arrival_rate must be positive")},
        {"service rate", F(2), F(0), err(ExceptionKind::Value, "service_rate must be positive")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_md1_queue(row.lam, row.mu), row.want));
    }
}

TEST(SingleServerQueues, ChargeEveryOperator) {
    // M/G/1: three checks and sd x sd; rho, its test and the test of the
    // variance; the first form's seven operators, Wq, W, L; five floats.
    EXPECT_EQ(run_counted([] { return ie_mg1_queue(F(0.5), F(1.5), F(1.0)); }).steps,
              4u + 3u + 7u + 3u + 5u);
    // M/D/1: two checks, lambda < mu and 1/mu; then the second form's six.
    EXPECT_EQ(run_counted([] { return ie_md1_queue(F(2.0), F(3.0)); }).steps,
              4u + 3u + 6u + 3u + 5u);
}

TEST(Mg1QueueCore, ConstantServiceTakesTheSecondForm) {
    // lambda^2 (0 + E^2) gives 0.027911392405063285 here, ((lambda^2) E) E
    // one bit less: the core's own result, before any reduction.
    const Val core = mg1_queue_core(F(0.7), F(0.3), F(0.0), idle_of_work(0.7, 0.3));
    ASSERT_TRUE(core);
    EXPECT_TRUE(
        same_value(ko::py::dict_box(core.value()).entries[1].value, F(0.02791139240506328)));
    const Val varied = mg1_queue_core(F(0.7), F(0.3), F(1e-300), idle_of_work(0.7, 0.3));
    ASSERT_TRUE(varied);
    EXPECT_TRUE(
        same_value(ko::py::dict_box(varied.value()).entries[1].value, F(0.027911392405063285)));
    EXPECT_TRUE(matches(mg1_queue_core(F(1.0), F(1.0), F(0.0), idle_of_work(1.0, 1.0)).result(),
                        err(ExceptionKind::Value, unstable)));
}

}  // namespace
}  // namespace ie::procedures
