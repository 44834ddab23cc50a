// The least-squares line through the points (x_i, y_i) taken about the means,
// in double-double: each residual as e_i = (y_i - y_bar) - b (x_i - x_bar) and
// the forecast as y_bar + b (x - x_bar). Where the line runs far from the
// origin (a driver offset near 1e6, a steep line through the years) or fits
// tightly, (y_i - a) - b x_i and a + b x subtract numbers far larger than
// their result, and doubles keep only the last bits of it; this road keeps
// its digits.
#pragma once

#include <span>

#include "procedures/double_double.h"

namespace ie::procedures {

struct CenteredLine {
    DoubleDouble x_bar, y_bar;
    DoubleDouble b;  // S_xy / S_xx
    double sse = 0.0;  // the sum of the squared residuals

    // The line through two lists of the same length (at least 2) of finite
    // values well inside the double range, whose x vary.
    [[nodiscard]] static CenteredLine of(std::span<const double> x, std::span<const double> y);

    // y_bar + b (x - x_bar), rounded once.
    [[nodiscard]] double at(double x) const;
};

// Whether the double road's SSE, from residuals (y_i - a) - b x_i, may carry
// an error past about 2^-45 of it: each residual's rounding is a few ulps of
// |y_i| + |a| + |b x_i|, so the error of SSE stays below 2^-45 of it while the
// sum of those magnitudes squared is below 2^12 SSE (taken aside, no step
// charged). An SSE of 0 beside points off the origin counts as such a one.
[[nodiscard]] bool residuals_cancelled(std::span<const double> x, std::span<const double> y,
                                       double a, double b, double sse);

}  // namespace ie::procedures
