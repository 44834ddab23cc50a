// The sum of squared residuals of the least-squares line through the points
// (x_i, y_i), each residual taken about the means, e_i = (y_i - y_bar) -
// b (x_i - x_bar), in double-double. Where the line runs far from the origin
// (a driver offset near 1e6, a steep line through the years) or fits tightly,
// (y_i - a) - b x_i subtracts numbers far larger than the residual, and its
// doubles keep only their last bits of it; this road keeps its digits.
#pragma once

#include <span>

namespace ie::procedures {

// SSE of the line of slope S_xy/S_xx through the means, for two lists of the
// same length (at least 2) of finite values well inside the double range.
[[nodiscard]] double residual_sum_of_squares(std::span<const double> x,
                                             std::span<const double> y);

// Whether the double road's SSE, from residuals (y_i - a) - b x_i, may carry
// an error past about 2^-45 of it: each residual's rounding is a few ulps of
// |y_i| + |a| + |b x_i|, so the error of SSE stays below 2^-45 of it while the
// sum of those magnitudes squared is below 2^12 SSE (taken aside, no step
// charged). An SSE of 0 beside points off the origin counts as such a one.
[[nodiscard]] bool residuals_cancelled(std::span<const double> x, std::span<const double> y,
                                       double a, double b, double sse);

}  // namespace ie::procedures
