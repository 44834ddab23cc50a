// Line efficiency against its exact value, at typed inputs and with stations
// times the cycle time past the largest double while every output stays
// within the doubles.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

void expect_efficiency_digits(const std::vector<double>& t, double C, std::int64_t N) {
    SCOPED_TRACE("tasks " + text_of(t) + ", C " + ko::num::shortest_text(C) + ", N " +
                 std::to_string(N));
    const Answer answer =
        compute("ie_line_efficiency", {{"task_times", numbers(t)},
                                       {"cycle_time", ko::coerce::GivenValue::real(C)},
                                       {"stations", ko::coerce::GivenValue::integer(N)}});
    mpq_class total = 0;
    for (const double x : t)
        total += exact(x);
    const mpq_class capacity = mpq_class(N) * exact(C);
    // A total work or an idle time past the largest double is no answer.
    if (past_the_doubles(total) || past_the_doubles(capacity - total)) {
        EXPECT_EQ(answer.result.message,
                  "Line balance efficiency, balance delay and idle time: the inputs are too large "
                  "or too small to compute this.");
        return;
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const mpq_class efficiency = total / capacity;
    const struct {
        const char* name;
        mpq_class truth;
    } outputs[] = {{"efficiency", efficiency},
                   {"balance_delay", 1 - efficiency},
                   {"idle_time", capacity - total},
                   {"total_task_time", total}};
    for (const auto& o : outputs)
        EXPECT_TRUE(every_digit_right(answer.number(o.name), o.truth))
            << digits_note(o.name, answer.number(o.name), o.truth);
}

TEST(LineEfficiencyDigits, CapacityPastTheLargestDouble) {
    expect_efficiency_digits({1.7e308}, 1.7e308, 2);
    expect_efficiency_digits({1.2e307, 6.1e307, 1.6e307}, 6.1974e307, 4);
}

TEST(LineEfficiencyDigits, RandomTypedAndExtremeInputs) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 300; ++i) {
        const bool extreme = i % 2 == 1;
        const std::size_t n = 1 + rng() % 8;
        // A typed cycle time of 1 to 4 digits, or one near the largest double.
        const double C =
            extreme
                ? std::uniform_real_distribution<double>(0.05, 1.0)(rng) * DBL_MAX
                : std::round(std::uniform_real_distribution<double>(0.1, 100.0)(rng) * 100) / 100;
        std::vector<double> t(n);
        for (double& x : t) {
            const double share = std::uniform_real_distribution<double>(0.05, 1.0)(rng);
            x = extreme ? share * C : std::fmax(0.01, std::round(share * C * 100) / 100);
        }
        // Enough stations for the work; a few more, or up to the limit.
        const auto N =
            static_cast<std::int64_t>(n + rng() % (extreme && rng() % 2 ? 10000 - n : 3));
        expect_efficiency_digits(t, C, N);
    }
}

}  // namespace
}  // namespace ie::testing
