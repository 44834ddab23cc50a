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

// The order-up-to level d (T + L) + z s_d sqrt(T + L) of the doubles read.
Mpfr order_up_to(double d, double s_d, double T, double L, double p) {
    Mpfr S(BITS), sigma(BITS);
    mpfr_set_d(sigma.get(), T + L, MPFR_RNDN);
    mpfr_sqrt(sigma.get(), sigma.get(), MPFR_RNDN);
    mpfr_mul_d(sigma.get(), sigma.get(), s_d, MPFR_RNDN);
    mpfr_mul(S.get(), sigma.get(), quantile(p).get(), MPFR_RNDN);
    Mpfr demand(BITS);
    mpfr_set_d(demand.get(), T + L, MPFR_RNDN);
    mpfr_mul_d(demand.get(), demand.get(), d, MPFR_RNDN);
    mpfr_add(S.get(), S.get(), demand.get(), MPFR_RNDN);
    return S;
}

// The order S - IP against the level taken from the same doubles.
void expect_order(double d, double s_d, double T, double L, double p, double IP) {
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
    mpfr_sub_d(order.get(), order_up_to(d, s_d, T, L, p).get(), IP, MPFR_RNDN);
    EXPECT_TRUE(digits_right(answer.number("order_quantity"), order))
        << answer.number("order_quantity") << " exact about " << order.to_double();
}

TEST(SmallDifferenceDigits, OrdersWithThePositionNearTheLevel) {
    std::mt19937_64 rng(7831);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double levels[] = {0.8, 0.9, 0.95, 0.975, 0.99, 0.999};
    for (int i = 0; i < 120; ++i) {
        const double d = typed(1 + 100 * unit(rng), 3), s_d = typed(0.5 + 20 * unit(rng), 3);
        const double T = static_cast<double>(1 + rng() % 30), L = static_cast<double>(rng() % 10);
        const double p = levels[rng() % 6];
        const double IP =
            order_up_to(d, s_d, T, L, p).to_double() * (1 - std::pow(10.0, -2 - 10 * unit(rng)));
        expect_order(d, s_d, T, L, p, IP);
    }
}

// Positions a few units below levels in the millions: the order keeps the
// digits of the doubles read, which differ from those of the decimals typed
// in the 10th or 11th significant digit.
TEST(SmallDifferenceDigits, OrdersOfAFewUnits) {
    struct Case {
        double d, s_d, T, L, p, IP;
    };
    const Case cases[] = {
        {6771.4, 74.8, 10, 26, 0.78, 244116},      {5678.1, 906.3, 5, 5, 0.689, 58193},
        {928444.69, 467.99, 4, 4, 0.598, 7427883}, {154190.2, 968.6, 10, 20, 0.686, 4628274},
        {133972.6, 972.7, 25, 17, 0.846, 5633273},
    };
    for (const Case& c : cases)
        expect_order(c.d, c.s_d, c.T, c.L, c.p, c.IP);
}

// The expected shortage sigma L(z), L(z) = phi(z) - z (1 - Phi(z)) at
// z = (R - mu) / sigma, of the doubles read.
Mpfr shortage(double mu, double sigma, double R) {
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
    return loss;
}

// The fill rate 1 - ESC/Q against the shortage taken from the same doubles.
void expect_fill_rate(double mu, double sigma, double R, double Q) {
    SCOPED_TRACE("mu, sigma, R, Q " + text_of({mu, sigma, R, Q}));
    const Answer answer =
        compute("ie_service_level_from_reorder_point", {{"mean_ltd", GivenValue::real(mu)},
                                                        {"sd_ltd", GivenValue::real(sigma)},
                                                        {"reorder_point", GivenValue::real(R)},
                                                        {"order_quantity", GivenValue::real(Q)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    Mpfr fill(BITS);
    mpfr_div_d(fill.get(), shortage(mu, sigma, R).get(), Q, MPFR_RNDN);
    mpfr_ui_sub(fill.get(), 1, fill.get(), MPFR_RNDN);
    EXPECT_TRUE(digits_right(answer.number("fill_rate"), fill))
        << answer.number("fill_rate") << " exact about " << fill.to_double();
}

TEST(SmallDifferenceDigits, FillRatesWithTheShortageNearTheOrder) {
    std::mt19937_64 rng(7832);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 120; ++i) {
        const double mu = typed(10 + 1000 * unit(rng), 4), sigma = typed(1 + 100 * unit(rng), 3);
        const double R = typed(mu + (6 * unit(rng) - 3) * sigma, 4);
        const double Q =
            shortage(mu, sigma, R).to_double() * (1 + std::pow(10.0, -1 - 11 * unit(rng)));
        expect_fill_rate(mu, sigma, R, Q);
    }
}

// Order quantities a little above the shortage, judged on the doubles read;
// in the last the decimals typed give a shortage just above the quantity
// (a fill rate of -3.8e-64) while the doubles read leave 6.48e-17 of it.
TEST(SmallDifferenceDigits, FillRatesOfAShortageNearTheOrder) {
    struct Case {
        double mu, sigma, R, Q;
    };
    const Case cases[] = {
        {284757, 7968, 279827, 6233.557},     {9043.7, 598.2, 11826.5, 0.0001957},
        {52947.5, 863, 56444.524, 0.004936},  {8860, 330.6, 7968.2, 892.19},
        {4454.94, 2548, -37674.14, 42129.08},
    };
    for (const Case& c : cases)
        expect_fill_rate(c.mu, c.sigma, c.R, c.Q);
}

}  // namespace
}  // namespace ie::testing
