// Priority sequencing: the measures of each rule to the last digit, the tie
// rules, the body's own refusal of a rule text, and the per-thread rule list.
#include "procedures/scheduling/priority_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "py/dict_value.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// The ten measures, in their order.
RuntimeValue measures(RuntimeValue sequence, double mean_flow, double makespan,
                      double jobs_in_system, double utilization, double total_tardiness,
                      double mean_tardiness, double max_tardiness, double max_lateness,
                      std::int64_t tardy) {
    // Eight doubles stand side by side in the parameters, so two swapped arguments still compile
    // and only show as a failing row. The sequence has to stay the first entry: tests below read
    // it as entries[0].
    return D({{S("sequence"), std::move(sequence)},
              {S("mean_flow_time"), F(mean_flow)},
              {S("makespan"), F(makespan)},
              {S("average_jobs_in_system"), F(jobs_in_system)},
              {S("utilization"), F(utilization)},
              {S("total_tardiness"), F(total_tardiness)},
              {S("mean_tardiness"), F(mean_tardiness)},
              {S("max_tardiness"), F(max_tardiness)},
              {S("max_lateness"), F(max_lateness)},
              {S("tardy_jobs"), I(tardy)}});
}

// The times add up to 28, which is therefore the makespan under whatever rule orders them.
RuntimeValue five_jobs() {
    return L({F(6.0), F(2.0), F(8.0), F(3.0), F(9.0)});
}
// With the times above, the ratios of due date to processing time are 1.33, 3, 2.25, 5 and 2.56,
// which gives the cr order 1, 3, 5, 2, 4.
RuntimeValue five_due_dates() {
    return L({F(8.0), F(6.0), F(18.0), F(15.0), F(23.0)});
}

// Passing N() for the due dates leaves the tardiness and lateness entries out of the answer. The
// jobs end at 2, 5, 11, 19 and 28, a sum of 65: mean flow time 65 / 5 = 13, jobs in system 65 /
// 28, utilization 28 / 65.
TEST(SptSequence, WithoutDueDatesFiveMeasures) {
    EXPECT_TRUE(matches(ie_spt_sequence(five_jobs(), N()),
                        ok(D({{S("sequence"), L({I(2), I(4), I(1), I(3), I(5)})},
                              {S("mean_flow_time"), F(13.0)},
                              {S("makespan"), F(28.0)},
                              {S("average_jobs_in_system"), F(2.32142857143)},
                              {S("utilization"), F(0.430769230769)}}))));
    // Equal times keep the lower job number first.
    const ko::py::RuntimeResult ties = ie_spt_sequence(L({F(2.0), F(1.0), F(2.0), F(1.0)}), N());
    // A refused answer holds no dict to open, so the test has to stop here before the result is
    // dereferenced.
    ASSERT_TRUE(ties);
    EXPECT_TRUE(same_value(ko::py::dict_box(*ties).entries[0].value, L({I(2), I(4), I(1), I(3)})));
}

// Completion times whose sum is past the largest double while the makespan is
// not: the flow time, jobs in system and utilization are ratios of that sum.
TEST(SptSequence, ASumOfCompletionTimesPastTheLargestDouble) {
    // The shorter job ends at 8e307 and the other at 1.7e308. Their sum, 2.5e308, would be
    // infinite as a double, though half of it, 1.25e308, is not.
    EXPECT_TRUE(matches(ie_spt_sequence(L({F(9e307), F(8e307)}), N()),
                        ok(D({{S("sequence"), L({I(2), I(1)})},
                              {S("mean_flow_time"), F(1.25e308)},
                              {S("makespan"), F(1.7e308)},
                              {S("average_jobs_in_system"), F(1.47058823529)},
                              {S("utilization"), F(0.68)}}))));
}

