// The weighted moving average against its exact value, at typed inputs and
// with observations and weights far from 1: products past the largest double
// or below the normal range while the forecast stays a normal double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

void expect_forecast_digits(const std::vector<double>& A, const std::vector<double>& w) {
    SCOPED_TRACE("data " + text_of(A) + ", weights " + text_of(w));
    const Answer answer =
        compute("ie_weighted_moving_average", {{"data", numbers(A)}, {"weights", numbers(w)}});
    mpq_class weight_sum = 0;
    mpq_class total = 0;
    const std::size_t offset = A.size() - w.size();
    for (std::size_t i = 0; i < w.size(); ++i) {
        weight_sum += exact(w[i]);
        total += exact(w[i]) * exact(A[offset + i]);
    }
    const mpq_class forecast = total / weight_sum;
    if (past_the_doubles(weight_sum) || past_the_doubles(forecast)) {
        EXPECT_FALSE(answer.solved());
        return;
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_TRUE(every_digit_right(answer.number("weight_sum"), weight_sum));
    // A forecast below the normal range is not judged here.
    if (forecast != 0 && abs(forecast) < exact(DBL_MIN)) return;
    EXPECT_TRUE(every_digit_right(answer.number("forecast"), forecast))
        << digits_note("forecast", answer.number("forecast"), forecast);
}

// A number with up to four digits times 10^e, e drawn from [low, high].
double scaled(std::mt19937_64& rng, int low, int high) {
    const double digits =
        std::round(std::uniform_real_distribution<double>(1, 10)(rng) * 1000) / 1000;
    return digits * std::pow(10.0, std::uniform_int_distribution<int>(low, high)(rng));
}

TEST(WeightedMovingAverageDigits, ProductsLeavingTheDoubles) {
    expect_forecast_digits({1e-200}, {1e-200});  // one value, one weight: their product underflows
    expect_forecast_digits({DBL_MAX, DBL_MAX}, {DBL_MAX, 1.0});
    expect_forecast_digits({DBL_MAX, -DBL_MAX, DBL_MAX}, {1.0, 1.0, 1.0});
    expect_forecast_digits({1e300, 1e-300}, {0.0, 1e-300});
}

TEST(WeightedMovingAverageDigits, RandomTypedAndExtremeInputs) {
    std::mt19937_64 rng(23);
    for (int i = 0; i < 300; ++i) {
        const bool extreme = i % 2 == 1;
        const std::size_t k = 1 + rng() % 5;
        std::vector<double> A(k + rng() % 3), w(k);
        // Observations of a few digits or of any size and sign; weights of two
        // decimals or of any size.
        const int low = extreme ? std::uniform_int_distribution<int>(-320, 250)(rng) : 0;
        for (double& a : A)
            a = extreme ? scaled(rng, low, low + 60) * (rng() % 2 ? 1 : -1)
                        : std::round(std::uniform_real_distribution<double>(0, 500)(rng));
        const int wlow = extreme ? std::uniform_int_distribution<int>(-320, 250)(rng) : 0;
        for (double& x : w)
            x = extreme ? scaled(rng, wlow, wlow + 60)
                        : std::round(std::uniform_real_distribution<double>(0, 1)(rng) * 100) / 100;
        if (w.back() == 0.0) w.back() = 0.5;
        expect_forecast_digits(A, w);
    }
}

}  // namespace
}  // namespace ie::testing
