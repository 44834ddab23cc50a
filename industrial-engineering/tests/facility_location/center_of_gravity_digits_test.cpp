// The centre of gravity against its exact value, at typed inputs and with
// coordinates and loads far from 1: moments past the largest double or below
// the normal range while the centre stays a normal double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

void expect_centre_digits(const std::vector<double>& x, const std::vector<double>& y,
                          const std::vector<double>& w) {
    SCOPED_TRACE("x " + text_of(x) + ", y " + text_of(y) + ", weights " + text_of(w));
    const Answer answer = compute("ie_center_of_gravity",
                                  {{"x", numbers(x)}, {"y", numbers(y)}, {"weights", numbers(w)}});
    mpq_class total = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        total += exact(w[i]);
        mx += exact(x[i]) * exact(w[i]);
        my += exact(y[i]) * exact(w[i]);
    }
    const struct {
        const char* name;
        mpq_class truth;
    } outputs[] = {{"x", mx / total}, {"y", my / total}, {"total_weight", total}};
    for (const auto& o : outputs)
        if (past_the_doubles(o.truth)) {
            EXPECT_FALSE(answer.solved()) << o.name << " is past the largest double";
            return;
        }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    for (const auto& o : outputs) {
        // A centre below the normal range is not judged here.
        if (o.truth != 0 && abs(o.truth) < exact(DBL_MIN)) continue;
        EXPECT_TRUE(every_digit_right(answer.number(o.name), o.truth))
            << digits_note(o.name, answer.number(o.name), o.truth);
    }
}

// A number with up to four digits times 10^e, e drawn from [low, high].
double scaled(std::mt19937_64& rng, int low, int high) {
    const double digits =
        std::round(std::uniform_real_distribution<double>(1, 10)(rng) * 1000) / 1000;
    return digits * std::pow(10.0, std::uniform_int_distribution<int>(low, high)(rng));
}

TEST(CenterOfGravityDigits, MomentsLeavingTheDoubles) {
    expect_centre_digits({1e-200}, {1e-200}, {1e-200});  // each moment underflows
    expect_centre_digits({2.7e161, 3.9e62, 3.439e-228}, {2.06747e-244, 2.74e-275, 2.58e257},
                         {1e-271, 6.013e-75, 6.38633e269});
    expect_centre_digits({DBL_MAX, -DBL_MAX / 2}, {1, 2}, {DBL_MAX, DBL_MAX / 4});
}

TEST(CenterOfGravityDigits, RandomTypedAndExtremeInputs) {
    std::mt19937_64 rng(29);
    for (int i = 0; i < 300; ++i) {
        const bool extreme = i % 2 == 1;
        const std::size_t n = 1 + rng() % 6;
        std::vector<double> x(n), y(n), w(n);
        const int low = std::uniform_int_distribution<int>(-320, 250)(rng);
        const int wlow = std::uniform_int_distribution<int>(-320, 250)(rng);
        for (std::size_t j = 0; j < n; ++j) {
            // Kilometres with a decimal and whole loads, or any size.
            x[j] = extreme
                       ? scaled(rng, low, low + 60) * (rng() % 2 ? 1 : -1)
                       : std::round(std::uniform_real_distribution<double>(-2000, 2000)(rng)) / 10;
            y[j] = extreme ? scaled(rng, low, low + 60)
                           : std::round(std::uniform_real_distribution<double>(0, 2000)(rng)) / 10;
            w[j] = extreme ? scaled(rng, wlow, wlow + 60)
                           : std::round(std::uniform_real_distribution<double>(0, 5000)(rng));
        }
        if (w.front() == 0.0) w.front() = 1.0;
        expect_centre_digits(x, y, w);
    }
}

}  // namespace
}  // namespace ie::testing

namespace ie::testing {
namespace {

// Points nearly balanced about the origin: the moments cancel to a centre far
// smaller than each of them, which a sum of rounded moments cannot give.
TEST(CenterOfGravityDigits, NearlyBalancedPoints) {
    expect_centre_digits({340.92, 811.59, -340.92, -811.63}, {-2.37, -0.71, 4.97, 0.44},
                         {97, 46, 97, 46});
    std::mt19937_64 rng(7851);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        std::vector<double> x, y, w;
        const std::size_t pairs = 1 + rng() % 4;
        for (std::size_t j = 0; j < pairs; ++j) {
            const double a = std::round(unit(rng) * 1e5) / 100;
            const double load = std::round(1 + unit(rng) * 100);
            const double hair = (static_cast<double>(rng() % 9) - 4) / 100;
            x.insert(x.end(), {a, -a + hair});
            y.insert(y.end(), {std::round(unit(rng) * 1000 - 500) / 100,
                               std::round(unit(rng) * 1000 - 500) / 100});
            w.insert(w.end(), {load, load});
        }
        expect_centre_digits(x, y, w);
    }
}

}  // namespace
}  // namespace ie::testing
