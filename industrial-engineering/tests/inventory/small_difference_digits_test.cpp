// Every printed digit of an inventory answer that is a small difference of
// normal-theory terms: the order S - IP with the position just below the
// order-up-to level, and the fill rate 1 - ESC/Q with the order quantity just
// above the expected shortage. References in MPFR from the doubles read, the
// quantile by root finding on the distribution function.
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

// Phi(z) - p and the density, for the bisection and for L(z).
void cdf_of(const Mpfr& z, Mpfr& cdf) {
    Mpfr root_two(BITS);
    mpfr_sqrt_ui(root_two.get(), 2, MPFR_RNDN);
    mpfr_div(cdf.get(), z.get(), root_two.get(), MPFR_RNDN);
    mpfr_neg(cdf.get(), cdf.get(), MPFR_RNDN);
    mpfr_erfc(cdf.get(), cdf.get(), MPFR_RNDN);
    mpfr_div_2ui(cdf.get(), cdf.get(), 1, MPFR_RNDN);
}

// The standard normal quantile of p by bisection on [0, 10] to BITS.
Mpfr quantile(double p) {
    Mpfr lo(BITS), hi(BITS), mid(BITS), cdf(BITS);
    mpfr_set_ui(hi.get(), 10, MPFR_RNDN);
    for (int i = 0; i < 400; ++i) {
        mpfr_add(mid.get(), lo.get(), hi.get(), MPFR_RNDN);
        mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
        cdf_of(mid, cdf);
        if (mpfr_cmp_d(cdf.get(), p) < 0)
            mpfr_set(lo.get(), mid.get(), MPFR_RNDN);
        else
            mpfr_set(hi.get(), mid.get(), MPFR_RNDN);
    }
    return mid;
}

TEST(SmallDifferenceDigits, OrdersWithThePositionNearTheLevel) {
    std::mt19937_64 rng(7831);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double levels[] = {0.8, 0.9, 0.95, 0.975, 0.99, 0.999};
    for (int i = 0; i < 120; ++i) {
        const double d = typed(1 + 100 * unit(rng), 3), s_d = typed(0.5 + 20 * unit(rng), 3);
        const double T = static_cast<double>(1 + rng() % 30), L = static_cast<double>(rng() % 10);
        const double p = levels[rng() % 6];
        Mpfr S(BITS), sigma(BITS);
        mpfr_set_d(sigma.get(), T + L, MPFR_RNDN);
        mpfr_sqrt(sigma.get(), sigma.get(), MPFR_RNDN);
        mpfr_mul_d(sigma.get(), sigma.get(), s_d, MPFR_RNDN);
        mpfr_mul(S.get(), sigma.get(), quantile(p).get(), MPFR_RNDN);
        Mpfr demand(BITS);
        mpfr_set_d(demand.get(), T + L, MPFR_RNDN);
        mpfr_mul_d(demand.get(), demand.get(), d, MPFR_RNDN);
        mpfr_add(S.get(), S.get(), demand.get(), MPFR_RNDN);
        const double IP = S.to_double() * (1 - std::pow(10.0, -2 - 10 * unit(rng)));
        SCOPED_TRACE("d, s_d, T, L, p, IP " + text_of({d, s_d, T, L, p, IP}));
        const Answer answer =
            compute("ie_order_up_to_level", {{"mean_demand", GivenValue::real(d)},
                                             {"sd_demand", GivenValue::real(s_d)},
                                             {"review_period", GivenValue::real(T)},
                                             {"lead_time", GivenValue::real(L)},
                                             {"service_level", GivenValue::real(p)},
                                             {"inventory_position", GivenValue::real(IP)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        Mpfr order(BITS);
        mpfr_sub_d(order.get(), S.get(), IP, MPFR_RNDN);
        EXPECT_TRUE(digits_right(answer.number("order_quantity"), order))
            << answer.number("order_quantity") << " exact about " << order.to_double();
    }
}

TEST(SmallDifferenceDigits, FillRatesWithTheShortageNearTheOrder) {
    std::mt19937_64 rng(7832);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 120; ++i) {
        const double mu = typed(10 + 1000 * unit(rng), 4), sigma = typed(1 + 100 * unit(rng), 3);
        const double R = typed(mu + (6 * unit(rng) - 3) * sigma, 4);
        // L(z) = phi(z) - z (1 - Phi(z)) at z = (R - mu) / sigma.
        Mpfr z(exact(R) - exact(mu), BITS), upper(BITS), density(BITS), loss(BITS);
        mpfr_div_d(z.get(), z.get(), sigma, MPFR_RNDN);
        mpfr_neg(upper.get(), z.get(), MPFR_RNDN);
        cdf_of(upper, upper);
        Mpfr two_pi(BITS);
        mpfr_const_pi(two_pi.get(), MPFR_RNDN);
        mpfr_mul_2ui(two_pi.get(), two_pi.get(), 1, MPFR_RNDN);
        mpfr_sqrt(two_pi.get(), two_pi.get(), MPFR_RNDN);
        mpfr_sqr(density.get(), z.get(), MPFR_RNDN);
        mpfr_div_2ui(density.get(), density.get(), 1, MPFR_RNDN);
        mpfr_neg(density.get(), density.get(), MPFR_RNDN);
        mpfr_exp(density.get(), density.get(), MPFR_RNDN);
        mpfr_div(density.get(), density.get(), two_pi.get(), MPFR_RNDN);
        mpfr_mul(loss.get(), z.get(), upper.get(), MPFR_RNDN);
        mpfr_sub(loss.get(), density.get(), loss.get(), MPFR_RNDN);
        mpfr_mul_d(loss.get(), loss.get(), sigma, MPFR_RNDN);
        const double Q = loss.to_double() * (1 + std::pow(10.0, -1 - 11 * unit(rng)));
        SCOPED_TRACE("mu, sigma, R, Q " + text_of({mu, sigma, R, Q}));
        const Answer answer = compute("ie_service_level_from_reorder_point",
                                      {{"mean_ltd", GivenValue::real(mu)},
                                       {"sd_ltd", GivenValue::real(sigma)},
                                       {"reorder_point", GivenValue::real(R)},
                                       {"order_quantity", GivenValue::real(Q)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        Mpfr fill(BITS);
        mpfr_div_d(fill.get(), loss.get(), Q, MPFR_RNDN);
        mpfr_ui_sub(fill.get(), 1, fill.get(), MPFR_RNDN);
        EXPECT_TRUE(digits_right(answer.number("fill_rate"), fill))
            << answer.number("fill_rate") << " exact about " << fill.to_double();
    }
}

}  // namespace
}  // namespace ie::testing
