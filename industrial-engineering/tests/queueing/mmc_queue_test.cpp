// The M/M/c queue: worked examples to the last digit (500 servers without a
// factorial overflowing), its refusals in order, and its charge per server.
#include "procedures/queueing/mmc_queue.h"

#include <gtest/gtest.h>

#include "procedures/test_support.h"
#include "queueing/queue_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;
using test_support::run_counted;
using testing::outputs;

const auto mmc = [](std::initializer_list<RuntimeValue> values) {
    return outputs({"utilization", "p_wait", "Lq", "Wq", "W", "L", "p0"}, values);
};

TEST(MmcQueue, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue lam, mu, c;
        RuntimeValue want;
    } rows[] = {
        {"10, 4, 3", F(10), F(4), I(3),
         mmc({F(0.833333333333), F(0.702247191011), F(3.51123595506), F(0.351123595506),
              F(0.601123595506), F(6.01123595506), F(0.0449438202247)})},
        {"45, 6, 9", F(45), F(6), I(9),
         mmc({F(0.833333333333), F(0.509148620661), F(2.54574310331), F(0.0565720689624),
              F(0.223238735629), F(10.0457431033), F(0.000410114366904)})},
        {"one server: no pass of the sum", F(2), F(3), I(1),
         mmc({F(0.666666666667), F(0.666666666667), F(1.33333333333), F(0.666666666667), F(1.0),
              F(2.0), F(0.333333333333)})},
        {"499 of 500: 500! is far beyond a double", F(499), F(1), I(500),
         mmc({F(0.998), F(0.945670024691), F(471.889342321), F(0.945670024691), F(1.94567002469),
              F(970.889342321), F(2.05544254841e-218)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mmc_queue(row.lam, row.mu, row.c), ok(row.want)));
    }
}

// A light load takes a^c, p_wait and Lq below the normal range while Wq, Lq
// over lambda, stays in it (it came out 0), against a 60-digit evaluation; an
// Lq below the smallest double shows as 0.0.
TEST(MmcQueue, ALightLoadKeepsItsWait) {
    EXPECT_TRUE(matches(
        ie_mmc_queue(F(1.2e-94), F(4), I(3)),
        ok(mmc({F(1.0e-95), F(4.5e-285), F(0.0), F(3.75e-286), F(0.25), F(3.0e-95), F(1.0)}))));
    EXPECT_TRUE(matches(ie_mmc_queue(F(1e-100), F(1), I(2)),
                        ok(mmc({F(5.0e-101), F(5.0e-201), F(2.5e-301), F(2.5e-201), F(1.0),
                                F(1.0e-100), F(1.0)}))));
}

TEST(MmcQueue, RefusalsInInputOrder) {
    const char* const unstable =
        "the queue is stable only if the arrival rate is below servers x service rate";
    const struct {
        const char* what;
        RuntimeValue lam, mu, c;
        const char* message;
    } rows[] = {
        {"load 5 on 3 servers", F(20), F(4), I(3), unstable},
        {"load equal to the servers", F(12), F(4), I(3), unstable},
        {"no servers", F(10), F(4), I(0), "servers must be at least 1"},
        {"501 servers, though stable", F(10), F(4), I(501), "servers must be at most 500"},
        {"a fraction of a server", F(10), F(4), F(2.5), "servers must be a whole number"},
        {"arrival rate first", F(-1), F(0), I(0), "arrival_rate must be positive"},
        {"service rate before servers", F(10), F(0), I(0), "service_rate must be positive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_mmc_queue(row.lam, row.mu, row.c), err(ExceptionKind::Value, row.message)));
    }
}

TEST(MmcQueue, ChargesThreeStepsPerServer) {
    // Four checks; a, rho and its test; two passes; last, tail, p0, p_wait,
    // Lq, Wq, W, L (14); seven floats.
    EXPECT_EQ(run_counted([] { return ie_mmc_queue(F(10.0), F(4.0), I(3)); }).steps,
              4u + 3u + 2u * 3u + 14u + 7u);
    const auto steps = [](std::int64_t c) {
        return run_counted([c] { return ie_mmc_queue(F(90.0), F(1.0), I(c)); }).steps;
    };
    EXPECT_EQ(steps(101) - steps(100), 3u);
    EXPECT_EQ(steps(200) - steps(100), 300u);
}

}  // namespace
}  // namespace ie::procedures
