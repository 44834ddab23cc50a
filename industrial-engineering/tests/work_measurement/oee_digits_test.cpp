// OEE against its exact value, at typed inputs and where the ideal cycle
// time times the count falls below the normal range while the performance
// does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

void expect_oee_digits(double T, double D, double ct, double n, double good) {
    SCOPED_TRACE("T, D, ct, n, good " + text_of({T, D, ct, n, good}));
    using ko::coerce::GivenValue;
    const Answer answer = compute("ie_oee", {{"planned_time", GivenValue::real(T)},
                                             {"downtime", GivenValue::real(D)},
                                             {"ideal_cycle_time", GivenValue::real(ct)},
                                             {"total_count", GivenValue::real(n)},
                                             {"good_count", GivenValue::real(good)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const mpq_class run = exact(T) - exact(D);
    const mpq_class availability = run / exact(T);
    const mpq_class performance = exact(ct) * exact(n) / run;
    const mpq_class quality = exact(good) / exact(n);
    const struct {
        const char* name;
        mpq_class truth;
    } outputs[] = {{"oee", availability * performance * quality},
                   {"availability", availability},
                   {"performance", performance},
                   {"quality", quality},
                   {"run_time", run}};
    for (const auto& o : outputs)
        EXPECT_TRUE(every_digit_right(answer.number(o.name), o.truth))
            << digits_note(o.name, answer.number(o.name), o.truth);
}

TEST(OeeDigits, CountTimesCycleBelowTheNormalRange) {
    expect_oee_digits(1e-200, 0, 1e-200, 0.5e-200, 1e-201);
    expect_oee_digits(3e-160, 1e-160, 2e-170, 5e-150, 4e-150);
}

// A mantissa of up to three decimals in [1, 10).
double mantissa(std::mt19937_64& rng) {
    return std::round(std::uniform_real_distribution<double>(1, 10)(rng) * 1000) / 1000;
}

TEST(OeeDigits, RandomTypedInputs) {
    std::mt19937_64 rng(13);
    for (int i = 0; i < 200; ++i) {
        // Minutes, a typed cycle time and counts the run time allows.
        const double T = std::round(std::uniform_real_distribution<double>(60, 1000)(rng));
        const double D = std::round(std::uniform_real_distribution<double>(0, 0.5)(rng) * T);
        const double ct =
            std::round(std::uniform_real_distribution<double>(0.1, 5)(rng) * 100) / 100;
        const double most = std::floor((T - D) / ct);
        const double n =
            std::fmax(1.0, std::floor(std::uniform_real_distribution<double>(0.3, 1)(rng) * most));
        const double good = std::floor(std::uniform_real_distribution<double>(0, 1)(rng) * n);
        expect_oee_digits(T, D, ct, n, good);
    }
}

TEST(OeeDigits, RandomInputsWhoseProductFallsBelowTheNormalRange) {
    std::mt19937_64 rng(17);
    for (int i = 0; i < 200; ++i) {
        // T near 10^-a; ct near 10^-b and n near 10^-c with b + c past 308, so
        // that ct n is subnormal or 0 while the performance, near 10^-(b + c - a),
        // stays between 1e-290 and 1e-3.
        const int a = std::uniform_int_distribution<int>(150, 300)(rng);
        const int p = std::uniform_int_distribution<int>(std::max(3, 309 - a), 290)(rng);
        const int b = std::uniform_int_distribution<int>(std::max(20, a + p - 300),
                                                         std::min(300, a + p - 20))(rng);
        const int c = a + p - b;
        const double T = mantissa(rng) * std::pow(10.0, -a);
        const double D = std::uniform_real_distribution<double>(0, 0.5)(rng) * T;
        const double ct = mantissa(rng) * std::pow(10.0, -b);
        const double n = mantissa(rng) * std::pow(10.0, -c);
        const double good = std::uniform_real_distribution<double>(0, 1)(rng) * n;
        expect_oee_digits(T, D, ct, n, good);
    }
}

}  // namespace
}  // namespace ie::testing
