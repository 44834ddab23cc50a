// Where a sum of typed values meets another typed value (a completion time
// against a due date, a station's load against the cycle time, one site's
// total against another's), the answer is that of the values as typed: a
// problem typed in k-decimal values answers as its whole-number twin scaled by
// 10^k, with the same sequence, counts, stations, assignment and best site,
// and its latenesses, tardiness, idle time, station times and totals those of
// the twin scaled back; an exact zero prints 0.0 and none of them is negative
// noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "procedures/typed_decimal.h"
#include "support/exact_answers.h"
#include "sym/fraction_text.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;

// ---------------------------------------------------------------- the mechanism

TEST(TypedDecimal, IsTheValueOfTheShortestText) {
    // The list covers the edges of the double range: the smallest subnormal 5e-324, the largest
    // finite value, a negative and zero. 0.30000000000000004 is there because it is the double
    // next to 0.3, and the two must stay different decimals.
    for (const double x : {0.1, 0.3, 1e-300, 5e-324, 1.7976931348623157e308, 123.456, -2.5, 0.0,
                           0.30000000000000004, 1e22, 7e-5})
        EXPECT_EQ(procedures::TypedDecimal::of(x).exact(), *ko::sym::fraction_from_text(x))
            << x;
}

TEST(TypedDecimal, SumsCompareAsTyped) {
    using procedures::TypedDecimal;
    // As doubles, 0.1 + 0.2 gives 0.30000000000000004 and would not equal 0.3; as decimals the sum
    // is exactly 0.3.
    const TypedDecimal sum = TypedDecimal::of(0.1) + TypedDecimal::of(0.2);
    EXPECT_EQ(sum, TypedDecimal::of(0.3));
    // The left side is 1.0000000000001 and the right side 1.0 + 2e-13 = 1.0000000000002, so the
    // order hangs on the 13th decimal.
    EXPECT_LT(TypedDecimal::of(0.5) + TypedDecimal::of(0.5000000000001), TypedDecimal::of(1.0) +
                                                                            TypedDecimal::of(1e-13) *
                                                                                TypedDecimal::of(2));
    EXPECT_EQ((sum - TypedDecimal::of(0.3)).rounded(), 0.0);
    // -0.0 == 0.0 holds for doubles, so the equality above cannot tell the sign of a zero; only
    // the sign bit can.
    EXPECT_FALSE(std::signbit((sum - TypedDecimal::of(0.3)).rounded()));
    // Values whose exponents lie far apart stay exact.
    EXPECT_EQ((TypedDecimal::of(1e300) + TypedDecimal::of(5e-324) - TypedDecimal::of(1e300)).rounded(),
              5e-324);
}

// ----------------------------------------------------------- the reproductions

struct Reproduction {
    // Shown as the trace of a failure, to tell which case of the table broke.
    const char* what;
    // The name of the procedure, as handed to compute.
    const char* key;
    std::vector<GivenInput> inputs;
    // Scalar outputs by name, compared for exact equality, with no tolerance. They are the printed
    // values, so a result of 0.9999999999999 is expected as 1.0.
    std::vector<std::pair<const char*, double>> numbers;
    // List outputs by name, compared element by element in order. Job, task and site numbers in
    // them count from 1.
    std::vector<std::pair<const char*, std::vector<double>>> lists;
};

// Inside Reproduction the word `numbers` is a field; here it is the support function that turns a
// vector into an input value.
GivenInput list_input(const char* name, const std::vector<double>& xs) {
    return {name, numbers(xs)};
}
GivenInput real_input(const char* name, double x) {
    return {name, GivenValue::real(x)};
}

