// Every printed digit of the regression and of Holt's trend right at the
// inputs people type: drivers offset by 1e3 .. 1e8 beside their spread, steep
// lines through the years, levels of 1e6 .. 1e9 beside a small trend; against
// exact rational references of the formulas over the doubles read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "procedures/forecasting/holt_trend.h"
#include "procedures/forecasting/least_squares_forecasts.h"
#include "support/body_rows.h"
#include "support/exact_digits.h"
#include "support/exact_line.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using ko::py::testing::F;
using ko::py::testing::I;
using testing::digits_right;
using testing::exact;
using testing::float_list;
using testing::list_text;
using testing::Mpfr;
using testing::output_right;
using testing::typed;
using testing::uniform;
using testing::whole;

// Draws forecasting inputs from seeded generators, runs the regression, linear trend and Holt
// bodies on them, and compares the outputs with references worked out in rational arithmetic. The
// doubles handed to a body are the same ones that exact() turns into rationals, so an expected
// value carries no rounding from the reference formulas. A trace with the inputs is set before the
// checks, so a failing draw can be rebuilt from its message. One table of fixed rows covers lines
// that fit perfectly or miss by about one rounding.
TEST(RegressionDigits, StandardErrorAndForecastOfOffsetDrivers) {
    std::mt19937_64 rng(6611);
    for (int draw = 0; draw < 120; ++draw) {
        // Drivers from 1e3 to 1e8 beside a spread of a few dozen, or years.
        const double offset = draw % 4 == 3 ? 2000.0 : std::round(std::pow(10.0, 3 + draw % 6));
        const int n = whole(rng, 3, 12);
        // The sign alternates with the parity of the draw, and the size is spread evenly over
        // powers of ten from 0.01 to 1000.
        const double slope = (draw % 2 ? 1 : -1) * std::pow(10.0, uniform(rng, -2, 3));
        const double noise = std::pow(10.0, uniform(rng, -4, 1));
        std::vector<double> xs, ys;
        for (int i = 0; i < n; ++i) {
            xs.push_back(offset + whole(rng, 0, 40));
            // The line is evaluated on the distance from the offset, so y stays near 100 plus
            // slope times at most 40 even when x is near 1e8.
            ys.push_back(typed(slope * (xs.back() - offset) + noise * uniform(rng, -1, 1) + 100,
                               whole(rng, 5, 9)));
        }
        // Equal drivers have no spread, and the slope would divide by zero. Moving the first one
        // by 1 gives, say, 1008, 1007, 1007; the y values stay as drawn.
        if (xs == std::vector<double>(n, xs[0])) xs[0] += 1;
        const double x_new = offset + 50;
        const testing::ExactLine fit(xs, ys);
        const RuntimeResult r = ie_regression_forecast(float_list(xs), float_list(ys), F(x_new));
        SCOPED_TRACE("x " + list_text(xs) + " y " + list_text(ys));
        ASSERT_TRUE(r) << r.error().message;
        // The standard error is a square root and in general not rational, so it is read as a
        // float and judged by digits_right instead of being compared with an mpq_class.
        const RuntimeValue se = testing::output(r, "standard_error");
        ASSERT_TRUE(se.is(ko::py::Kind::Float));
        EXPECT_TRUE(digits_right(se.as_float(), fit.standard_error()))
            << "standard_error " << se.as_float();
        // The mpq_class(...) wrapper turns GMP's unevaluated expression into a value before it is
        // passed on.
        EXPECT_TRUE(output_right(r, "forecast", mpq_class(fit.a + fit.b * exact(x_new))));
        EXPECT_TRUE(output_right(r, "slope", fit.b));
    }
}

TEST(RegressionDigits, LinesTheDoublesDoNotQuiteHold) {
    // 1.1, 2.2, 3.3 and 4.4 as doubles leave residuals near 1e-16, and an
    // exact line leaves none at all.
    const struct {
        std::vector<double> x, y;
    } rows[] = {
        {{1, 2, 3, 4}, {1.1, 2.2, 3.3, 4.4}},
        {{1, 2, 3.0000000000000004}, {3, 2, 1}},
        {{1, 2, 3}, {2, 4, 6}},
        {{1000001, 1000002, 1000003, 1000004, 1000005}, {1, 2, 3, 4, 5.5}},
    };
    // In the last row x lies -2 .. 2 about its mean and y has the mean 3.1, so the slope is 11/10.
    // The residuals 0.1, 0, -0.1, -0.2, 0.2 have squares summing to 0.1.
    for (const auto& row : rows) {
        SCOPED_TRACE("x " + list_text(row.x) + " y " + list_text(row.y));
        const RuntimeResult r = ie_regression_forecast(float_list(row.x), float_list(row.y),
                                                       ko::py::none_value());
        const RuntimeValue se = testing::output(r, "standard_error");
        ASSERT_TRUE(se.is(ko::py::Kind::Float));
        EXPECT_TRUE(digits_right(se.as_float(), testing::ExactLine(row.x, row.y).standard_error()))
            << se.as_float();
    }
}

