// The rectilinear location where its steps pass the largest double while its
// answer does not: city-block distances past it that small loads bring back,
// and loads whose total passes it. References are exact rationals: the
// weighted median where the exact running total of the loads first reaches
// half of theirs, and the exact total weighted distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

// The first value, in ascending order, at which the exact running total of
// the weights reaches half their sum (the inputs keep the median unique).
double median_of(const std::vector<double>& v, const std::vector<double>& w) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return v[a] < v[b]; });
    mpq_class total = 0, running = 0;
    for (const double x : w)
        total += exact(x);
    for (const std::size_t i : order) {
        running += exact(w[i]);
        if (2 * running >= total) return v[i];
    }
    return v[order.back()];
}

void expect_location(const std::vector<double>& x, const std::vector<double>& y,
                     const std::vector<double>& w) {
    SCOPED_TRACE("x " + text_of(x) + ", y " + text_of(y) + ", weights " + text_of(w));
    const Answer answer = compute("ie_rectilinear_location",
                                  {{"x", numbers(x)}, {"y", numbers(y)}, {"weights", numbers(w)}});
    const double mx = median_of(x, w), my = median_of(y, w);
    mpq_class total = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        total += exact(w[i]) * (abs(exact(mx) - exact(x[i])) + abs(exact(my) - exact(y[i])));
    if (past_the_doubles(total)) {
        EXPECT_FALSE(answer.solved());
        return;
    }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    EXPECT_EQ(answer.number("x"), mx);
    EXPECT_EQ(answer.number("y"), my);
    EXPECT_TRUE(every_digit_right(answer.number("total_weighted_distance"), total))
        << digits_note("total_weighted_distance", answer.number("total_weighted_distance"), total);
}

TEST(RectilinearLimits, DistancesPastTheLargestDoubleBroughtBack) {
    expect_location({-1.5e308, 1.5e308, 0}, {0, 0, 0}, {0.25, 0.25, 1});
    expect_location({-1e308, 1e308, 2}, {-1e308, 1e308, 3}, {1e-10, 1e-10, 5});
    std::mt19937_64 rng(7861);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const std::size_t n = 2 + rng() % 5;
        std::vector<double> x(n), y(n), w(n);
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = procedures::testing::typed(unit(rng) * (rng() % 2 ? 1.7e308 : 1000), 4);
            y[j] = procedures::testing::typed(unit(rng) * (rng() % 2 ? 1.7e308 : 1000), 4);
            w[j] = procedures::testing::typed(std::fabs(unit(rng)) * (rng() % 2 ? 1e-300 : 10), 3);
        }
        if (w[0] == 0.0) w[0] = 1.0;
        // Unequal loads on both sides keep the medians unique.
        w[n - 1] += 1e-3;
        expect_location(x, y, w);
    }
}

TEST(RectilinearLimits, LoadsWhoseTotalPassesTheLargestDouble) {
    expect_location({1, 2, 3}, {5e-324, 3.98e-301, 1e-310}, {DBL_MAX, DBL_MAX / 2, DBL_MAX / 4});
    expect_location({-4, 7, 9, 2}, {1, 2, 3, 4}, {DBL_MAX, DBL_MAX, 1, DBL_MAX / 3});
}

}  // namespace
}  // namespace ie::testing