// Each case sits where a sum of doubles and the typed sum lead to different answers or could do
// so, and its expected values are worked out by hand from the decimals. A new case should keep to
// that: an input whose sums agree in both readings would pass without testing anything.
TEST(TypedDecimals, ReproductionsAnswerAsTyped) {
    // Three cases traced. In the seven-job Moore-Hodgson case, due date order gives the running
    // ends 0.7, 1.0, 1.3, 1.6, 1.7, 2.0 and 4.3, each exactly a due date, so none is late. Tasks
    // of 0.5 and 0.5000000000001 exceed a cycle of 1.0, so two stations open and the idle time
    // 0.9999999999999 prints as 1.0. In the three-machine case the first pseudo times end in
    // .000002 and .000001, less than one step between doubles near 8.6e9, yet job 2 must come
    // first.
    const std::vector<Reproduction> cases = {
        {"a job that ends on its due date is on time (EDD)",
         "ie_edd_sequence",
         {list_input("processing_times", {0.1, 0.2}), list_input("due_dates", {0.1, 0.3})},
         {{"max_lateness", 0.0}, {"total_tardiness", 0.0}, {"max_tardiness", 0.0},
          {"mean_tardiness", 0.0}, {"tardy_jobs", 0}},
         {}},
        {"spt: only job 1 is tardy as typed",
         "ie_dispatching_rule",
         {list_input("processing_times", {1.1, 0.2, 0.2}), list_input("due_dates", {1.5, 0.4, 0.2}),
          {"rule", GivenValue::text("spt")}},
         {{"tardy_jobs", 1}, {"total_tardiness", 0.2}, {"max_lateness", 0.2}},
         {{"sequence", {2, 3, 1}}}},
        {"Moore-Hodgson's running total is the typed one",
         "ie_moore_hodgson",
         {list_input("processing_times", {0.3, 2.3, 0.1, 0.3, 0.3, 0.7, 0.3}),
          list_input("due_dates", {1.0, 4.3, 1.7, 1.6, 1.3, 0.7, 2.0})},
         {{"number_late", 0}},
         {}},
        {"Moore-Hodgson: job 2 ends at 0.3, its due date",
         "ie_moore_hodgson",
         {list_input("processing_times", {0.1, 0.2, 0.3}), list_input("due_dates", {0.1, 0.3, 0.6})},
         {{"number_late", 0}},
         {{"late_jobs", {}}, {"on_time_jobs", {1, 2, 3}}, {"sequence", {1, 2, 3}}}},
        {"full stations have no idle time (ranked positional weight)",
         "ie_ranked_positional_weight",
         {list_input("task_times", {0.7, 0.1, 0.1, 0.3, 0.1, 0.4, 0.4}),
          {"precedence", matrix({{1, 4}, {1, 6}, {2, 6}, {3, 4}, {3, 5}, {5, 6}, {6, 7}})},
          real_input("cycle_time", 0.7)},
         {{"stations", 3}, {"idle_time", 0.0}, {"efficiency", 1.0}},
         {{"station_times", {0.7, 0.7, 0.7}}}},
        {"full stations have no idle time (largest candidate)",
         "ie_largest_candidate_rule",
         {list_input("task_times", {0.1, 0.2, 0.3, 0.3}), {"precedence", matrix({{1, 2}})},
          real_input("cycle_time", 0.3)},
         {{"idle_time", 0.0}},
         {}},
        {"a station the typed tasks overfill opens the next",
         "ie_largest_candidate_rule",
         {list_input("task_times", {0.5, 0.5000000000001}), {"precedence", matrix({{1, 2}})},
          real_input("cycle_time", 1.0)},
         // The typed work is a ten-trillionth of a cycle past 1: 2 at least.
         {{"stations", 2}, {"minimum_stations", 2}, {"idle_time", 1.0}},
         {{"assignment", {1, 2}}, {"station_times", {0.5, 0.5}}}},
        {"the cheaper printed total is best",
         "ie_location_cost_volume",
         {list_input("fixed_costs", {3e-13, 9000, 2000, 1e-13}),
          list_input("variable_costs", {0, 90, 70, 0}), real_input("volume", 100)},
         {{"best_site", 4}, {"best_cost", 1e-13}},
         {{"total_costs", {3e-13, 18000, 9000, 1e-13}}}},
        {"a total dearer by 1e-16 is not a tie",
         "ie_location_cost_volume",
         {list_input("fixed_costs", {1.0000001e-9, 1e-9}), list_input("variable_costs", {0, 0}),
          real_input("volume", 1)},
         {{"best_site", 2}, {"best_cost", 1e-9}},
         {}},
        {"typed totals 0.3 and 0.3 tie: the lower site",
         "ie_location_cost_volume",
         {list_input("fixed_costs", {0.1, 0.3}), list_input("variable_costs", {0.2, 0}),
          real_input("volume", 1)},
         {{"best_site", 1}, {"best_cost", 0.3}},
         {{"total_costs", {0.3, 0.3}}}},
        {"typed scores 0.3 and 0.3 tie: the lower site",
         "ie_factor_rating",
         {list_input("weights", {0.1, 0.2}), {"scores", matrix({{1, 1}, {3, 0}})}},
         {{"best_site", 1}, {"best_score", 0.3}},
         {{"weighted_scores", {0.3, 0.3}}}},
        {"weights apart in the 13th digit: the heavier task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {7233473.47957, 7233473.479575, 1, 1}),
          {"precedence", matrix({{3, 4}})},
          real_input("cycle_time", 7233475.479575)},
         {{"stations", 2}},
         {{"assignment", {2, 1, 1, 1}},
          {"positional_weights", {7233473.47957, 7233473.47957, 2, 1}}}},
        {"weights equal as typed, one a sum: the lower task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {7495621.119975, 7495620.549309, 0.570666}),
          {"precedence", matrix({{2, 3}})},
          real_input("cycle_time", 7495621.690641)},
         {{"stations", 2}},
         {{"assignment", {1, 2, 2}},
          {"positional_weights", {7495621.11997, 7495621.11997, 0.570666}}}},
        {"weights 0.3 and 0.1 + 0.2 tie: the lower task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {0.3, 0.1, 0.2}), {"precedence", matrix({{2, 3}})},
          real_input("cycle_time", 0.3)},
         {{"stations", 2}, {"idle_time", 0.0}},
         {{"assignment", {1, 2, 2}}, {"positional_weights", {0.3, 0.3, 0.2}}}},
        {"machine 2 of a flow shop never waits when 0.1 + 0.2 meets 0.3",
         "ie_flow_shop_makespan",
         {{"times", matrix({{0, 0.3}, {0.1, 0}, {0.2, 5}})}},
         {{"idle_time_last_machine", 0.0}, {"makespan", 5.3}},
         {{"completion_times", {0.3, 0.3, 5.3}}}},
        {"Johnson's machine 2 never waits when 0.1 + 0.2 meets 0.3",
         "ie_johnson_two_machine",
         {list_input("machine1_times", {0, 0, 0.4}), list_input("machine2_times", {0.1, 0.3, 0})},
         {{"idle_time_machine2", 0.0}},
         {{"sequence", {1, 2, 3}}}},
        {"pseudo times apart by 1e-6 that round to one double: the shorter first",
         "ie_johnson_three_machine",
         {list_input("machine1_times", {4300000000.000002, 4300000000.000001}),
          list_input("machine2_times", {4300000000.0, 4300000000.0}),
          list_input("machine3_times", {4300000000.000003, 4300000000.000003})},
         {},
         {{"sequence", {2, 1}}}},
    };
    for (const Reproduction& c : cases) {
        // The trace lasts for one pass of the loop, so a failure below names its own case only.
        SCOPED_TRACE(c.what);
        const Answer answer = compute(c.key, c.inputs);
        // A failed ASSERT returns from the whole test, so the cases after an unsolved one do not
        // run. The EXPECT checks below go on instead, and one run reports every output of a case
        // that differs.
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        for (const auto& [name, value] : c.numbers) {
            EXPECT_EQ(answer.number(name), value) << name;
            // Equality accepts -0.0 for 0.0, so a zero also has its sign checked; a negative zero
            // would print with a minus.
            if (value == 0.0) EXPECT_FALSE(std::signbit(answer.number(name))) << name;
        }
        for (const auto& [name, values] : c.lists)
            EXPECT_EQ(answer.list(name), values) << name;
    }
}

