// Control limits against their exact value where a limit lies near 0. X-bar
// charts: the grand mean a hair from the factor times the mean spread (above it
// for the lower limit, below minus it for the upper one), the reference the
// exact rational x +/- A w of the doubles read, A the chart's own factor.
// Attribute charts: the center a hair from where center - 3 sigma is 0
// (p = 9/(n + 9), c = 9, u k = 9), the reference taken in MPFR.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 512;

// max(0, center - 3 sqrt(variance)).
Mpfr lower_limit(const mpq_class& center, const mpq_class& variance) {
    Mpfr limit(variance, BITS);
    mpfr_sqrt(limit.get(), limit.get(), MPFR_RNDN);
    mpfr_mul_ui(limit.get(), limit.get(), 3, MPFR_RNDN);
    const Mpfr c(center, BITS);
    mpfr_sub(limit.get(), c.get(), limit.get(), MPFR_RNDN);
    if (mpfr_sgn(limit.get()) < 0) mpfr_set_zero(limit.get(), 1);
    return limit;
}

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

TEST(ControlLimitDigits, AttributeLowerLimitsNearZero) {
    std::mt19937_64 rng(3004);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
        const int k = 2 + static_cast<int>(rng() % 12);
        const double hair = 1 + (unit(rng) - 0.5) * std::pow(10.0, -k);
        const int n = 1 + static_cast<int>(rng() % 5000);
        const double p = typed(9.0 / (n + 9) * hair, k + 5);
        const double units = typed(0.5 + unit(rng) * 50, 3);
        Answer answer;
        std::string what;
        mpq_class center, variance;
        switch (i % 4) {
            case 0:
                what = "p " + text_of({p, double(n)});
                answer = compute("ie_p_chart_limits", {{"p_bar", GivenValue::real(p)},
                                                       {"sample_size", GivenValue::real(n)}});
                center = exact(p);
                variance = center * (1 - center) / n;
                break;
            case 1:
                what = "np " + text_of({p, double(n)});
                answer = compute("ie_np_chart_limits", {{"p_bar", GivenValue::real(p)},
                                                        {"sample_size", GivenValue::real(n)}});
                center = n * exact(p);
                variance = center * (1 - exact(p));
                break;
            case 2: {
                const double c = typed(9 * hair, k + 5);
                what = "c " + text_of({c});
                answer = compute("ie_c_chart_limits", {{"c_bar", GivenValue::real(c)}});
                center = exact(c);
                variance = center;
                break;
            }
            default: {
                const double u = typed(9 / units * hair, k + 5);
                what = "u " + text_of({u, units});
                answer = compute("ie_u_chart_limits",
                                 {{"u_bar", GivenValue::real(u)}, {"units", GivenValue::real(units)}});
                center = exact(u);
                variance = center / exact(units);
            }
        }
        SCOPED_TRACE(what);
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const Mpfr truth = lower_limit(center, variance);
        EXPECT_TRUE(digits_right(answer.number("lcl"), truth))
            << "lcl: printed " << ko::num::shortest_text(answer.number("lcl")) << ", exact about "
            << ko::num::shortest_text(truth.to_double());
    }
}

}  // namespace
}  // namespace ie::testing
