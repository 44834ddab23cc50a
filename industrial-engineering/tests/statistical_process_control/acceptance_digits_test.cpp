// Acceptance sampling against its exact value where the lot is nearly always
// accepted: the producer's risk 1 - Pa, and the inspection it adds, are small
// beside Pa's rounding. The binomial sums are exact rationals of the double p.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;
using procedures::testing::typed;

// sum of C(n, j) p^j (1 - p)^(n - j) over first <= j <= last.
mpq_class binomial_terms(int n, int first, int last, const mpq_class& p) {
    mpq_class total = 0;
    for (int j = first; j <= last; ++j) {
        mpz_class coefficient;
        mpz_bin_uiui(coefficient.get_mpz_t(), n, j);
        mpq_class term = coefficient;
        for (int i = 0; i < j; ++i) term *= p;
        for (int i = j; i < n; ++i) term *= 1 - p;
        total += term;
    }
    return total;
}

TEST(AcceptanceDigits, LotsNearlyAlwaysAccepted) {
    std::mt19937_64 rng(5071);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 150; ++i) {
        const int n = 2 + static_cast<int>(rng() % 60);
        const int c = static_cast<int>(rng() % std::min(n, 4));
        const int k = 2 + static_cast<int>(rng() % 7);
        const double p = typed((1 + 9 * unit(rng)) * std::pow(10.0, -k), 3);
        const double N = n + std::floor(unit(rng) * 10000);
        SCOPED_TRACE("n, c, p, N " + text_of({double(n), double(c), p, N}));
        const Answer answer = compute("ie_acceptance_sampling",
                                      {{"sample_size", GivenValue::real(n)},
                                       {"acceptance_number", GivenValue::real(c)},
                                       {"fraction_defective", GivenValue::real(p)},
                                       {"lot_size", GivenValue::real(N)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        const mpq_class accept = binomial_terms(n, 0, c, exact(p));
        const mpq_class reject = binomial_terms(n, c + 1, n, exact(p));
        const std::pair<const char*, mpq_class> outputs[] = {
            {"probability_accept", accept},
            {"probability_reject", reject},
            {"ati", n + reject * (exact(N) - n)},
            {"aoq", accept * exact(p) * (exact(N) - n) / exact(N)}};
        for (const auto& [name, truth] : outputs)
            EXPECT_TRUE(every_digit_right(answer.number(name), truth))
                << digits_note(name, answer.number(name), truth);
    }
}

}  // namespace
}  // namespace ie::testing