// ------------------------------------------------------- the twin property

// A problem in whole numbers; its typed twin divides every scaled input by
// 10^k, read as the text "<n>e-<k>" reads.
double typed(std::int64_t whole, int k) {
    // The text keeps the whole number's digits and moves only the exponent: 123 with k = 2 becomes
    // "123e-2", which reads as the same double as 1.23. The typed twin thus gets the double a
    // user's own decimal would give.
    return std::strtod((std::to_string(whole) + "e-" + std::to_string(k)).c_str(), nullptr);
}
std::vector<double> typed(const std::vector<std::int64_t>& wholes, int k) {
    std::vector<double> xs;
    for (const std::int64_t w : wholes)
        xs.push_back(typed(w, k));
    return xs;
}
// The conversion is exact only below 2^53, about 9.007e15. The largest values drawn in these tests
// are near 4.3e15; larger ones would round here and the whole-number twin would no longer be a
// reliable reference.
std::vector<double> as_doubles(const std::vector<std::int64_t>& wholes) {
    return {wholes.begin(), wholes.end()};
}

// A printed output of the twin scaled back by 10^k: its decimal digits with
// the exponent moved, so 12 printed digits stay the same 12.
double scaled_back(double printed, int k) {
    // Zero has no leading digit to shift and an infinity or NaN has no decimal digits, so these
    // come back as they are.
    if (printed == 0.0 || !std::isfinite(printed)) return printed;
    const ko::num::ShortestDigits d = ko::num::shortest_digits(printed);
    // The digits are read below as one whole number, while d.exponent belongs to the first digit;
    // taking off digit_count - 1 moves it to the last digit, and k then does the scaling. For 125
    // and k = 2 the digits are "125" and the exponent 2, so 2 - 3 + 1 - 2 = -2 and "125e-2" gives
    // 1.25.
    const long exponent = d.exponent - static_cast<long>(d.digit_count) + 1 - k;
    // The sign is added by hand because it is kept apart from the digits.
    return std::strtod(((d.negative ? "-" : "") + std::string(d.digits()) + "e" +
                        std::to_string(exponent))
                           .c_str(),
                       nullptr);
}

