// The Weibull median-rank fit where the failure times lie close together far
// from 0 (lives near 1e5 .. 1e8 spread over 0.1 % of them): the log times'
// small differences carry the whole fit. Against a 512-bit reference of the
// regression on the times as read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 512;

struct Fit {
    Mpfr shape{BITS};
    Mpfr scale{BITS};
    Mpfr r_squared{BITS};
};

// Least squares of y = ln(-ln(1 - F_i)) on x = ln t_(i), F_i = (i + 0.7) / (n + 0.4).
Fit reference_fit(std::vector<double> times) {
    std::ranges::sort(times);
    const auto n = static_cast<long>(times.size());
    std::vector<Mpfr> xs, ys;
    Mpfr x_mean(BITS), y_mean(BITS);
    for (long i = 0; i < n; ++i) {
        Mpfr x(exact(times[static_cast<std::size_t>(i)]), BITS);
        mpfr_log(x.get(), x.get(), MPFR_RNDN);
        Mpfr y(mpq_class(1) - mpq_class(10 * i + 7, 10 * n + 4), BITS);
        mpfr_log(y.get(), y.get(), MPFR_RNDN);
        mpfr_neg(y.get(), y.get(), MPFR_RNDN);
        mpfr_log(y.get(), y.get(), MPFR_RNDN);
        mpfr_add(x_mean.get(), x_mean.get(), x.get(), MPFR_RNDN);
        mpfr_add(y_mean.get(), y_mean.get(), y.get(), MPFR_RNDN);
        xs.push_back(std::move(x));
        ys.push_back(std::move(y));
    }
    mpfr_div_si(x_mean.get(), x_mean.get(), n, MPFR_RNDN);
    mpfr_div_si(y_mean.get(), y_mean.get(), n, MPFR_RNDN);
    Mpfr sxx(BITS), sxy(BITS), syy(BITS), dx(BITS), dy(BITS), t(BITS);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        mpfr_sub(dx.get(), xs[i].get(), x_mean.get(), MPFR_RNDN);
        mpfr_sub(dy.get(), ys[i].get(), y_mean.get(), MPFR_RNDN);
        mpfr_fma(sxx.get(), dx.get(), dx.get(), sxx.get(), MPFR_RNDN);
        mpfr_fma(sxy.get(), dx.get(), dy.get(), sxy.get(), MPFR_RNDN);
        mpfr_fma(syy.get(), dy.get(), dy.get(), syy.get(), MPFR_RNDN);
    }
    Fit fit;
    mpfr_div(fit.shape.get(), sxy.get(), sxx.get(), MPFR_RNDN);
    // scale = exp(x_mean - y_mean / shape)
    mpfr_div(t.get(), y_mean.get(), fit.shape.get(), MPFR_RNDN);
    mpfr_sub(t.get(), x_mean.get(), t.get(), MPFR_RNDN);
    mpfr_exp(fit.scale.get(), t.get(), MPFR_RNDN);
    mpfr_sqr(t.get(), sxy.get(), MPFR_RNDN);
    mpfr_div(t.get(), t.get(), sxx.get(), MPFR_RNDN);
    mpfr_div(fit.r_squared.get(), t.get(), syy.get(), MPFR_RNDN);
    return fit;
}

void expect_fit_right(const std::vector<double>& times) {
    SCOPED_TRACE("failure_times " + text_of(times));
    const Answer answer =
        compute("ie_weibull_median_rank_regression", {{"failure_times", numbers(times)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const Fit fit = reference_fit(times);
    EXPECT_TRUE(digits_right(answer.number("shape"), fit.shape))
        << "shape " << answer.number("shape");
    EXPECT_TRUE(digits_right(answer.number("scale"), fit.scale))
        << "scale " << answer.number("scale");
    EXPECT_TRUE(digits_right(answer.number("r_squared"), fit.r_squared))
        << "r_squared " << answer.number("r_squared");
}

TEST(WeibullFitDigits, TimesFarFromZeroWithinATenthOfAPercent) {
    // ln t rounded before the centring kept r_squared 0.741150262452 and
    // shape 29129.7985216 here.
    expect_fit_right({3524458.7, 3524473.3, 3524639.8});
    std::mt19937_64 rng(8123);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 200; ++draw) {
        const double life = std::pow(10.0, 5.0 + 3.0 * unit(rng));
        const double spread = life * std::pow(10.0, -3.0 - 3.0 * unit(rng));
        const int n = 3 + static_cast<int>(rng() % 18);
        const int digits = 8 + static_cast<int>(rng() % 7);
        std::vector<double> times;
        for (int i = 0; i < n; ++i)
            times.push_back(typed(life + spread * unit(rng), digits));
        if (std::ranges::all_of(times, [&](double t) { return t == times[0]; })) continue;
        expect_fit_right(times);
    }
}

// Times far apart keep every digit as before.
TEST(WeibullFitDigits, TimesOverManyPowersOfTen) {
    std::mt19937_64 rng(8124);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 100; ++draw) {
        const int n = 3 + static_cast<int>(rng() % 10);
        std::vector<double> times;
        for (int i = 0; i < n; ++i)
            times.push_back(typed(std::pow(10.0, -300.0 + 600.0 * unit(rng)), 6));
        expect_fit_right(times);
    }
}

}  // namespace
}  // namespace ie::testing
