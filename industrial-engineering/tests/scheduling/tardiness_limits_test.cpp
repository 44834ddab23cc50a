// Due-date measures of SPT and EDD sequences where completion times reach the
// largest double or jobs end about on their due dates: the count of tardy
// jobs and the latenesses are those of the completion times as typed, and an
// output past the largest double refuses the answer. References are exact
// rationals: completion times over the doubles read, latenesses over the
// values typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"
#include "sym/fraction_text.h"

namespace ie::testing {
namespace {

void expect_due_date_measures(const char* key, const std::vector<double>& p,
                              const std::vector<double>& d) {
    SCOPED_TRACE(std::string(key) + " p " + text_of(p) + ", d " + text_of(d));
    const Answer answer = compute(key, {{"processing_times", numbers(p)}, {"due_dates", numbers(d)}});
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<double>& sort_key = std::string(key) == "ie_spt_sequence" ? p : d;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t i, std::size_t j) { return sort_key[i] < sort_key[j]; });
    // Completion times of the doubles for the flow measures; latenesses on
    // the values as typed (each double's shortest text).
    mpq_class completion = 0, typed_completion = 0, flow = 0, total = 0;
    std::optional<mpq_class> max_lateness;
    int tardy = 0;
    for (const std::size_t j : order) {
        completion += exact(p[j]);
        typed_completion += *ko::sym::fraction_from_text(p[j]);
        flow += completion;
        const mpq_class lateness = typed_completion - *ko::sym::fraction_from_text(d[j]);
        if (!max_lateness || lateness > *max_lateness) max_lateness = lateness;
        if (lateness > 0) total += lateness, ++tardy;
    }
    const std::size_t n = p.size();
    const std::vector<std::pair<const char*, mpq_class>> truths = {
        {"makespan", completion},
        {"mean_flow_time", flow / n},
        {"total_tardiness", total},
        {"mean_tardiness", total / n},
        {"max_tardiness", *max_lateness > 0 ? *max_lateness : mpq_class(0)},
        {"max_lateness", *max_lateness}};
    for (const auto& [name, truth] : truths)
        if (past_the_doubles(truth)) {
            EXPECT_FALSE(answer.solved()) << name << " is past the largest double";
            return;
        }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("tardy_jobs"), tardy);
    for (const auto& [name, truth] : truths)
        if (truth == 0 || abs(truth) >= exact(DBL_MIN))
            EXPECT_TRUE(every_digit_right(answer.number(name), truth))
                << digits_note(name, answer.number(name), truth);
}

TEST(TardinessLimits, JobsEndingPastADueDateAtTheLargestDouble) {
    expect_due_date_measures("ie_edd_sequence", {75.9, DBL_MAX}, {DBL_MAX, 0});
    expect_due_date_measures("ie_edd_sequence", {88.1, 85.99, DBL_MAX}, {DBL_MAX, DBL_MAX, 24.3});
    expect_due_date_measures("ie_spt_sequence", {0.1, 0.2}, {5, 0.3});
}

TEST(TardinessLimits, RandomJobsAtTheLargestDoubleAndOnTheirDueDates) {
    std::mt19937_64 rng(13101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 400; ++draw) {
        const int n = 1 + static_cast<int>(rng() % 6);
        std::vector<double> p, d;
        for (int i = 0; i < n; ++i) {
            const unsigned roll = rng() % 4;
            p.push_back(roll == 0   ? DBL_MAX
                        : roll == 1 ? (0.01 + unit(rng)) * 0.5 * DBL_MAX
                                    : std::round(unit(rng) * 1000 + 1) / 10);
        }
        for (int i = 0; i < n; ++i) {
            const unsigned roll = rng() % 4;
            // A due date on a sum of processing times, as typed: a job may end on it.
            double on_time = 0;
            for (int j = 0; j <= i; ++j)
                on_time = std::fmin(DBL_MAX, on_time + p[static_cast<std::size_t>(j)]);
            d.push_back(roll == 0   ? DBL_MAX
                        : roll == 1 ? on_time
                        : roll == 2 ? unit(rng) * DBL_MAX
                                    : std::round(unit(rng) * 1000) / 10);
        }
        expect_due_date_measures(rng() % 2 ? "ie_spt_sequence" : "ie_edd_sequence", p, d);
    }
}

}  // namespace
}  // namespace ie::testing