// Both answers to one problem, with the k that links them: a value in `typed` should be the one in
// `whole` divided by 10^k, unless the output does not depend on the scale.
struct Twins {
    Answer typed;
    Answer whole;
    int k;
};

// Outputs equal in both (sequences, counts, stations, the best site).
void expect_same(const Twins& t, const std::vector<const char*>& names) {
    for (const char* name : names) {
        // This ASSERT leaves only the helper, not the test that called it: the remaining names are
        // skipped and the caller carries on.
        ASSERT_NE(t.whole.output(name), nullptr) << name;
        // The whole-number answer decides whether the output is read as a list or as a single
        // number, and the typed answer is read the same way.
        if (t.whole.output(name)->as_array())
            EXPECT_EQ(t.typed.list(name), t.whole.list(name)) << name;
        else
            EXPECT_EQ(t.typed.number(name), t.whole.number(name)) << name;
    }
}

// Outputs that are sums or differences of typed values: the twin's scaled
// back, an exact zero as 0.0; `not_negative` ones never below 0.
void expect_scaled(const Twins& t, const std::vector<const char*>& names, bool not_negative) {
    for (const char* name : names) {
        // These locals hide the typed() functions for the rest of the loop body.
        std::vector<double> typed = t.typed.list(name);
        std::vector<double> whole = t.whole.list(name);
        // A scalar output is wrapped as a list of one, so the checks below serve both shapes.
        if (!t.whole.output(name)->as_array()) {
            typed = {t.typed.number(name)};
            whole = {t.whole.number(name)};
        }
        // The sizes must agree before the loop, which indexes both vectors by the length of the
        // first.
        ASSERT_EQ(typed.size(), whole.size()) << name;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            // Exact equality is meant. Both sides are printed values with the same digits at a
            // different exponent, so a difference in the last printed digit is a real one.
            EXPECT_EQ(typed[i], scaled_back(whole[i], t.k))
                << name << "[" << i << "]: printed " << typed[i] << ", the twin's "
                << whole[i];
            // The comparison above would let -0.0 pass for 0.0.
            if (whole[i] == 0.0) EXPECT_FALSE(std::signbit(typed[i])) << name;
            if (not_negative) EXPECT_GE(typed[i], 0.0) << name;
        }
    }
}

// Calls `inputs` twice, first for the typed twin and then for the whole one. The callback must
// therefore give the same problem both times: anything random has to be drawn before the call,
// never inside it, or the twins would be unrelated problems.
Twins solve_twins(const char* key, int k,
                  const std::function<std::vector<GivenInput>(bool typed)>& inputs) {
    Twins t{compute(key, inputs(true)), compute(key, inputs(false)), k};
    // EXPECT is used because ASSERT needs a function returning void. An unsolved twin is reported
    // here and the callers still go on to compare the outputs.
    EXPECT_TRUE(t.typed.solved()) << t.typed.result.message;
    EXPECT_TRUE(t.whole.solved()) << t.whole.result.message;
    return t;
}

// Due dates at running sums of the times in a random order, some moved by one
// unit, so that many jobs end exactly on their due dates.
struct Jobs {
    // Processing times and due dates by job, in units of 10^-k: with k = 2, a p of 125 is a typed
    // time of 1.25.
    std::vector<std::int64_t> p, d;
};
Jobs random_jobs(std::mt19937_64& rng, int k) {
    // One whole unit of the typed problem, so the times below run from a single last decimal up to
    // 9.
    const auto scale = static_cast<std::int64_t>(std::pow(10, k));
    const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 9)(rng);
    Jobs jobs;
    for (std::size_t i = 0; i < n; ++i)
        jobs.p.push_back(std::uniform_int_distribution<std::int64_t>(1, 9 * scale)(rng));
    // Only this copy is shuffled; jobs.p keeps the order in which the jobs are numbered.
    std::vector<std::int64_t> order = jobs.p;
    std::shuffle(order.begin(), order.end(), rng);
    std::int64_t running = 0;
    std::vector<std::int64_t> sums;
    for (const std::int64_t x : order)
        sums.push_back(running += x);
    for (std::size_t i = 0; i < n; ++i) {
        // Sums are picked with repeats, so several jobs can share a due date and ties in due date
        // order come up as well.
        std::int64_t due = sums[std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)];
        // The comparison counts as 0 or 1, so a shift of -1, 0 or 1 applies in about a third of
        // the draws. For a sum of 300 with k = 2, the due date is then 2.99, 3.00 or 3.01: just
        // late, just on time or just early.
        due += std::uniform_int_distribution<int>(-1, 1)(rng) * (rng() % 3 == 0);
        jobs.d.push_back(std::max<std::int64_t>(0, due));
    }
    return jobs;
}

