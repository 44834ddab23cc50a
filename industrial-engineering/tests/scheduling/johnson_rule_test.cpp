// Johnson's rule on two and three machines: the groups, the tie rules, the
// makespan recursions, and the refusals in their order.
#include "procedures/scheduling/johnson_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "procedures/test_support.h"
#include "py/list_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// Tests Johnson's rule at two levels: the public two- and three-machine routines, through tables
// of solved and refused inputs, and the parts they are built from, flow_makespan2, flow_makespan3
// and johnson_sequence, called directly. Another test counts steps to show how the dominance test
// is charged. The public results number jobs from 1, while the direct calls use indexes from 0, so
// expected sequences cannot be copied from one level to the other unchanged.
RuntimeValue floats(std::initializer_list<double> xs) {
    return ko::py::new_float_list_value(std::vector<double>(xs));
}

RuntimeValue two_machine(RuntimeValue sequence, double makespan, double idle) {
    return D({{S("sequence"), std::move(sequence)},
              {S("makespan"), F(makespan)},
              {S("idle_time_machine2"), F(idle)}});
}

// In the first case machine 1 finishes the jobs at 1, 3, 10, 16, 21 and machine 2 at 3, 9, 15, 19,
// 23. Machine 2 works 18 in all, so it idles 23 - 18 = 5, the wait before its first job included.
// In the two cases with equal keys, the reverse order would give the same makespan and idle time,
// so only the sequence shows a broken tie rule.
TEST(JohnsonTwoMachine, Examples) {
    const struct {
        const char* what;
        RuntimeValue a;
        RuntimeValue b;
        RuntimeValue want;
    } rows[] = {
        {"front 3, 2 by machine 1; back 4, 5, 1 by machine 2 descending", floats({5, 2, 1, 7, 6}),
         floats({2, 6, 2, 5, 3}), two_machine(L({I(3), I(2), I(4), I(5), I(1)}), 23.0, 5.0)},
        {"four jobs", floats({3, 6, 4, 8}), floats({7, 2, 5, 4}),
         two_machine(L({I(1), I(3), I(4), I(2)}), 23.0, 5.0)},
        {"equal times go to the front", floats({3, 3, 2}), floats({3, 5, 2}),
         two_machine(L({I(3), I(1), I(2)}), 13.0, 3.0)},
        {"equal front keys in job order", floats({2, 2, 2}), floats({5, 6, 7}),
         two_machine(L({I(1), I(2), I(3)}), 20.0, 2.0)},
        {"equal back keys in job order, not reversed", floats({5, 6, 7}), floats({2, 2, 2}),
         two_machine(L({I(1), I(2), I(3)}), 20.0, 14.0)},
        {"one job: machine 2 waits for it", floats({4}), floats({3}),
         two_machine(L({I(1)}), 7.0, 4.0)},
        {"all zero", floats({0, 0}), floats({0, 0}), two_machine(L({I(1), I(2)}), 0.0, 0.0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_johnson_two_machine(row.a, row.b), ok(row.want)));
    }
}

// Each list is checked in full, machine 1 first, before the lengths are compared: 501 times
// against a single one must give the count message. Negative times are refused, but 0 is allowed,
// as the all-zero example shows.
TEST(JohnsonTwoMachine, Refusals) {
    const struct {
        const char* what;
        RuntimeValue a;
        RuntimeValue b;
        const char* message;
    } rows[] = {
        {"lengths 3 and 2", floats({5, 2, 1}), floats({2, 6}),
         "both machines need a time for every job"},
        {"empty", L({}), floats({2}), "machine1_times needs at least 1 values"},
        {"501 jobs", ko::py::new_float_list_value(std::vector<double>(501, 1.0)), floats({1}),
         "machine1_times takes at most 500 values"},
        {"a negative time", floats({-1}), floats({2}),
         "no value of machine1_times may be negative"},
        {"machine 2 checked before the lengths", floats({1, 2}), floats({-1}),
         "no value of machine2_times may be negative"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_johnson_two_machine(row.a, row.b), err(ExceptionKind::Value, row.message)));
    }
}

// Jobs are ordered by the two-machine rule on the sums a + b and b + c. In the first case these
// are 13, 16, 8, 10, 15 and 9, 15, 10, 9, 9: only job 3 goes to the front, job 2 leads the back
// with 15, and jobs 1, 4, 5 tie at 9 and keep their order. The makespan is then computed from the
// real times of the three machines, not from the sums.
TEST(JohnsonThreeMachine, Examples) {
    const struct {
        const char* what;
        RuntimeValue a;
        RuntimeValue b;
        RuntimeValue c;
        RuntimeValue sequence;
        double makespan;
    } rows[] = {
        {"min(machine 1) equals max(machine 2): jobs 1, 4, 5 share the back key 9",
         floats({8, 10, 6, 7, 11}), floats({5, 6, 2, 3, 4}), floats({4, 9, 8, 6, 5}),
         L({I(3), I(2), I(1), I(4), I(5)}), 51.0},
        {"only machine 3 dominates", floats({3, 8, 7, 4}), floats({4, 3, 2, 5}),
         floats({6, 7, 5, 11}), L({I(1), I(4), I(2), I(3)}), 36.0},
        {"both jobs in the back group", floats({6, 7}), floats({6, 2}), floats({1, 1}),
         L({I(1), I(2)}), 16.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_johnson_three_machine(row.a, row.b, row.c),
                    ok(D({{S("sequence"), row.sequence}, {S("makespan"), F(row.makespan)}}))));
    }
}