// Both four-job rows share one expected value because SPT and EDD give the same order, 3, 1, 4, 2.
// The jobs end at 2, 6, 11 and 18, a sum of 37, and only job 2 is tardy, by 18 - 15 = 3.
TEST(SequencingRules, TenMeasures) {
    const RuntimeValue four_jobs = L({F(4.0), F(7.0), F(2.0), F(5.0)});
    const RuntimeValue four_due = L({F(10.0), F(15.0), F(5.0), F(12.0)});
    const RuntimeValue four_jobs_measures =
        measures(L({I(3), I(1), I(4), I(2)}), 9.25, 18.0, 2.05555555556, 0.486486486486, 3.0, 0.75,
                 3.0, 3.0, 1);
    // The answers are computed while the table is being built, before the loop sets its trace; the
    // trace names the row only for the comparison.
    const struct {
        const char* what;
        ko::py::RuntimeResult got;
        RuntimeValue want;
    } rows[] = {
        {"spt with due dates", ie_spt_sequence(four_jobs, four_due), four_jobs_measures},
        {"edd", ie_edd_sequence(four_jobs, four_due), four_jobs_measures},
        {"edd, five jobs",
         ie_edd_sequence(L({F(3.0), F(6.0), F(2.0), F(8.0), F(4.0)}),
                         L({F(8.0), F(20.0), F(5.0), F(18.0), F(12.0)})),
         measures(L({I(3), I(1), I(5), I(4), I(2)}), 11.2, 23.0, 2.4347826087, 0.410714285714, 3.0,
                  0.6, 3.0, 3.0, 1)},
        {"fcfs", ie_dispatching_rule(five_jobs(), five_due_dates(), S("fcfs")),
         measures(L({I(1), I(2), I(3), I(4), I(5)}), 15.4, 28.0, 2.75, 0.363636363636, 11.0, 2.2,
                  5.0, 5.0, 3)},
        {"spt", ie_dispatching_rule(five_jobs(), five_due_dates(), S("spt")),
         measures(L({I(2), I(4), I(1), I(3), I(5)}), 13.0, 28.0, 2.32142857143, 0.430769230769, 9.0,
                  1.8, 5.0, 5.0, 3)},
        {"lpt", ie_dispatching_rule(five_jobs(), five_due_dates(), S("lpt")),
         measures(L({I(5), I(3), I(1), I(4), I(2)}), 20.6, 28.0, 3.67857142857, 0.271844660194,
                  48.0, 9.6, 22.0, 22.0, 3)},
        {"edd by name", ie_dispatching_rule(five_jobs(), five_due_dates(), S("edd")),
         measures(L({I(2), I(1), I(4), I(3), I(5)}), 13.6, 28.0, 2.42857142857, 0.411764705882, 6.0,
                  1.2, 5.0, 5.0, 2)},
        {"cr: job 5 ends exactly at its due date 23, not tardy",
         ie_dispatching_rule(five_jobs(), five_due_dates(), S("cr")),
         measures(L({I(1), I(3), I(5), I(2), I(4)}), 19.2, 28.0, 3.42857142857, 0.291666666667,
                  32.0, 6.4, 19.0, 19.0, 2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, ok(row.want)));
    }
}

