// Line efficiency against its exact value on the times as typed (each double
// read as its shortest decimal text), at typed inputs, on lines the typed
// tasks fill exactly or overfill by a last digit, and with stations times the
// cycle time past the largest double while every output stays within the
// doubles.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"
#include "sym/fraction_text.h"

namespace ie::testing {
namespace {

mpq_class typed_value(double x) {
    return *ko::sym::fraction_from_text(x);
}

Answer line_answer(const std::vector<double>& t, double C, std::int64_t N) {
    return compute("ie_line_efficiency", {{"task_times", numbers(t)},
                                          {"cycle_time", ko::coerce::GivenValue::real(C)},
                                          {"stations", ko::coerce::GivenValue::integer(N)}});
}

void expect_efficiency_digits(const std::vector<double>& t, double C, std::int64_t N) {
    SCOPED_TRACE("tasks " + text_of(t) + ", C " + ko::num::shortest_text(C) + ", N " +
                 std::to_string(N));
    const Answer answer = line_answer(t, C, N);
    mpq_class total = 0;
    for (const double x : t)
        total += typed_value(x);
    const mpq_class capacity = mpq_class(N) * typed_value(C);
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

// A line typed with `digits` decimals that fills `stations` stations of a
// cycle time of `cycle_units` units of the last decimal exactly: each
// station's time cut at random points into one to six tasks.
std::vector<double> filled_line(std::mt19937_64& rng, std::int64_t cycle_units, int digits,
                                std::int64_t stations) {
    std::vector<double> t;
    for (std::int64_t s = 0; s < stations; ++s) {
        std::vector<std::int64_t> cuts = {0, cycle_units};
        for (std::uint64_t m = rng() % 6; m > 0; --m)
            cuts.push_back(1 + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(cycle_units - 1)));
        std::ranges::sort(cuts);
        for (std::size_t j = 1; j < cuts.size(); ++j)
            if (cuts[j] > cuts[j - 1])
                t.push_back(std::stod(std::to_string(cuts[j] - cuts[j - 1]) + "e-" + std::to_string(digits)));
    }
    std::ranges::shuffle(t, rng);
    return t;
}

TEST(LineEfficiencyDigits, LinesTheTypedTasksFillOrOverfill) {
    std::mt19937_64 rng(14);
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 4);
        const std::int64_t stations = 1 + static_cast<std::int64_t>(rng() % 5);
        std::int64_t scale = 1;
        for (int d = 0; d < digits; ++d)
            scale *= 10;
        const std::int64_t cycle_units = 30 * scale + static_cast<std::int64_t>(rng() % (900 * scale));
        const double C = std::stod(std::to_string(cycle_units) + "e-" + std::to_string(digits));
        std::vector<double> t = filled_line(rng, cycle_units, digits, stations);
        if (t.size() < 3 || t.size() > 30) continue;
        ++filled;
        expect_efficiency_digits(t, C, stations);
        const Answer answer = line_answer(t, C, stations);
        EXPECT_EQ(answer.number("idle_time"), 0.0);
        EXPECT_EQ(answer.number("balance_delay"), 0.0);
        EXPECT_EQ(answer.number("efficiency"), 1.0);
        // One more unit of a finer last digit on one task overfills the line
        // (at most 15 significant digits, so the double keeps it).
        const std::size_t j = rng() % t.size();
        const int finer = digits + 1 + static_cast<int>(rng() % static_cast<unsigned>(12 - digits));
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", finer, t[j]);
        text[std::strlen(text) - 1] = '1';
        t[j] = std::stod(text);
        SCOPED_TRACE("overfilled: tasks " + text_of(t));
        const Answer over = line_answer(t, C, stations);
        EXPECT_EQ(over.result.outcome, "INVALID_INPUT");
        EXPECT_TRUE(over.result.message.ends_with("every task must fit within the cycle time.") ||
                    over.result.message.ends_with(
                        "the stations cannot hold the total work at this cycle time."))
            << over.result.message;
    }
    EXPECT_GT(filled, 300);
}

}  // namespace
}  // namespace ie::testing
