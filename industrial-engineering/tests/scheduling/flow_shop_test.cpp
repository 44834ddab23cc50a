// The permutation flow shop: completion times by the recursion, the idle time
// of the last machine, and the sign check after every shape check.
#include "procedures/scheduling/flow_shop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "py/list_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// Runs ie_flow_shop_makespan over two tables, one of matrices it must solve and one of matrices it
// must refuse. A matrix has one row per job and one entry per machine; the same helper builds such
// a row and the expected completion times. Both loops compare the whole result through matches, so
// the table rows share no state.
RuntimeValue row(std::initializer_list<double> xs) {
    std::vector<RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

RuntimeValue outcome(double makespan, RuntimeValue completion, double idle) {
    return D({{S("makespan"), F(makespan)},
              {S("completion_times"), std::move(completion)},
              {S("idle_time_last_machine"), F(idle)}});
}

// The first case by hand: the jobs leave the three machines at 5, 8, 14, then 7, 15, 19, then 11,
// 17, 24, then 17, 21, 27. The last machine works 6 + 4 + 5 + 3 = 18, so it idles 9: 8 before the
// first job and 1 before the second.
TEST(FlowShopMakespan, Examples) {
    const struct {
        const char* what;
        RuntimeValue times;
        RuntimeValue want;
    } rows[] = {
        {"four jobs, three machines: idle 27 - 18",
         L({row({5, 3, 6}), row({2, 7, 4}), row({4, 2, 5}), row({6, 4, 3})}),
         outcome(27.0, row({14, 19, 24, 27}), 9.0)},
        {"two machines", L({row({3, 6}), row({5, 2}), row({1, 2})}),
         outcome(13.0, row({9, 11, 13}), 3.0)},
        {"one job: the last machine waits for the first two", L({row({2, 3, 4})}),
         outcome(9.0, row({9}), 5.0)},
        {"one machine", L({row({2}), row({3}), row({4})}), outcome(9.0, row({2, 5, 9}), 0.0)},
        {"all zero", L({row({0, 0}), row({0, 0})}), outcome(0.0, row({0, 0}), 0.0)},
        {"ints and tuples read as rows of floats", T({L({I(1), I(2)}), T({I(3), I(4)})}),
         outcome(8.0, row({3, 8}), 2.0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(matches(ie_flow_shop_makespan(r.times), ok(r.want)));
    }
}

// Several inputs break two rules at once, and the expected message fixes which check wins: the row
// {-1, NaN} must be reported as not finite, although its negative entry comes first.
TEST(FlowShopMakespan, RefusalsInOrder) {
    const struct {
        const char* what;
        RuntimeValue times;
        const char* message;
    } rows[] = {
        {"a negative entry", L({row({5, -3}), row({2, 7})}),
         "processing times must not be negative"},
        {"the first negative in row order, after every entry is finite",
         L({row({5, 3}), row({-2, -7})}), "processing times must not be negative"},
        {"ragged, with a negative entry: the shape first", L({row({5, -3}), row({2})}),
         "times must be rectangular (rows of equal length)"},
        {"rows without entries", L({L({}), L({})}), "times has the wrong number of columns"},
        {"no row", L({}), "times needs at least 1 rows"},
        {"a row that is not a list", L({row({1}), F(2.0)}),
         "times must be a matrix (a list of rows)"},
        {"a non-finite entry after a negative one", L({row({-1, std::nan("")})}),
         "times must be a finite number"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(matches(ie_flow_shop_makespan(r.times), err(ExceptionKind::Value, r.message)));
    }
}

}  // namespace
}  // namespace ie::procedures
