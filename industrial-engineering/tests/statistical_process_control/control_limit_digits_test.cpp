// X-bar chart limits against their exact value where a limit lies near 0: the
// grand mean a hair from the factor times the mean spread (above it for the
// lower limit, below minus it for the upper one). The reference is the exact
// rational x +/- A w of the doubles read, A the chart's own factor.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::typed;

struct Chart {
    const char* key;
    const char* spread;
    const char* factor;
};

TEST(ControlLimitDigits, XbarLimitsNearZero) {
    const Chart charts[] = {{"ie_xbar_s_limits", "mean_sd", "A3"},
                            {"ie_xbar_r_limits", "mean_range", "A2"}};
    std::mt19937_64 rng(3003);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const Chart& chart = charts[i % 2];
        const int n = 2 + static_cast<int>(rng() % 9);
        const double w = typed(0.01 + unit(rng) * 100, 4);
        const auto ask = [&](double x) {
            return compute(chart.key, {{"grand_mean", GivenValue::real(x)},
                                       {chart.spread, GivenValue::real(w)},
                                       {"subgroup_size", GivenValue::real(n)}});
        };
        const double A = ask(0.0).number(chart.factor);
        const int k = 2 + static_cast<int>(rng() % 12);
        // The lower limit near 0 for even draws, the upper one (x negative) for odd.
        const double side = (i / 2) % 2 == 0 ? 1 : -1;
        const double x = typed(side * A * w * (1 + (unit(rng) - 0.5) * std::pow(10.0, -k)), k + 5);
        SCOPED_TRACE(std::string(chart.key) + " x, w, n " + text_of({x, w, double(n)}));
        const Answer answer = ask(x);
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const mpq_class reach = exact(A) * exact(w);
        EXPECT_TRUE(every_digit_right(answer.number("xbar_lcl"), exact(x) - reach))
            << digits_note("xbar_lcl", answer.number("xbar_lcl"), exact(x) - reach);
        EXPECT_TRUE(every_digit_right(answer.number("xbar_ucl"), exact(x) + reach))
            << digits_note("xbar_ucl", answer.number("xbar_ucl"), exact(x) + reach);
    }
}

}  // namespace
}  // namespace ie::testing
