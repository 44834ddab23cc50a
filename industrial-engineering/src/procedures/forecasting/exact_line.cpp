/*
 * Reads each list as integers times one power of two, builds the sums and then the line as exact
 * rationals in those units, scales them back at the end of of(), and leaves rounding to the
 * accessors.
 */
#include "procedures/forecasting/exact_line.h"

#include <cstddef>

#include "procedures/exact_sums.h"

namespace ie::procedures {

ExactLine ExactLine::of(std::span<const double> x, std::span<const double> y) {
    // In units 2^ex and 2^ey: n S_xx = n sum X^2 - (sum X)^2, and alike.
    const ExactValues X = ExactValues::of(x);
    const ExactValues Y = ExactValues::of(y);
    const auto n = static_cast<long>(x.size());
    const mpz_class sx = X.sum();
    const mpz_class sy = Y.sum();
    mpz_class sxx = 0;
    mpz_class sxy = 0;
    mpz_class syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += X.units[i] * X.units[i];
        sxy += X.units[i] * Y.units[i];
        syy += Y.units[i] * Y.units[i];
    }
    // Multiplying by n keeps the centred sums whole: X of 1, 2, 3 gives 3 * 14 - 36 = 6, three
    // times S_xx = 2.
    const mpz_class n_sxx = n * sxx - sx * sx;
    const mpz_class n_sxy = n * sxy - sx * sy;
    const mpz_class n_syy = n * syy - sy * sy;

    ExactLine line;
    line.n_ = n;
    line.b_ = ratio(n_sxy, n_sxx);
    // a = (sum Y - b sum X) / n, in units 2^ey.
    line.a_ = (mpq_class(sy) - line.b_ * mpq_class(sx)) / n;
    // SSE = S_yy - S_xy^2 / S_xx, in units 2^(2 ey).
    line.sse_ = (mpq_class(n_syy) - ratio(n_sxy * n_sxy, n_sxx)) / n;
    // With constant y the ratio would be 0 / 0, so r_squared_ stays 0.
    if (n_syy != 0) line.r_squared_ = ratio(n_sxy * n_sxy, n_sxx * n_syy);
    line.sign_of_sxy_ = sgn(n_sxy);
    // Only after a_, which needs b_ still in integer units; exponents of 3 for Y and 1 for X
    // multiply b_ by 4.
    line.b_ = times_power_of_two(line.b_, Y.exponent - X.exponent);
    line.a_ = times_power_of_two(line.a_, Y.exponent);
    line.y_bar_ = times_power_of_two(mpq_class(sy) / n, Y.exponent);
    line.sse_ = times_power_of_two(line.sse_, 2 * Y.exponent);
    return line;
}

double ExactLine::slope() const {
    return rounded(b_);
}

double ExactLine::intercept() const {
    return rounded(a_);
}

double ExactLine::at(double x) const {
    return rounded(a_ + b_ * exact(x));
}

double ExactLine::r() const {
    const double magnitude = rounded_sqrt(r_squared_);
    return sign_of_sxy_ < 0 ? -magnitude : magnitude;
}

double ExactLine::r_squared() const {
    return rounded(r_squared_);
}

double ExactLine::standard_error() const {
    return rounded_sqrt(sse_ / (n_ - 2));
}

bool ExactLine::slope_within(double threshold) const {
    return abs(b_) <= exact(threshold);
}

// Moves slope(), intercept(), at() and slope_within(); r(), r_squared() and standard_error() still
// answer for the fitted line.
void ExactLine::flatten() {
    b_ = 0;
    a_ = y_bar_;
}

}  // namespace ie::procedures
