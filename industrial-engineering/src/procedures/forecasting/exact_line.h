// The least-squares line through points (x_i, y_i) taken exactly, for data
// that span more than the double range holds at once (a pair at the largest
// double beside ordinary points), where the double road, even on data brought
// near 1 by a power of two, loses the small points its intercept and residuals
// are made of. Each output is rounded once from its exact value: one past the
// largest double is infinite, and its answer refused.
#pragma once

#include <gmpxx.h>

#include <span>

namespace ie::procedures {

class ExactLine {
public:
    // Two lists of the same length (at least 2) of finite values, whose x vary.
    [[nodiscard]] static ExactLine of(std::span<const double> x, std::span<const double> y);

    [[nodiscard]] double slope() const;
    [[nodiscard]] double intercept() const;
    [[nodiscard]] double at(double x) const;  // a + b x
    [[nodiscard]] double r() const;           // S_xy / sqrt(S_xx S_yy); y must vary
    [[nodiscard]] double r_squared() const;
    [[nodiscard]] double standard_error() const;  // sqrt(SSE / (n - 2)); n > 2

    // Whether |b| is at most `threshold`.
    [[nodiscard]] bool slope_within(double threshold) const;

    // The line taken as flat: slope 0 through the mean of y.
    void flatten();

private:
    long n_ = 0;
    mpq_class y_bar_, b_, a_, sse_, r_squared_;
    int sign_of_sxy_ = 0;
};

}  // namespace ie::procedures
