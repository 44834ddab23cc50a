// Erlang C staffing against its exact value where the double formula cancels:
// arrivals a hair below the capacity of the first stable count (c mu - lambda
// from the rounded c mu), and a service level 1 - C e^(-(c mu - lambda) t) near
// 0. The probability of waiting is an exact rational of the rates; the
// exponential is taken in MPFR.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 512;

// C(c, a) for a = lam/mu, exactly.
mpq_class wait_share(const mpq_class& lam, const mpq_class& mu, int c) {
    const mpq_class a = lam / mu;
    mpq_class term = 1, total = 1;
    for (int k = 1; k < c; ++k) {
        term *= a / k;
        total += term;
    }
    const mpq_class tail = term * a / c / ((c * mu - lam) / (c * mu));
    return tail / (total + tail);
}

TEST(ErlangCDigits, ArrivalsNearCapacityAndServiceLevelsNearZero) {
    std::mt19937_64 rng(1971);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
        const int c = 1 + static_cast<int>(rng() % 30);
        const double mu = typed(0.05 + unit(rng) * 50, 4);
        // Half the cases a hair below full load, half at a moderate one with
        // a short target time, where the share that waits is most of 1.
        const bool near_full = i % 2 == 0;
        const int k = 2 + static_cast<int>(rng() % 11);
        const double lam =
            near_full ? typed(c * mu * (1 - typed(1 + unit(rng) * 9, 3) * std::pow(10.0, -k)), k + 5)
                      : typed(mu * (c - 1 + 0.3 + 0.65 * unit(rng)), 6);
        if (!(lam / mu > c - 1 && lam < c * mu)) continue;
        const double spare = c * mu - lam;
        const double t = typed(std::pow(10.0, -6 + 7 * unit(rng)) / spare, 3);
        SCOPED_TRACE("lam, mu, c, t " + text_of({lam, mu, double(c), t}));
        const Answer answer =
            compute("ie_erlang_c_staffing", {{"arrival_rate", GivenValue::real(lam)},
                                             {"service_rate", GivenValue::real(mu)},
                                             {"target_time", GivenValue::real(t)},
                                             {"target_level", GivenValue::real(1e-300)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        ASSERT_EQ(answer.number("servers"), c);
        const mpq_class C = wait_share(exact(lam), exact(mu), c);
        const mpq_class capacity_left = c * exact(mu) - exact(lam);
        Mpfr level(-capacity_left * exact(t), BITS);
        mpfr_exp(level.get(), level.get(), MPFR_RNDN);
        const Mpfr share(C, BITS);
        mpfr_mul(level.get(), level.get(), share.get(), MPFR_RNDN);
        mpfr_ui_sub(level.get(), 1, level.get(), MPFR_RNDN);
        EXPECT_TRUE(digits_right(answer.number("service_level"), level))
            << "service_level: printed " << ko::num::shortest_text(answer.number("service_level"))
            << ", exact about " << ko::num::shortest_text(level.to_double());
        EXPECT_TRUE(every_digit_right(answer.number("p_wait"), C))
            << digits_note("p_wait", answer.number("p_wait"), C);
        EXPECT_TRUE(every_digit_right(answer.number("mean_wait"), C / capacity_left))
            << digits_note("mean_wait", answer.number("mean_wait"), C / capacity_left);
    }
}

}  // namespace
}  // namespace ie::testing