// SPT on the first row's times gives 2, 1, 3, whose reverse is 3, 1, 2, while lpt must give 1, 3,
// 2: the longest go first, but ties still run upwards. In the third row, comparing rounded
// quotients would see a tie and answer 1, 2, so the ratios have to be compared exactly.
TEST(DispatchingRule, TiesKeepTheLowerJobNumber) {
    const struct {
        const char* what;
        RuntimeValue p;
        RuntimeValue d;
        const char* rule;
        RuntimeValue sequence;
    } rows[] = {
        {"lpt is not spt reversed", L({F(2.0), F(1.0), F(2.0)}), L({F(1.0), F(1.0), F(1.0)}), "lpt",
         L({I(1), I(3), I(2)})},
        {"cr: due date 0 first, equal ratios 2.0 in job order", L({F(2.0), F(4.0), F(1.0)}),
         L({F(0.0), F(8.0), F(2.0)}), "cr", L({I(1), I(2), I(3)})},
        // 457047636532043 / 767254256254978 lies above 457047636532040 /
        // 767254256254973 by far less than half a unit in the last place of
        // either: the doubles of the two ratios are one.
        {"cr: ratios apart as typed that round to one double keep their order",
         L({F(767254256254978.0), F(767254256254973.0)}),
         L({F(457047636532043.0), F(457047636532040.0)}), "cr", L({I(2), I(1)})},
        {"edd: equal due dates in job order", L({F(3.0), F(1.0), F(2.0)}),
         L({F(5.0), F(2.0), F(5.0)}), "edd", L({I(2), I(1), I(3)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ko::py::RuntimeResult got = ie_dispatching_rule(row.p, row.d, S(row.rule));
        ASSERT_TRUE(got);
        // Only the sequence is compared, since these rows are about order and not about the
        // measures.
        EXPECT_TRUE(same_value(ko::py::dict_box(*got).entries[0].value, row.sequence));
    }
}

// The rule text is matched exactly, with no trimming or change of case, and a value that is not a
// text gets the same message. The row with both a zero time and an unknown rule fixes the order of
// the checks: the job data is reported first.
TEST(DispatchingRule, RefusesAnyOtherTextAfterTheJobChecks) {
    const struct {
        const char* what;
        RuntimeValue p;
        RuntimeValue d;
        RuntimeValue rule;
        const char* message;
    } rows[] = {
        {"upper case", five_jobs(), five_due_dates(), S("CR"),
         "rule is one of fcfs, spt, lpt, edd, cr"},
        {"a leading blank", five_jobs(), five_due_dates(), S(" cr"),
         "rule is one of fcfs, spt, lpt, edd, cr"},
        {"an unknown rule", five_jobs(), five_due_dates(), S("random"),
         "rule is one of fcfs, spt, lpt, edd, cr"},
        {"not a text", five_jobs(), five_due_dates(), I(1),
         "rule is one of fcfs, spt, lpt, edd, cr"},
        {"bad job data first", L({F(6.0), F(0.0)}), L({F(1.0), F(1.0)}), S("random"),
         "every value of processing_times must be positive"},
        {"spt with unequal lists", L({F(6.0), F(2.0), F(8.0)}), L({F(1.0), F(1.0)}), S("spt"),
         "processing_times and due_dates must have the same number of values"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_dispatching_rule(row.p, row.d, row.rule),
                            err(ExceptionKind::Value, row.message)));
    }
    // The direct SPT entry must refuse unequal lists with the same words as the dispatching rule
    // does.
    EXPECT_TRUE(matches(ie_spt_sequence(L({F(6.0), F(2.0), F(8.0)}), L({F(1.0), F(1.0)})),
                        err(ExceptionKind::Value,
                            "processing_times and due_dates must have the same number of values")));
}

// This is also the order in which the refusal message above lists the names, so a new rule changes
// both.
TEST(DispatchingRule, RuleNamesInTheirOrder) {
    EXPECT_TRUE(
        matches(build_dispatch_rules(), ok(L({S("fcfs"), S("spt"), S("lpt"), S("edd"), S("cr")}))));
}

// Computes with the rule list while the thread's constants are torn down.
struct ComputesAtThreadEnd {
    // Points into the frame of the test that starts the thread, so that frame must outlive the
    // thread.
    std::optional<ko::py::RuntimeResult>* answer;
    ~ComputesAtThreadEnd() {
        *answer = ie_dispatching_rule(L({F(2.0), F(1.0)}), L({F(3.0), F(3.0)}), S("spt"));
    }
};

// Thread-local objects are destroyed in reverse order of construction, so a destructor registered
// before the rule list runs once the list is gone. The call made there must still give a full
// answer.
TEST(DispatchingRule, ComputesAfterTheThreadsRuleListIsGone) {
    std::optional<ko::py::RuntimeResult> at_end;
    std::thread worker([&] {
        // Made before the rule list, so destroyed after it.
        static thread_local ComputesAtThreadEnd late{&at_end};
        // This call has to come after the declaration of late: it makes the thread's rule list
        // second, and so has it destroyed first. Swapped, the destructor would find the list still
        // alive and the test would prove nothing.
        ASSERT_TRUE(ie_dispatching_rule(five_jobs(), five_due_dates(), S("fcfs")));
    });
    // The answer is written during thread exit, so it may be read only after the join, which also
    // keeps at_end alive until then.
    worker.join();
    // First that the destructor ran at all, then that its answer was not a refusal; only then is
    // the double dereference below allowed.
    ASSERT_TRUE(at_end.has_value());
    ASSERT_TRUE(*at_end);
    EXPECT_TRUE(same_value(ko::py::dict_box(**at_end).entries[0].value, L({I(2), I(1)})));
}

}  // namespace
}  // namespace ie::procedures
