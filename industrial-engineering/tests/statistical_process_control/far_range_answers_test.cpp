// Answers whose exact outputs are ordinary doubles although a careful step on
// the way leaves the double range, and complements whose rounding the double
// road cannot see: the u chart of 1e150 .. 1e300 per unit over as many units
// (its careful lower limit forms u n), and the yield 1 - DPO near 0.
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

// Both magnitudes are drawn log-uniformly, so u n runs from 1e300 to 1e600 while sigma = sqrt(u /
// n) stays between 1e-75 and 1e75. Since u n is far above 9, u - 3 sigma is positive and the
// reference needs no floor at 0.
TEST(FarRangeAnswers, UChartsWhoseCountOfDefectsPassesTheDoubles) {
    std::mt19937_64 rng(7811);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const double u = typed(std::pow(10.0, 150 + 150 * unit(rng)), 4);
        const double units = typed(std::pow(10.0, 150 + 150 * unit(rng)), 4);
        SCOPED_TRACE("u, units " + text_of({u, units}));
        const Answer answer = compute("ie_u_chart_limits", {{"u_bar", GivenValue::real(u)},
                                                            {"units", GivenValue::real(units)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // The quotient is an exact rational, rounded once on entering 1024 bits. That width, about
        // 308 digits, is needed because u / sigma = sqrt(u n) reaches 1e300: a much narrower
        // reference would lose 3 sigma altogether when it is taken from u.
        Mpfr sigma(exact(u) / exact(units), 1024);
        mpfr_sqrt(sigma.get(), sigma.get(), MPFR_RNDN);
        Mpfr lcl(exact(u), 1024), ucl(exact(u), 1024);
        Mpfr reach(1024);
        mpfr_mul_ui(reach.get(), sigma.get(), 3, MPFR_RNDN);
        mpfr_sub(lcl.get(), lcl.get(), reach.get(), MPFR_RNDN);
        mpfr_add(ucl.get(), ucl.get(), reach.get(), MPFR_RNDN);
        EXPECT_TRUE(digits_right(answer.number("sigma_u"), sigma));
        EXPECT_TRUE(digits_right(answer.number("lcl"), lcl));
        EXPECT_TRUE(digits_right(answer.number("ucl"), ucl));
        EXPECT_EQ(answer.number("center"), u);
    }
}

// u / n is 1, so sigma is 1 and the limits are 1e200 - 3 and 1e200 + 3. Neighbouring doubles there
// lie more than 1e184 apart, so both round back to 1e200 and plain equality is the right test.
TEST(FarRangeAnswers, TheReportedUChart) {
    const Answer answer = compute("ie_u_chart_limits", {{"u_bar", GivenValue::real(1e200)},
                                                        {"units", GivenValue::real(1e200)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("ucl"), 1e200);
    EXPECT_EQ(answer.number("lcl"), 1e200);
    EXPECT_EQ(answer.number("center"), 1e200);
    EXPECT_EQ(answer.number("sigma_u"), 1.0);
}

TEST(FarRangeAnswers, YieldsNearZero) {
    std::mt19937_64 rng(7812);
    for (int i = 0; i < 300; ++i) {
        const double units = static_cast<double>(1 + rng() % 1000000);
        const double opportunities = static_cast<double>(1 + rng() % 100);
        const double all = units * opportunities;
        // A whole count strictly between 0 and the total needs at least 2 opportunities.
        if (all < 2) continue;
        // Defects within a thousandth of every opportunity, and anywhere.
        const double defects =
            i % 3 == 2 ? std::floor(all * std::uniform_real_distribution<double>(0.001, 0.999)(rng))
                       : all - static_cast<double>(1 + rng() % std::max<long>(1, long(all / 1000)));
        // The floored draw can reach 0 on a small total: 50 * 0.01 = 0.5 floors to 0.
        if (defects <= 0 || defects >= all) continue;
        SCOPED_TRACE("defects, units, opportunities " + text_of({defects, units, opportunities}));
        const Answer answer =
            compute("ie_dpmo_sigma_level", {{"defects", GivenValue::real(defects)},
                                            {"units", GivenValue::real(units)},
                                            {"opportunities", GivenValue::real(opportunities)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // Kept rational so that 1 - dpo cancels without loss: 999 defects in 1000 leave exactly
        // 1/1000.
        const mpq_class dpo = exact(defects) / (exact(units) * exact(opportunities));
        EXPECT_TRUE(every_digit_right(answer.number("yield"), 1 - dpo))
            << digits_note("yield", answer.number("yield"), 1 - dpo);
        EXPECT_TRUE(every_digit_right(answer.number("dpo"), dpo));
    }
}

// 30162 * 42 = 1266804, so the yield is 2 / 1266804. Subtracting a DPO rounded to a double could
// be off by about 5.5e-17, a relative 3.5e-11, enough to disturb the 12 digits expected here.
TEST(FarRangeAnswers, TheReportedYield) {
    const Answer answer = compute("ie_dpmo_sigma_level", {{"defects", GivenValue::real(1266802)},
                                                          {"units", GivenValue::real(30162)},
                                                          {"opportunities", GivenValue::real(42)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(ko::num::shortest_text(answer.number("yield")), "1.57877619584e-06");
}

}  // namespace
}  // namespace ie::testing
