// Server count by cost: the cheapest count, ties to the smaller, the search's
// bounds, and counts whose utilisation rounds to 1 passed over.
#include "procedures/queueing/server_count_by_cost.h"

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

RuntimeValue best(std::int64_t servers, double total_cost, double L) {
    return outputs({"servers", "total_cost", "L"}, {I(servers), F(total_cost), F(L)});
}

TEST(QueueServerCost, CheapestCount) {
    const struct {
        const char* what;
        double lam, mu, cs, cw;
        std::int64_t cmax;
        Expect want;
    } rows[] = {
        {"worked example", 20, 6, 25, 40, 50, ok(best(5, 284.466875735, 3.98667189338))},
        {"8 and 3", 8, 3, 15, 20, 50, ok(best(4, 128.470066519, 3.42350332594))},
        {"no costs: the first count", 20, 6, 0, 0, 50, ok(best(4, 0.0, 6.62194159432))},
        {"no waiting cost", 20, 6, 25, 0, 50, ok(best(4, 100.0, 6.62194159432))},
        {"whole load 4 starts at 5", 20, 5, 25, 40, 50, ok(best(6, 332.780867631, 4.56952169077))},
        {"max_servers the first stable count", 20, 6, 25, 40, 4,
         ok(best(4, 364.877663773, 6.62194159432))},
        {"max_servers below it", 20, 6, 25, 40, 3,
         err(ExceptionKind::Value, "max_servers is too small for a stable queue")},
        // a = 6.999999999999999 starts at 7, where lambda/(7 mu) is exactly 1.0.
        {"18.2 and 2.6", 18.2, 2.6, 25, 40, 50, ok(best(10, 550.694913482, 7.51737283706))},
        {"18.2 and 2.6, lower costs", 18.2, 2.6, 15, 20, 50,
         ok(best(10, 300.347456741, 7.51737283706))},
        {"18.2 and 2.6 up to 7 only", 18.2, 2.6, 25, 40, 7,
         err(ExceptionKind::Value, "max_servers is too small for a stable queue")},
        // c mu past the largest double left rho 0 and L the load alone (a
        // 60-digit evaluation).
        {"rates near the largest double", 1.7976931348623157e308, 1e308, 25, 40, 50,
         ok(best(3, 168.065419977, 2.32663549942))},
        {"equal rates 1e308", 1e308, 1e308, 25, 40, 50, ok(best(2, 103.333333333, 1.33333333333))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_queue_server_cost(F(row.lam), F(row.mu), F(row.cs), F(row.cw), I(row.cmax)),
                    row.want));
    }
}

TEST(QueueServerCost, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue lam, mu, cs, cw, cmax;
        const char* message;
    } rows[] = {
        {"negative server cost", F(20), F(6), F(-25), F(40), I(50),
         "server_cost_rate must not be negative"},
        {"negative waiting cost", F(20), F(6), F(25), F(-1), I(0),
         "waiting_cost_rate must not be negative"},
        {"no servers", F(20), F(6), F(25), F(40), I(0), "max_servers must be at least 1"},
        {"501 servers", F(20), F(6), F(25), F(40), I(501), "max_servers must be at most 500"},
        {"a fraction of a server", F(20), F(6), F(25), F(40), F(2.5),
         "max_servers must be a whole number"},
        {"arrival rate first", F(0), F(0), F(-1), F(-1), I(0), "arrival_rate must be positive"},
        {"service rate", F(20), F(-6), F(-1), F(-1), I(0), "service_rate must be positive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_queue_server_cost(row.lam, row.mu, row.cs, row.cw, row.cmax),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(QueueServerCost, EveryCandidateRecomputesTheSum) {
    // One candidate, c = 4: six checks; int(a) + 1; the loop test, rho and its
    // test, C(4, a) (17), Lq, L, cost (8), c += 1; the last loop test; two floats.
    EXPECT_EQ(run_counted([] {
                  return ie_queue_server_cost(F(20.0), F(6.0), F(25.0), F(40.0), I(4));
              }).steps,
              6u + 2u + 4u + 17u + 8u + 1u + 1u + 2u);
    const auto steps = [](std::int64_t cmax) {
        return run_counted([cmax] {
                   return ie_queue_server_cost(F(20.0), F(6.0), F(25.0), F(40.0), I(cmax));
               })
            .steps;
    };
    // One more candidate, c = 11: the loop test, its utilisation and stability
    // (3), the Erlang C sum (8 + 3 per term), Lq, L and the cost (8), the
    // comparison with the best (3) and c += 1.
    EXPECT_EQ(steps(11) - steps(10), 1u + 3u + (8u + 3u * 10u) + 8u + 3u + 1u);
}

}  // namespace
}  // namespace ie::procedures
