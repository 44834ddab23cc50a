// The job checks and the measures of one processing order, called directly.
#include "procedures/scheduling/job_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "procedures/result_finishing.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/tuple_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// Calls check_jobs and schedule_metrics directly, without a scheduling rule around them. The first
// group of tests covers which inputs are refused, with which message, and what an accepted input
// is turned into: a tuple of times and due dates. The second group feeds an order of jobs with
// times and due dates to schedule_metrics and compares the resulting dict, mostly after
// finish_result. None stands for absent due dates in both groups.
constexpr double INF = std::numeric_limits<double>::infinity();

// Takes a vector, not an initializer list, so that the limit tests can build lists of 500 or 501
// equal values by count.
RuntimeValue floats(const std::vector<double>& xs) {
    std::vector<RuntimeValue> items;
    for (double x : xs)
        items.push_back(F(x));
    return ko::py::new_list_value(std::move(items));
}

// The rows pin the whole sequence of checks: for the times, their count, then finiteness, then
// sign; next the same three for the due dates; the equal-length test comes last. For example, 501
// due dates against one time must give the count message, not the length message. A time must be
// above 0, while a due date may be 0.
TEST(CheckJobs, RefusalsInOrder) {
    const struct {
        const char* what;
        RuntimeValue p;
        RuntimeValue d;
        const char* message;
    } rows[] = {
        {"no job", L({}), N(), "processing_times needs at least 1 values"},
        {"501 jobs", floats(std::vector<double>(501, 1.0)), N(),
         "processing_times takes at most 500 values"},
        {"a time of 0", L({F(2.0), F(0.0)}), N(),
         "every value of processing_times must be positive"},
        {"every value finite before any sign test", L({F(-1.0), F(INF)}), N(),
         "processing_times must be a finite number"},
        {"a str time", L({S("2")}), N(), "processing_times must be a finite number"},
        {"a bad time before bad due dates", L({F(-1.0)}), L({}),
         "every value of processing_times must be positive"},
        {"a negative due date", L({F(2.0), F(3.0)}), L({F(1.0), F(-1.0)}),
         "no value of due_dates may be negative"},
        {"no due date: its count before the lengths", L({F(2.0)}), L({}),
         "due_dates needs at least 1 values"},
        {"501 due dates", L({F(2.0)}), floats(std::vector<double>(501, 1.0)),
         "due_dates takes at most 500 values"},
        {"a NaN due date", L({F(2.0)}), L({F(std::nan(""))}), "due_dates must be a finite number"},
        {"three times, two due dates", L({F(1.0), F(2.0), F(3.0)}), L({F(1.0), F(2.0)}),
         "processing_times and due_dates must have the same number of values"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(check_jobs(row.p, row.d, 500).result(),
                            err(ExceptionKind::Value, row.message)));
    }
}

// The int inputs 4 and 0 are expected back as floats, and absent due dates come back as None in
// the second place of the tuple.
TEST(CheckJobs, HandsBackNewListsOfFloats) {
    EXPECT_TRUE(matches(check_jobs(L({I(4), F(7.0)}), N(), 500).result(),
                        ok(T({L({F(4.0), F(7.0)}), N()}))));
    // A due date of 0 passes; 500 jobs pass.
    EXPECT_TRUE(matches(check_jobs(L({F(4.0), F(7.0)}), L({I(0), F(15.0)}), 500).result(),
                        ok(T({L({F(4.0), F(7.0)}), L({F(0.0), F(15.0)})}))));
    // Exactly 500 jobs is the largest accepted count for this limit; the refusal table has 501.
    EXPECT_TRUE(check_jobs(floats(std::vector<double>(500, 1.0)), N(), 500));
    // The caller's list is not the one handed back.
    const RuntimeValue given = L({F(4.0)});
    const Val jobs = check_jobs(given, N(), 500);
    ASSERT_TRUE(jobs);
    // Compares the identity of the two list objects, not their contents, which are equal here. If
    // the given list itself came back, a later change to one would show in the other.
    EXPECT_NE(ko::py::tuple_box(jobs.value()).items[0].box(), given.box());
}

// The measures as the bodies report them, after finishing.
RuntimeValue finished_metrics(const RuntimeValue& order, const RuntimeValue& p,
                              const RuntimeValue& d) {
    // This helper returns a value, so it cannot use ASSERT macros, which need a void function. It
    // records the failure with EXPECT and returns None, which then also fails the caller's
    // comparison with a dict.
    const Val measures = schedule_metrics(order, p, d);
    EXPECT_TRUE(measures);
    if (!measures) return N();
    const ko::py::RuntimeResult done = finish_result(measures.value());
    EXPECT_TRUE(done);
    return done ? *done : N();
}