TEST(TrendDigits, SeriesFarFromZeroBesideTheirSlope) {
    std::mt19937_64 rng(6613);
    for (int draw = 0; draw < 80; ++draw) {
        const double level = std::pow(10.0, 3 + draw % 6) * uniform(rng, 1, 9.99);
        const double slope = (draw % 2 ? 1 : -1) * std::pow(10.0, uniform(rng, -3, 1));
        const int n = whole(rng, 2, 20);
        const int h = whole(rng, 1, 30);
        std::vector<double> data;
        for (int t = 1; t <= n; ++t)
            data.push_back(typed(level + slope * t + uniform(rng, -1, 1) * 1e-3, whole(rng, 8, 12)));
        // The periods 1 .. n about their mean (n + 1)/2.
        mpq_class total = 0;
        for (const double y : data)
            total += exact(y);
        const mpq_class t_bar(n + 1, 2), y_bar = total / n;
        // For n = 4 the mean period is 5/2 and s_tt is 2.25 + 0.25 + 0.25 + 2.25 = 5. At least two
        // periods are drawn because a single one would leave s_tt at 0 and b undefined.
        mpq_class s_tt = 0, s_ty = 0;
        for (int t = 1; t <= n; ++t) {
            s_tt += (t - t_bar) * (t - t_bar);
            s_ty += (t - t_bar) * (exact(data[t - 1]) - y_bar);
        }
        const mpq_class b = s_ty / s_tt;
        // The intercept belongs to period 0, one before the first observation, which is why the
        // forecast below multiplies b by n + h and not by h alone.
        const mpq_class a = y_bar - b * t_bar;
        const RuntimeResult r = ie_linear_trend_forecast(float_list(data), I(h));
        SCOPED_TRACE("data " + list_text(data) + " h " + std::to_string(h));
        EXPECT_TRUE(output_right(r, "slope", b));
        EXPECT_TRUE(output_right(r, "intercept", a));
        EXPECT_TRUE(output_right(r, "forecast", mpq_class(a + b * (n + h))));
    }
}

TEST(HoltDigits, LargeLevelsBesideASmallTrend) {
    std::mt19937_64 rng(6612);
    for (int draw = 0; draw < 80; ++draw) {
        const double level = std::pow(10.0, 6 + draw % 4) * uniform(rng, 1, 9.99);
        const double trend = typed(uniform(rng, -5, 5), 3);
        const int n = whole(rng, 2, 25);
        std::vector<double> data;
        for (int t = 0; t < n; ++t)
            data.push_back(typed(level + trend * t + uniform(rng, -1, 1), whole(rng, 9, 12)));
        const double alpha = typed(uniform(rng, 0.05, 1), 2);
        const double beta = typed(uniform(rng, 0.05, 1), 2);
        const double start = typed(level, 10);
        const int h = whole(rng, 1, 12);
        mpq_class L = exact(start), T = exact(trend);
        const mpq_class a = exact(alpha), b = exact(beta);
        for (const double A : data) {
            // The trend update needs the level from before this observation, so it is kept before
            // L is overwritten. With level 11, trend 2, alpha 0.2, beta 0.4 and the observation
            // 12, L becomes 2.4 + 0.8 * 13 = 12.8 and T becomes 0.4 * 1.8 + 0.6 * 2 = 1.92.
            const mpq_class P = L;
            L = a * exact(A) + (1 - a) * (L + T);
            T = b * (L - P) + (1 - b) * T;
        }
        const RuntimeResult r = ie_holt_trend(float_list(data), F(alpha), F(beta), F(start),
                                              F(trend), I(h));
        SCOPED_TRACE("data " + list_text(data) + " alpha " + std::to_string(alpha) + " beta " +
                     std::to_string(beta) + " level " + std::to_string(start) + " trend " +
                     std::to_string(trend) + " h " + std::to_string(h));
        EXPECT_TRUE(output_right(r, "level", L));
        EXPECT_TRUE(output_right(r, "trend", T));
        EXPECT_TRUE(output_right(r, "forecast", mpq_class(L + h * T)));
    }
}

}  // namespace
}  // namespace ie::procedures