TEST(TypedDecimals, SequencingAnswersAsTheWholeNumberTwin) {
    // The fixed seed makes the engine give the same numbers on every run, so a failing trial can
    // be repeated. The distributions are left to the standard library, so another one may draw
    // other problems from the same seed.
    std::mt19937_64 rng(20261214);
    const std::vector<const char*> measures = {"total_tardiness", "mean_tardiness",
                                               "max_tardiness", "max_lateness"};
    for (int trial = 0; trial < 150; ++trial) {
        // The trials go through 1, 2 and 3 decimals in turn.
        const int k = 1 + trial % 3;
        const Jobs jobs = random_jobs(rng, k);
        // Prints the scaled problem with its k, enough to rebuild both twins by hand from a
        // failure message.
        SCOPED_TRACE("k " + std::to_string(k) + ", p " + text_of(as_doubles(jobs.p)) + ", d " +
                     text_of(as_doubles(jobs.d)));
        // Shared by all the sequencing procedures below; it reads only the jobs drawn above, so
        // both twins see the same ones.
        const auto job_inputs = [&](bool is_typed) {
            return std::vector<GivenInput>{
                {"processing_times", numbers(is_typed ? typed(jobs.p, k) : as_doubles(jobs.p))},
                {"due_dates", numbers(is_typed ? typed(jobs.d, k) : as_doubles(jobs.d))}};
        };
        for (const char* key : {"ie_spt_sequence", "ie_edd_sequence"}) {
            SCOPED_TRACE(key);
            const Twins t = solve_twins(key, k, job_inputs);
            // Job numbers and counts have no time unit, so they must be equal without scaling.
            expect_same(t, {"sequence", "tardy_jobs"});
            expect_scaled(t, {"total_tardiness", "mean_tardiness", "max_tardiness"}, true);
            // Lateness falls below 0 when every job ends before its due date, so here the sign is
            // left free.
            expect_scaled(t, {"max_lateness"}, false);
        }
        for (const char* rule : {"fcfs", "spt", "lpt", "edd", "cr"}) {
            SCOPED_TRACE(rule);
            const Twins t = solve_twins("ie_dispatching_rule", k, [&](bool is_typed) {
                // The dispatching procedure takes the same two lists plus the rule, which is the
                // same text for both twins.
                std::vector<GivenInput> inputs = job_inputs(is_typed);
                inputs.push_back({"rule", GivenValue::text(rule)});
                return inputs;
            });
            expect_same(t, {"sequence", "tardy_jobs"});
            expect_scaled(t, {"total_tardiness", "mean_tardiness", "max_tardiness"}, true);
            expect_scaled(t, {"max_lateness"}, false);
        }
        const Twins t = solve_twins("ie_moore_hodgson", k, job_inputs);
        // Each output here is a count or a list of job numbers, so nothing needs scaling back.
        expect_same(t, {"number_late", "late_jobs", "on_time_jobs", "sequence"});
    }
}

// A line of 2 to 9 tasks, each precedence row from a lower to a higher task,
// with a cycle time at the largest task plus a running sum of others, so that
// stations are often filled exactly.
struct Line {
    // Task times in units of 10^-k, as is the cycle time C.
    std::vector<std::int64_t> t;
    // Rows {a, b} of task numbers counted from 1. They are labels, not amounts, and go unscaled to
    // both twins.
    std::vector<std::vector<double>> precedence;
    std::int64_t C = 0;
};
Line random_line(std::mt19937_64& rng, int k) {
    const auto scale = static_cast<std::int64_t>(std::pow(10, k));
    const std::size_t n = std::uniform_int_distribution<std::size_t>(2, 9)(rng);
    Line line;
    for (std::size_t i = 0; i < n; ++i)
        line.t.push_back(std::uniform_int_distribution<std::int64_t>(1, 9 * scale)(rng));
    // Rows run only from a lower to a higher number, so the precedence can never contain a cycle.
    for (std::size_t a = 1; a <= n; ++a)
        for (std::size_t b = a + 1; b <= n; ++b)
            if (rng() % 4 == 0)
                line.precedence.push_back({static_cast<double>(a), static_cast<double>(b)});
    // Keeps the matrix from being empty; tasks 1 and 2 exist because n is at least 2.
    if (line.precedence.empty()) line.precedence.push_back({1, 2});
    // Starting from the largest task guarantees that each task fits into a station on its own,
    // whatever is added next.
    line.C = *std::max_element(line.t.begin(), line.t.end());
    for (const std::int64_t x : line.t)
        if (rng() % 3 == 0) line.C += x;
    return line;
}

