// The DPMO sigma level where the defects nearly fill the opportunities: the
// yield, a hair above 0, is built from the counts, and the sigma level is its
// normal quantile plus 1.5, against a 256-bit reference of that quantile.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using procedures::testing::digits_right;
using procedures::testing::Mpfr;

constexpr mpfr_prec_t BITS = 256;

// The z with P(Z <= z) = q, by Newton's steps on erfc(-z / sqrt 2) / 2 from a
// start near it.
Mpfr normal_quantile(const mpq_class& q, double start) {
    Mpfr z(BITS), cdf(BITS), pdf(BITS), t(BITS), root_two(BITS), root_two_pi(BITS);
    const Mpfr target(q, BITS);
    mpfr_set_d(z.get(), start, MPFR_RNDN);
    mpfr_sqrt_ui(root_two.get(), 2, MPFR_RNDN);
    mpfr_const_pi(root_two_pi.get(), MPFR_RNDN);
    mpfr_mul_2ui(root_two_pi.get(), root_two_pi.get(), 1, MPFR_RNDN);
    mpfr_sqrt(root_two_pi.get(), root_two_pi.get(), MPFR_RNDN);
    for (int i = 0; i < 40; ++i) {
        mpfr_div(t.get(), z.get(), root_two.get(), MPFR_RNDN);
        mpfr_neg(t.get(), t.get(), MPFR_RNDN);
        mpfr_erfc(cdf.get(), t.get(), MPFR_RNDN);
        mpfr_div_2ui(cdf.get(), cdf.get(), 1, MPFR_RNDN);
        mpfr_sqr(pdf.get(), z.get(), MPFR_RNDN);
        mpfr_div_2ui(pdf.get(), pdf.get(), 1, MPFR_RNDN);
        mpfr_neg(pdf.get(), pdf.get(), MPFR_RNDN);
        mpfr_exp(pdf.get(), pdf.get(), MPFR_RNDN);
        mpfr_div(pdf.get(), pdf.get(), root_two_pi.get(), MPFR_RNDN);
        mpfr_sub(t.get(), cdf.get(), target.get(), MPFR_RNDN);
        mpfr_div(t.get(), t.get(), pdf.get(), MPFR_RNDN);
        mpfr_sub(z.get(), z.get(), t.get(), MPFR_RNDN);
    }
    return z;
}

// sigma = z(yield) + 1.5, the yield (units opportunities - defects) over
// units opportunities exactly.
Mpfr sigma_level(double defects, double units, double opportunities, double start) {
    const mpq_class total = exact(units) * exact(opportunities);
    Mpfr z = normal_quantile((total - exact(defects)) / total, start - 1.5);
    mpfr_add_d(z.get(), z.get(), 1.5, MPFR_RNDN);
    return z;
}

ko::coerce::GivenValue number(double x) {
    return ko::coerce::GivenValue::real(x);
}

// The printed sigma level, or NaN where the request is refused.
double printed_sigma_level(double defects, double units, double opportunities) {
    const Answer answer =
        compute("ie_dpmo_sigma_level", {{"defects", number(defects)},
                                        {"units", number(units)},
                                        {"opportunities", number(opportunities)}});
    EXPECT_TRUE(answer.solved()) << answer.result.message;
    return answer.number("sigma_level");
}

TEST(SigmaLevelDigits, DefectsWithinTenToTheMinusFourOfEveryOpportunity) {
    const struct {
        double defects, units, opportunities;
    } rows[] = {
        // 1 - DPO from the rounded DPO kept 10 digits: -3.42986921674.
        {2430585, 78406, 31},
        {999999, 1000000, 1},
        {99999999, 1000000, 100},
        {12345677, 12345678, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("defects " + std::to_string(row.defects));
        const double printed = printed_sigma_level(row.defects, row.units, row.opportunities);
        EXPECT_TRUE(
            digits_right(printed, sigma_level(row.defects, row.units, row.opportunities, printed)))
            << "sigma_level " << printed;
    }
    std::mt19937_64 rng(4417);
    for (int draw = 0; draw < 300; ++draw) {
        const double units = static_cast<double>(1 + rng() % 1000000);
        const double opportunities = static_cast<double>(1 + rng() % 100);
        const double total = units * opportunities;
        const double short_of = 1.0 + std::floor(std::ldexp(static_cast<double>(rng() >> 11), -53) *
                                                 std::max(1.0, 1e-4 * total));
        if (short_of >= total) continue;
        const double defects = total - short_of;
        SCOPED_TRACE("defects " + std::to_string(defects) + " units " + std::to_string(units) +
                     " opportunities " + std::to_string(opportunities));
        const double printed = printed_sigma_level(defects, units, opportunities);
        EXPECT_TRUE(digits_right(printed, sigma_level(defects, units, opportunities, printed)))
            << "sigma_level " << printed;
    }
}

}  // namespace
}  // namespace ie::testing
