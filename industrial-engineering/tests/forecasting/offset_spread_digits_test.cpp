// Every printed digit of the regression where the data spread far below their
// magnitude: y near 1e5 .. 1e10 varying in their last typed decimals, x near
// 1e6 .. 1e12 by units. Rounding the mean of such data shifts every deviation
// alike, and the sums of squares about it keep only the leading digits of r,
// r^2 and the slope; references are exact rationals over the doubles read.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "procedures/forecasting/least_squares_forecasts.h"
#include "support/exact_digits.h"
#include "support/exact_line.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using ko::py::RuntimeResult;
using ko::py::testing::F;
using testing::digits_right;
using testing::exact;
using testing::float_list;
using testing::list_text;
using testing::Mpfr;
using testing::output_right;
using testing::typed;
using testing::uniform;
using testing::whole;

void expect_every_digit(const std::vector<double>& xs, const std::vector<double>& ys,
                        double x_new) {
    const testing::ExactLine fit(xs, ys);
    const RuntimeResult r = ie_regression_forecast(float_list(xs), float_list(ys), F(x_new));
    SCOPED_TRACE("x " + list_text(xs) + " y " + list_text(ys));
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_TRUE(output_right(r, "slope", fit.b));
    EXPECT_TRUE(output_right(r, "intercept", fit.a));
    EXPECT_TRUE(output_right(r, "r", fit.r()));
    EXPECT_TRUE(output_right(r, "r_squared", fit.r_squared));
    EXPECT_TRUE(output_right(r, "standard_error", fit.standard_error()));
    EXPECT_TRUE(output_right(r, "forecast", mpq_class(fit.a + fit.b * exact(x_new))));
}

TEST(OffsetSpreadDigits, ResponsesFarFromZeroBesideASmallSlope) {
    std::mt19937_64 rng(7801);
    for (int draw = 0; draw < 150; ++draw) {
        const double level =
            (draw % 2 ? 1 : -1) * std::pow(10.0, 5 + draw % 6) * uniform(rng, 1, 9.9);
        const double slope = (draw % 3 ? -1 : 1) * std::pow(10.0, uniform(rng, -4, -1));
        const int n = whole(rng, 3, 10);
        std::vector<double> xs, ys;
        for (int i = 1; i <= n; ++i) {
            xs.push_back(i);
            ys.push_back(typed(level + slope * i + uniform(rng, -1, 1) * 1e-4, whole(rng, 12, 15)));
        }
        if (ys == std::vector<double>(n, ys[0])) ys[0] += std::fabs(ys[0]) * 1e-12;
        expect_every_digit(xs, ys, n + 1.0);
    }
}

TEST(OffsetSpreadDigits, DriversFarFromZeroBesideTheirSpread) {
    std::mt19937_64 rng(7802);
    for (int draw = 0; draw < 150; ++draw) {
        const double offset = std::round(std::pow(10.0, 6 + draw % 7) * uniform(rng, 1, 9.9));
        const int n = whole(rng, 3, 10);
        std::vector<double> xs, ys;
        for (int i = 0; i < n; ++i) {
            xs.push_back(offset + whole(rng, 0, 30));
            ys.push_back(
                typed(uniform(rng, -5, 5) + 0.37 * (xs.back() - offset), whole(rng, 4, 8)));
        }
        if (xs == std::vector<double>(n, xs[0])) xs[0] += 1;
        if (ys == std::vector<double>(n, ys[0])) ys[0] += 1;
        expect_every_digit(xs, ys, offset + 40);
    }
}

TEST(OffsetSpreadDigits, TheReportedSeries) {
    expect_every_digit({1, 2, 3, 4, 5, 6, 7},
                       {652384586.1879, 652384586.1872, 652384586.1864, 652384586.1857,
                        652384586.185, 652384586.1843, 652384586.1835},
                       8);
}

}  // namespace
}  // namespace ie::procedures