TEST(TypedDecimals, LineBalancingAnswersAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7140);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = 1 + trial % 3;
        const Line line = random_line(rng, k);
        SCOPED_TRACE("k " + std::to_string(k) + ", t " + text_of(as_doubles(line.t)) + ", C " +
                     std::to_string(line.C));
        for (const char* key : {"ie_largest_candidate_rule", "ie_ranked_positional_weight"}) {
            SCOPED_TRACE(key);
            // Only the task times and the cycle time are scaled.
            const Twins t = solve_twins(key, k, [&](bool is_typed) {
                return std::vector<GivenInput>{
                    {"task_times", numbers(is_typed ? typed(line.t, k) : as_doubles(line.t))},
                    {"precedence", matrix(line.precedence)},
                    {"cycle_time", GivenValue::real(is_typed ? typed(line.C, k)
                                                             : static_cast<double>(line.C))}};
            });
            expect_same(t, {"stations", "assignment", "minimum_stations"});
            // Station times and idle time are sums and differences of typed times; a station
            // filled exactly must leave 0.0, not a tiny remainder of either sign.
            expect_scaled(t, {"station_times", "idle_time"}, true);
        }
        // The int64 start value also fixes the type in which the sum is kept.
        const std::int64_t work = std::accumulate(line.t.begin(), line.t.end(), std::int64_t{0});
        // Rounds work / C up, then adds a spare station half the time. With work 10 and C 4, (10 +
        // 3) / 4 = 3 stations, or 4. N * C is never less than the work, which is what lets the
        // idle time below be checked as not negative.
        const std::int64_t N = (work + line.C - 1) / line.C + static_cast<std::int64_t>(rng() % 2);
        const Twins t = solve_twins("ie_line_efficiency", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                {"task_times", numbers(is_typed ? typed(line.t, k) : as_doubles(line.t))},
                {"cycle_time",
                 GivenValue::real(is_typed ? typed(line.C, k) : static_cast<double>(line.C))},
                {"stations", GivenValue::integer(N)}};
        });
        // Efficiency and balance delay are ratios of times, so the factor 10^k cancels and the
        // twins must print the same numbers.
        expect_same(t, {"efficiency", "balance_delay", "minimum_stations"});
        expect_scaled(t, {"idle_time"}, true);
    }
}

TEST(TypedDecimals, SiteChoicesAnswerAsTheWholeNumberTwin) {
    std::mt19937_64 rng(2636);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = 1 + trial % 3;
        const auto scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::size_t m = std::uniform_int_distribution<std::size_t>(2, 6)(rng);
        // Totals drawn from a few values, fixed costs making them up: many
        // sites tie exactly as typed.
        const std::int64_t Q = std::uniform_int_distribution<std::int64_t>(0, 50)(rng);
        std::vector<std::int64_t> totals;
        for (int i = 0; i < 3; ++i)
            totals.push_back(std::uniform_int_distribution<std::int64_t>(0, 500 * scale)(rng));
        std::vector<std::int64_t> F, v;
        for (std::size_t i = 0; i < m; ++i) {
            // Only three totals are on offer, so with four sites or more at least two are bound to
            // tie.
            const std::int64_t total = totals[rng() % totals.size()];
            // The cap keeps v * Q within the total, so the fixed cost left over is never negative.
            // For a total of 1000 and Q = 30 it is 33; a v of 20 then leaves F = 400. With Q = 0
            // the variable cost plays no part, and a plain range avoids dividing by zero.
            const std::int64_t most = Q == 0 ? 9 * scale : total / Q;
            v.push_back(std::uniform_int_distribution<std::int64_t>(0, most)(rng));
            F.push_back(total - v.back() * Q);
        }
        SCOPED_TRACE("k " + std::to_string(k) + ", F " + text_of(as_doubles(F)) + ", v " +
                     text_of(as_doubles(v)) + ", Q " + std::to_string(Q));
        // The volume is a plain count and is the same in both twins; scaling the costs alone
        // scales each total by 10^k.
        const Twins costs = solve_twins("ie_location_cost_volume", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                {"fixed_costs", numbers(is_typed ? typed(F, k) : as_doubles(F))},
                {"variable_costs", numbers(is_typed ? typed(v, k) : as_doubles(v))},
                {"volume", GivenValue::integer(Q)}};
        });
        expect_same(costs, {"best_site"});
        expect_scaled(costs, {"total_costs", "best_cost"}, true);

        const std::size_t factors = std::uniform_int_distribution<std::size_t>(1, 4)(rng);
        // Weights are multiples of a tenth, half of them raised by one last decimal. With k = 2, a
        // draw of 3 gives 3 * 100 / 10 = 30, or 31: typed 0.30 or 0.31.
        std::vector<std::int64_t> w;
        for (std::size_t j = 0; j < factors; ++j)
            w.push_back(std::uniform_int_distribution<std::int64_t>(0, 5)(rng) * scale / 10 +
                        (rng() % 2));
        std::vector<std::vector<double>> scores(m);
        // Scores are small whole numbers from 0 to 3, which makes equal weighted sums likely. They
        // stay unscaled, so a weighted score carries the factor 10^k once, from its weight.
        for (std::vector<double>& row : scores)
            for (std::size_t j = 0; j < factors; ++j)
                row.push_back(static_cast<double>(rng() % 4));
        SCOPED_TRACE("w " + text_of(as_doubles(w)));
        const Twins rating = solve_twins("ie_factor_rating", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                {"weights", numbers(is_typed ? typed(w, k) : as_doubles(w))},
                {"scores", matrix(scores)}};
        });
        expect_same(rating, {"best_site"});
        expect_scaled(rating, {"weighted_scores", "best_score"}, true);
    }
}

