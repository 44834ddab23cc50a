// The tabular CUSUM where its sums cross the largest double: a sum whose exact
// value passes it refuses the answer, never printed as 0 or started again by
// max(0, .); below it every sum printed is right and the first signal is
// the one of the exact sums. References are exact rationals of the
// recursion over the doubles read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;

// Runs the chart once and replays its recursion in exact rationals, then expects either the
// refusal or matching sums and signal, depending on whether an exact sum ever passed the largest
// double.
void expect_cusum(const std::vector<double>& xs, double target, double k, double h) {
    SCOPED_TRACE("data " + text_of(xs) + ", target, k, h " + text_of({target, k, h}));
    const Answer answer = compute("ie_tabular_cusum", {{"data", numbers(xs)},
                                                       {"target", GivenValue::real(target)},
                                                       {"k", GivenValue::real(k)},
                                                       {"h", GivenValue::real(h)}});
    std::vector<mpq_class> plus;
    std::vector<mpq_class> minus;
    std::int64_t first_signal = 0;
    mpq_class p = 0;
    mpq_class m = 0;
    bool beyond = false;
    for (std::size_t j = 0; j < xs.size(); ++j) {
        // Both sides read the previous p and m, so they are computed before either is updated.
        const mpq_class up = exact(xs[j]) - exact(target) - exact(k) + p;
        const mpq_class down = exact(target) - exact(xs[j]) - exact(k) + m;
        p = up > 0 ? up : mpq_class(0);
        m = down > 0 ? down : mpq_class(0);
        plus.push_back(p);
        minus.push_back(m);
        // Once set, this stays set: a later sum that falls back into range does not make the run
        // answerable.
        beyond = beyond || past_the_doubles(p) || past_the_doubles(m);
        // The comparison is strict, so a sum equal to h gives no signal. Positions count from 1,
        // and 0 means no signal.
        if (first_signal == 0 && (p > exact(h) || m > exact(h)))
            first_signal = static_cast<std::int64_t>(j + 1);
    }
    if (beyond) {
        EXPECT_FALSE(answer.solved()) << "a sum is past the largest double";
        EXPECT_EQ(answer.result.message,
                  "Tabular CUSUM chart: the inputs are too large or too small to compute this.");
        return;
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("first_signal"), static_cast<double>(first_signal));
    const std::vector<double> c_plus = answer.list("c_plus");
    const std::vector<double> c_minus = answer.list("c_minus");
    // The sizes are asserted first because the loop indexes both lists by the observations.
    ASSERT_EQ(c_plus.size(), xs.size());
    ASSERT_EQ(c_minus.size(), xs.size());
    for (std::size_t j = 0; j < xs.size(); ++j) {
        EXPECT_TRUE(every_digit_right(c_plus[j], plus[j])) << digits_note("c_plus", c_plus[j], plus[j]);
        EXPECT_TRUE(every_digit_right(c_minus[j], minus[j]))
            << digits_note("c_minus", c_minus[j], minus[j]);
    }
}

TEST(CusumLimits, SumsPastTheLargestDoubleAreRefused) {
    // c_plus is just under 1e308 after one observation and near 2e308 after two, past DBL_MAX at
    // about 1.8e308.
    expect_cusum({1e308, 1e308, 1e308}, 0, 0.5, 5);
    // Here the lower side overflows: c_minus is DBL_MAX - 0.5, then about twice that.
    expect_cusum({0, 0, 0}, DBL_MAX, 0.5, 5);
    expect_cusum({-1e308, 1e308}, 1e308, 0, 1);
}

TEST(CusumLimits, SumsThatComeBackBelowIt) {
    // c_plus runs 1e308 - 0.5, then 0 as the exact sum is -1, then 4.5, so every sum stays in
    // range.
    expect_cusum({1e308, -1e308, 5}, 0, 0.5, 5);
    // c_plus returns to 0 and then 2, but c_minus goes from DBL_MAX - 5 to about twice DBL_MAX at
    // the fourth observation, so this row is refused.
    expect_cusum({DBL_MAX, -DBL_MAX, 3, -DBL_MAX}, 0, 1, 2);
}

TEST(CusumLimits, RandomSumsCrossingTheLargestDouble) {
    std::mt19937_64 rng(7121);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Mixes magnitudes near the limit, moderately large ones, tenths up to 100 and values up to
    // scale, so that some runs cross the limit and others do not.
    const auto value = [&](double scale) {
        const double sign = rng() % 2 ? 1.0 : -1.0;
        switch (rng() % 4) {
            case 0: return sign * (0.5 + 0.5 * unit(rng)) * DBL_MAX;
            case 1: return sign * unit(rng) * 0.6 * DBL_MAX;
            case 2: return sign * std::round(unit(rng) * 1000) / 10;
            default: return sign * unit(rng) * scale;
        }
    };
    for (int draw = 0; draw < 400; ++draw) {
        const int n = 2 + static_cast<int>(rng() % 8);
        std::vector<double> xs;
        for (int i = 0; i < n; ++i)
            xs.push_back(value(1e300));
        // Zero in about two draws of three, since any nonzero remainder picks it.
        const double target = rng() % 3 ? 0.0 : value(1e300);
        const double k = rng() % 2 ? 0.5 : unit(rng) * 0.4 * DBL_MAX;
        // The large choice lies between 0.08 and 0.88 of DBL_MAX, so h itself stays finite.
        const double h = rng() % 2 ? 5.0 : (0.1 + unit(rng)) * 0.8 * DBL_MAX;
        expect_cusum(xs, target, k, h);
    }
}

}  // namespace
}  // namespace ie::testing