// The first row fails both halves of the dominance condition: the smallest times on machines 1 and
// 3 are 1, below the largest on machine 2, 6. The row with lengths 1, 2, 2 would fail dominance
// too, so its message proves that the lengths are compared earlier.
TEST(JohnsonThreeMachine, Refusals) {
    const char* const dominance =
        "Johnson's extension needs min(machine 1) >= max(machine 2) or "
        "min(machine 3) >= max(machine 2)";
    const struct {
        const char* what;
        RuntimeValue a;
        RuntimeValue b;
        RuntimeValue c;
        const char* message;
    } rows[] = {
        {"machine 2 not dominated", floats({1, 2}), floats({5, 6}), floats({1, 2}), dominance},
        {"lengths 2, 2, 3", floats({1, 2}), floats({5, 6}), floats({1, 2, 3}),
         "every machine needs a time for every job"},
        {"lengths 2, 3, 3", floats({9, 9}), floats({1, 1, 1}), floats({1, 2, 3}),
         "every machine needs a time for every job"},
        {"lengths before dominance", floats({1}), floats({5, 6}), floats({1, 2}),
         "every machine needs a time for every job"},
        {"every list before the lengths", floats({1}), floats({5, 6}), L({}),
         "machine3_times needs at least 1 values"},
        {"a negative time on machine 3", floats({1}), floats({1}), floats({-2}),
         "no value of machine3_times may be negative"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_johnson_three_machine(row.a, row.b, row.c),
                            err(ExceptionKind::Value, row.message)));
    }
}

// Two jobs: 6 count tests, 6 sign tests, 4 pseudo-time sums, 4 group tests,
// 1 concatenation, 2 job numbers, 10 steps of the three-machine recursion and
// 1 finished makespan;
// the dominance test charges min(a), max(b) and their comparison (3), and only
// when that fails min(c), max(b) afresh and their comparison (3 more).
TEST(JohnsonThreeMachine, SecondDominanceTestOnlyWhenTheFirstFails) {
    // Here min(a) = 6 equals max(b) = 6, so the first comparison already succeeds and machine 3 is
    // not examined.
    const test_support::Counted first = test_support::run_counted([] {
        return ie_johnson_three_machine(floats({6, 7}), floats({6, 2}), floats({1, 1}));
    });
    ASSERT_TRUE(first.result);
    EXPECT_EQ(first.steps, 34u + 3u);
    // Here min(a) = 1 is below max(b) = 2, so the second comparison runs and passes with min(c) =
    // 5. These jobs both fall in the front group and the earlier two both in the back, yet the
    // shared 34 steps are the same.
    const test_support::Counted second = test_support::run_counted([] {
        return ie_johnson_three_machine(floats({1, 2}), floats({2, 1}), floats({5, 5}));
    });
    ASSERT_TRUE(second.result);
    EXPECT_EQ(second.steps, 34u + 6u);
}

TEST(JohnsonRoutines, MakespanRecursions) {
    const RuntimeValue order = L({I(1), I(0)});
    // Job 2 (times 1, 4, 2) leaves the machines at 1, 5, 7; job 1 (3, 1, 5) at
    // 4, 6 (machine 2 free at 5), 12 (machine 3 free at 7, job ready at 6).
    EXPECT_TRUE(
        matches(flow_makespan2(order, floats({3, 1}), floats({1, 4})).result(), ok(F(6.0))));
    EXPECT_TRUE(
        matches(flow_makespan3(order, floats({3, 1}), floats({1, 4}), floats({5, 2})).result(),
                ok(F(12.0))));
    // An empty order gives 0, the value the recursion starts from. The public routine refuses an
    // empty list, so this case is reached only by a direct call.
    EXPECT_TRUE(matches(flow_makespan2(L({}), floats({}), floats({})).result(), ok(F(0.0))));
    // The same times as the first two-machine example, where the reported sequence is 3, 2, 4, 5,
    // 1; here each number is one lower.
    EXPECT_TRUE(matches(johnson_sequence(floats({5, 2, 1, 7, 6}), floats({2, 6, 2, 5, 3})).result(),
                        ok(L({I(2), I(1), I(3), I(4), I(0)}))));
}

}  // namespace
}  // namespace ie::procedures