// Beyond due dates, loads and site totals, sums of typed values decide the
// positional weights that rank a line's tasks, Johnson's pseudo times, and
// the waits of a flow shop's last machine; their twins go up to six decimals.

std::int64_t draw(std::mt19937_64& rng, std::int64_t low, std::int64_t high) {
    // Both ends are included, and low may equal high, as happens when a range below collapses to
    // one value.
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

// Two machines, machine 2's time for a job often the sum of machine 1's times
// for the next few jobs, with none of its own for those jobs, so that machine
// 2 comes free exactly when machine 1 ends a later job (a wait of 0 as typed,
// a sum of doubles apart from it); or up to four machines with times drawn
// from a small pool.
TEST(TypedDecimals, FlowShopsAnswerAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7806);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = 1 + trial % 6;
        const auto scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::size_t n = 1 + rng() % 9;
        std::vector<std::vector<std::int64_t>> rows;
        // Two trials in three build the two-machine pattern, the third draws from the pool.
        if (trial % 3 != 0) {
            std::vector<std::int64_t> first, second(n, 0);
            for (std::size_t i = 0; i < n; ++i)
                first.push_back(rng() % 4 ? draw(rng, 0, 9 * scale) : 0);
            for (std::size_t i = 0; i < n;) {
                // How many of the next jobs' first times go into this job's second time.
                const std::size_t ahead = rng() % 4;
                // With nothing to look ahead to, or too few jobs left, the job gets a time of its
                // own. The index moves on in both branches, so the loop ends.
                if (ahead == 0 || i + ahead >= n) {
                    second[i++] = draw(rng, 0, 9 * scale);
                    continue;
                }
                // With first times 1, 1, 2 and ahead = 2, job 1 gets 1 + 2 = 3 on machine 2 and
                // runs there from 1 to 4. Job 3 leaves machine 1 at 1 + 1 + 2 = 4, so the wait is
                // exactly 0.
                for (std::size_t r = 1; r <= ahead; ++r)
                    second[i] += first[i + r];
                // The jobs jumped over keep their second time of 0; the job landed on is handled
                // by the next pass.
                i += ahead;
            }
            for (std::size_t i = 0; i < n; ++i)
                rows.push_back({first[i], second[i]});
        } else {
            std::vector<std::int64_t> pool = {0, draw(rng, 0, 9 * scale), draw(rng, 0, 9 * scale)};
            // The sum of the two drawn times joins the pool, so that different paths through the
            // shop can end at the same moment.
            pool.push_back(pool[1] + pool[2]);
            const std::size_t m = 1 + rng() % 4;
            for (std::size_t i = 0; i < n; ++i) {
                // The reference is used only until the next emplace_back, which may move the rows.
                std::vector<std::int64_t>& row = rows.emplace_back();
                for (std::size_t j = 0; j < m; ++j)
                    row.push_back(pool[rng() % pool.size()]);
            }
        }
        // The two-machine problem takes the first and last column of the shop. With one machine
        // the two are the same times, and with three or four the middle columns are left out.
        std::vector<std::int64_t> a, b;
        std::string text = "k " + std::to_string(k) + ", rows";
        for (const std::vector<std::int64_t>& row : rows) {
            a.push_back(row.front());
            b.push_back(row.back());
            text += " " + text_of(as_doubles(row));
        }
        SCOPED_TRACE(text);

        const Twins shop = solve_twins("ie_flow_shop_makespan", k, [&](bool is_typed) {
            std::vector<std::vector<double>> times;
            for (const std::vector<std::int64_t>& row : rows)
                times.push_back(is_typed ? typed(row, k) : as_doubles(row));
            return std::vector<GivenInput>{{"times", matrix(times)}};
        });
        // All three outputs are sums or differences of times, and a machine cannot wait for less
        // than no time.
        expect_scaled(shop, {"makespan", "completion_times", "idle_time_last_machine"}, true);

        const Twins two = solve_twins("ie_johnson_two_machine", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                list_input("machine1_times", is_typed ? typed(a, k) : as_doubles(a)),
                list_input("machine2_times", is_typed ? typed(b, k) : as_doubles(b))};
        });
        expect_same(two, {"sequence"});
        expect_scaled(two, {"makespan", "idle_time_machine2"}, true);
    }
}

