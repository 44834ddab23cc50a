// The unit time of the cumulative-average curve, T1 N^(b+1) - T1 (N-1)^(b+1),
// against its exact value where the two totals agree in their leading digits:
// many units, and rates near one half, where b + 1 = log2(2r) is small. The
// reference is taken in MPFR with enough bits to hold every cancelled digit.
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

constexpr mpfr_prec_t BITS = 1024;

TEST(UnitTimeDigits, ManyUnitsAndRatesNearOneHalf) {
    std::mt19937_64 rng(4912);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
        const double T1 = typed(0.5 + unit(rng) * 500, 4);
        const int k = 2 + static_cast<int>(rng() % 12);
        // Half the rates within 10^-k of one half, half anywhere in [0.3, 1].
        const double r = i % 2 == 0 ? typed(0.5 + (unit(rng) - 0.5) * std::pow(10.0, -k), k + 4)
                                    : typed(0.3 + 0.7 * unit(rng), 4);
        const double N = std::floor(std::pow(10.0, 12 * unit(rng)));
        SCOPED_TRACE("T1, r, N " + text_of({T1, r, N}));
        const Answer answer = compute("ie_learning_curve_cumulative_average",
                                      {{"first_unit_time", GivenValue::real(T1)},
                                       {"learning_rate", GivenValue::real(r)},
                                       {"units", GivenValue::real(N)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // b + 1 = log2(2r); unit time T1 (N^(b+1) - (N-1)^(b+1)).
        Mpfr e(2 * exact(r), BITS), later(exact(N), BITS), earlier(exact(N) - 1, BITS);
        mpfr_log2(e.get(), e.get(), MPFR_RNDN);
        mpfr_pow(later.get(), later.get(), e.get(), MPFR_RNDN);
        if (N > 1) {
            mpfr_pow(earlier.get(), earlier.get(), e.get(), MPFR_RNDN);
            mpfr_sub(later.get(), later.get(), earlier.get(), MPFR_RNDN);
        }
        const Mpfr first(exact(T1), BITS);
        mpfr_mul(later.get(), later.get(), first.get(), MPFR_RNDN);
        EXPECT_TRUE(digits_right(answer.number("unit_time"), later))
            << "unit_time: printed " << ko::num::shortest_text(answer.number("unit_time"))
            << ", exact about " << ko::num::shortest_text(later.to_double());
    }
}

}  // namespace
}  // namespace ie::testing
