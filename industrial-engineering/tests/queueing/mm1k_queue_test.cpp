// The M/M/1/K queue: worked examples for rho below, at and above 1, a capacity
// large enough that rho^K or the sum of the weights overflows, a full system
// whose chance of room is below the last bits of P_K, and the charge per state.
#include "procedures/queueing/mm1k_queue.h"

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

const auto mm1k = [](std::initializer_list<RuntimeValue> values) {
    return outputs({"p0", "p_block", "L", "Lq", "effective_arrival_rate", "W", "Wq", "utilization"},
                   values);
};

TEST(Mm1kQueue, WorkedExamples) {
    const struct {
        const char* what;
        double lam, mu;
        std::int64_t K;
        RuntimeValue want;
    } rows[] = {
        {"4, 5, 3", 4, 5, 3,
         mm1k({F(0.338753387534), F(0.173441734417), F(1.22493224932), F(0.563685636856),
               F(3.30623306233), F(0.370491803279), F(0.170491803279), F(0.661246612466)})},
        {"rho above 1", 12, 10, 6,
         mm1k({F(0.0774239263469), F(0.231186605289), F(3.70983742214), F(2.78726134849),
               F(9.22576073653), F(0.402117237601), F(0.302117237601), F(0.922576073653)})},
        {"rho exactly 1", 5, 5, 3,
         mm1k({F(0.25), F(0.25), F(1.5), F(0.75), F(3.75), F(0.4), F(0.2), F(0.75)})},
        {"room for one", 2, 3, 1,
         mm1k({F(0.6), F(0.4), F(0.4), F(0.0), F(1.2), F(0.333333333333), F(0.0), F(0.4)})},
        {"rho 1, 1000 places", 3, 3, 1000,
         mm1k({F(0.000999000999001), F(0.000999000999001), F(500.0), F(499.000999001),
               F(2.997002997), F(166.833333333), F(166.5), F(0.999000999001)})},
        // The sum of rho^n stays finite: the plain weights, to the last bit.
        {"rho 2.03, 1000 places", 2.03, 1, 1000,
         mm1k({F(1.61921035894e-308), F(0.507389162562), F(999.029126214), F(998.029126214), F(1.0),
               F(999.029126214), F(998.029126214), F(1.0)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mm1k_queue(F(row.lam), F(row.mu), I(row.K)), ok(row.want)));
    }
}

TEST(Mm1kQueue, OverflowAndAFullSystem) {
    // Values from exact rationals. At 2.033 every rho^n is finite but their
    // sum is not (every P was 0.0); at 5 rho^n itself overflows (NaN). At
    // 1e16 P_K is 1.0 and lambda_eff was 0; at 1e14 and 1e6, 1 - P_K kept
    // P_K's rounding as the whole chance of room.
    const struct {
        const char* what;
        double lam, mu;
        std::int64_t K;
        RuntimeValue want;
    } rows[] = {
        {"total beyond the range", 2.033, 1, 1000,
         mm1k({F(3.7032608578e-309), F(0.508116084604), F(999.031945789), F(998.031945789), F(1.0),
               F(999.031945789), F(998.031945789), F(1.0)})},
        {"weights beyond the range", 5, 1, 1000,
         mm1k({F(0.0), F(0.8), F(999.75), F(998.75), F(1.0), F(999.75), F(998.75), F(1.0)})},
        {"P_K rounds to 1", 1e16, 1, 1,
         mm1k({F(1e-16), F(1.0), F(1.0), F(0.0), F(1.0), F(1.0), F(0.0), F(1.0)})},
        {"P_K just below 1", 1e14, 1, 1,
         mm1k({F(1e-14), F(1.0), F(1.0), F(0.0), F(1.0), F(1.0), F(0.0), F(1.0)})},
        {"three places", 1e6, 1, 3,
         mm1k({F(9.99999e-19), F(0.999999), F(2.999999), F(1.999999), F(1.0), F(2.999999),
               F(1.999999), F(1.0)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mm1k_queue(F(row.lam), F(row.mu), I(row.K)), ok(row.want)));
    }
}

// Rates far apart, against a 60-digit evaluation: P_n and Lq underflow while
// Wq stays in range, or rho underflows to 0 and W came out 0. A light load
// leaves 1 - P_0 only the last bits of the chance of work: the busy states are
// summed instead.
TEST(Mm1kQueue, RatesFarApartAndALightLoad) {
    const struct {
        const char* what;
        double lam, mu;
        std::int64_t K;
        RuntimeValue want;
    } rows[] = {
        {"arrival rate 1e-300", 1e-300, 5, 3,
         mm1k(
             {F(1.0), F(0.0), F(2.0e-301), F(0.0), F(1.0e-300), F(0.2), F(4.0e-302), F(2.0e-301)})},
        {"service rate 1e300", 4, 1e300, 3,
         mm1k({F(1.0), F(0.0), F(4.0e-300), F(0.0), F(4.0), F(1.0e-300), F(0.0), F(4.0e-300)})},
        {"rho 1e-6", 1, 1e6, 2,
         mm1k({F(0.999999), F(9.99999e-13), F(1.000001e-6), F(9.99999e-13), F(0.999999999999),
               F(1.000001e-6), F(9.99999000001e-13), F(9.99999999999e-7)})},
        {"arrival rate the largest double", 1.7976931348623157e308, 5, 3,
         mm1k({F(0.0), F(1.0), F(3.0), F(2.0), F(5.0), F(0.6), F(0.4), F(1.0)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_mm1k_queue(F(row.lam), F(row.mu), I(row.K)), ok(row.want)));
    }
}

TEST(Mm1kQueue, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue lam, mu, K;
        const char* message;
    } rows[] = {
        {"no places", F(4), F(5), I(0), "capacity must be at least 1"},
        {"1001 places", F(4), F(5), I(1001), "capacity must be at most 1000"},
        {"a fraction of a place", F(4), F(5), F(2.5), "capacity must be a whole number"},
        {"arrival rate first", F(0), F(0), I(0), "arrival_rate must be positive"},
        {"service rate before capacity", F(4), F(-5), I(0), "service_rate must be positive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_mm1k_queue(row.lam, row.mu, row.K), err(ExceptionKind::Value, row.message)));
    }
}

TEST(Mm1kQueue, ChargesFiveStepsPerPlace) {
    const auto steps = [](double lam, std::int64_t K) {
        return run_counted([=] { return ie_mm1k_queue(F(lam), F(5.0), I(K)); }).steps;
    };
    // Validators 2 + 2, rho, K + 1; five per place and one more product and
    // quotient for state 0; the test of P_K, lambda_eff; W, Wq, utilization;
    // eight finished floats.
    EXPECT_EQ(steps(4.0, 3), 4u + 2u + (5u * 3u + 2u) + 1u + 2u + 4u + 8u);
    EXPECT_EQ(steps(4.0, 40) - steps(4.0, 30), 50u);
}

}  // namespace
}  // namespace ie::procedures