// In the second case the flow times sum to 2 + 6 + 11 + 18 = 37, giving a mean of 37 / 4 = 9.25,
// 37 / 18 jobs in the system and a utilization of 18 / 37. Only the last job is late, by 18 - 15 =
// 3, so the mean tardiness over all four jobs is 0.75. Tardiness stops at 0, but max_lateness
// keeps its sign: completions 3 and 5 against due dates 4 and 9 give -1.
TEST(ScheduleMetrics, Examples) {
    const struct {
        const char* what;
        // Holds job indexes from 0, while the expected "sequence" counts jobs from 1: order 2, 0,
        // 3, 1 is reported as 3, 1, 4, 2.
        RuntimeValue order;
        RuntimeValue p;
        RuntimeValue d;
        RuntimeValue want;
    } rows[] = {
        {"one job, no due dates: five measures only", L({I(0)}), L({F(5.0)}), N(),
         D({{S("sequence"), L({I(1)})},
            {S("mean_flow_time"), F(5.0)},
            {S("makespan"), F(5.0)},
            {S("average_jobs_in_system"), F(1.0)},
            {S("utilization"), F(1.0)}})},
        {"completion times 2, 6, 11, 18; lateness -3, -4, -1, 3", L({I(2), I(0), I(3), I(1)}),
         L({F(4.0), F(7.0), F(2.0), F(5.0)}), L({F(10.0), F(15.0), F(5.0), F(12.0)}),
         D({{S("sequence"), L({I(3), I(1), I(4), I(2)})},
            {S("mean_flow_time"), F(9.25)},
            {S("makespan"), F(18.0)},
            {S("average_jobs_in_system"), F(2.05555555556)},
            {S("utilization"), F(0.486486486486)},
            {S("total_tardiness"), F(3.0)},
            {S("mean_tardiness"), F(0.75)},
            {S("max_tardiness"), F(3.0)},
            {S("max_lateness"), F(3.0)},
            {S("tardy_jobs"), I(1)}})},
        {"every job early, one exactly on time: no tardy job", L({I(0), I(1)}), L({F(2.0), F(3.0)}),
         L({F(4.0), F(5.0)}),
         D({{S("sequence"), L({I(1), I(2)})},
            {S("mean_flow_time"), F(3.5)},
            {S("makespan"), F(5.0)},
            {S("average_jobs_in_system"), F(1.4)},
            {S("utilization"), F(0.714285714286)},
            {S("total_tardiness"), F(0.0)},
            {S("mean_tardiness"), F(0.0)},
            {S("max_tardiness"), F(0.0)},
            {S("max_lateness"), F(0.0)},
            {S("tardy_jobs"), I(0)}})},
        {"every job early: max_lateness negative", L({I(1), I(0)}), L({F(2.0), F(3.0)}),
         L({F(9.0), F(4.0)}),
         D({{S("sequence"), L({I(2), I(1)})},
            {S("mean_flow_time"), F(4.0)},
            {S("makespan"), F(5.0)},
            {S("average_jobs_in_system"), F(1.6)},
            {S("utilization"), F(0.625)},
            {S("total_tardiness"), F(0.0)},
            {S("mean_tardiness"), F(0.0)},
            {S("max_tardiness"), F(0.0)},
            {S("max_lateness"), F(-1.0)},
            {S("tardy_jobs"), I(0)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(finished_metrics(row.order, row.p, row.d), ok(row.want)));
    }
}

// Reads the measures before finish_result. Job 2 ends at 3 and job 1 at 5, both past their due
// date of 1, so the tardy count is 2.
TEST(ScheduleMetrics, JobNumbersAndTheTardyCountAreInts) {
    const Val measures =
        schedule_metrics(L({I(1), I(0)}), L({F(2.0), F(3.0)}), L({F(1.0), F(1.0)}));
    ASSERT_TRUE(measures);
    const auto& entries = ko::py::dict_box(measures.value()).entries;
    // With due dates there are ten entries, and the size must hold before the fixed positions 0
    // and 9 are read. Those positions are the sequence and the tardy count, so adding or moving a
    // measure means updating them.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_TRUE(same_value(entries[0].value, L({I(2), I(1)})));
    EXPECT_TRUE(same_value(entries[9].value, I(2)));
}

}  // namespace
}  // namespace ie::procedures