// Machine 2 dominated (its longest time no longer than machine 1's shortest),
// with machine 3's times often making b + c equal to another job's a + b, and
// magnitudes up to where neighbouring pseudo times round to one double.
TEST(TypedDecimals, JohnsonsThreeMachinesAnswerAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7807);
    for (int trial = 0; trial < 240; ++trial) {
        const int k = 1 + trial % 6;
        const auto scale = static_cast<std::int64_t>(std::pow(10, k));
        // Near 4.3e9 half the time: at k = 6 the doubles' grid there (2^-19
        // for the sums) is coarser than the typed unit, while the twin's sums
        // stay below 2^53.
        const std::int64_t base = rng() % 2 ? std::int64_t{4300000000} * scale : 0;
        const std::size_t n = 2 + rng() % 6;
        // The bound between the machines: b is drawn up to it, a and c start from it. With base 0
        // and a bound of 2, b lies in 0 to 2 and a in 2 to 5, so the dominance holds for every
        // draw.
        const std::int64_t longest_b = base + draw(rng, 0, 3);
        std::vector<std::int64_t> a, b, c;
        for (std::size_t i = 0; i < n; ++i) {
            b.push_back(draw(rng, base, longest_b));
            a.push_back(longest_b + draw(rng, 0, 3));
            // Half the time c repeats the job's own a, which makes its two pseudo times a + b and
            // b + c equal.
            c.push_back(rng() % 2 ? a.back() : longest_b + draw(rng, 0, 3));
        }
        SCOPED_TRACE("k " + std::to_string(k) + ", a " + text_of(as_doubles(a)) + ", b " +
                     text_of(as_doubles(b)) + ", c " + text_of(as_doubles(c)));
        const Twins t = solve_twins("ie_johnson_three_machine", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                list_input("machine1_times", is_typed ? typed(a, k) : as_doubles(a)),
                list_input("machine2_times", is_typed ? typed(b, k) : as_doubles(b)),
                list_input("machine3_times", is_typed ? typed(c, k) : as_doubles(c))};
        });
        // Only the order is compared, since it is what the pseudo times decide.
        expect_same(t, {"sequence"});
    }
}

// Task times of 13 significant digits whose weights meet or part in the last
// digits, where 12-digit roundings of the weights would tie or part them
// otherwise than the typed weights do.
TEST(TypedDecimals, PositionalWeightsRankAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7808);
    for (int trial = 0; trial < 200; ++trial) {
        const int k = 4 + trial % 3;
        // Dividing and multiplying by 10 clears the last digit, so 1234567890123 becomes
        // 1234567890120 and the offsets of up to 9 either way decide how the 12-digit roundings
        // fall.
        const std::int64_t base = draw(rng, 1000000000000, 9000000000000) / 10 * 10;
        const std::size_t n = 2 + rng() % 6;
        std::vector<std::int64_t> t;
        // About two thirds of the tasks lie within 9 units of the base; the others are small, at
        // most 900000 units, so that adding one to a large task can change the weight without
        // changing its size much.
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(rng() % 3 ? base + draw(rng, -9, 9)
                                  : draw(rng, 1, 9 * std::int64_t{100000}));
        std::vector<std::vector<double>> precedence;
        for (std::size_t x = 1; x <= n; ++x)
            for (std::size_t y = x + 1; y <= n; ++y)
                if (rng() % 5 == 0)
                    precedence.push_back({static_cast<double>(x), static_cast<double>(y)});
        if (precedence.empty()) precedence.push_back({1, 2});
        // The largest task comes first, so that each task fits a station; the extra room of up to
        // twice the base then lets some stations hold several large tasks.
        std::int64_t C = 0;
        for (const std::int64_t x : t)
            C = std::max(C, x);
        C += draw(rng, 0, 2 * base);
        SCOPED_TRACE("k " + std::to_string(k) + ", t " + text_of(as_doubles(t)) + ", C " +
                     std::to_string(C));
        const Twins twins = solve_twins("ie_ranked_positional_weight", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                list_input("task_times", is_typed ? typed(t, k) : as_doubles(t)),
                {"precedence", matrix(precedence)},
                {"cycle_time", GivenValue::real(is_typed ? typed(C, k) : static_cast<double>(C))}};
        });
        // The assignment shows the ranking. The weights themselves are not compared here, because
        // near ties look equal once printed to 12 digits.
        expect_same(twins, {"assignment", "stations"});
    }
}

}  // namespace
}  // namespace ie::testing
