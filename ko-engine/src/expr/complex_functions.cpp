#include "expr/complex_functions.h"

#include <cmath>
#include <limits>

#include "expr/hypot_f64.h"
#include "num/float_kernels.h"
#include "num/hyperbolic_kernels.h"

namespace ko::expr {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double HALF_PI = 1.5707963267948966;

// log(s + iz) with s = sqrt(1 - z²): the logarithm both inverse functions are
// built on, outside the real interval [-1, 1].
ComplexValue inverse_sine_log(ComplexValue z) {
    const double a = z.re;
    const double b = z.im;
    const ComplexValue z_squared{a * a - b * b, 2.0 * a * b};
    // A complex subtraction from (1, 0): for a real z the imaginary part is
    // 0 - (±0) = +0, which puts the square root of a negative w on the upper
    // side of the cut.
    const ComplexValue w{1.0 - z_squared.re, 0.0 - z_squared.im};
    const ComplexValue s = complex_pow(w, ComplexValue{0.5, 0.0});
    return complex_log(ComplexValue{s.re - b, s.im + a});
}

}  // namespace

ComplexValue complex_log(ComplexValue z) {
    if (z.re > 0.0 && z.im == 0.0) return {num::log_kernel(z.re), 0.0};
    return {num::log_kernel(hypot_f64(z.re, z.im)), std::atan2(z.im, z.re)};
}

ComplexValue complex_exp(ComplexValue z) {
    const double e = num::exp_kernel(z.re);
    if (z.im == 0.0) return {e, 0.0};
    return {e * std::cos(z.im), e * std::sin(z.im)};
}

ComplexValue complex_sin(ComplexValue z) {
    if (z.im == 0.0) return {std::sin(z.re), 0.0};
    return {std::sin(z.re) * num::cosh_kernel(z.im), std::cos(z.re) * num::sinh_kernel(z.im)};
}

ComplexValue complex_cos(ComplexValue z) {
    if (z.im == 0.0) return {std::cos(z.re), 0.0};
    return {std::cos(z.re) * num::cosh_kernel(z.im), -std::sin(z.re) * num::sinh_kernel(z.im)};
}

ComplexValue complex_pow(ComplexValue z, ComplexValue w) {
    const double a = z.re;
    const double b = z.im;
    const double c = w.re;
    const double d = w.im;
    if (b == 0.0 && d == 0.0) {
        // A positive base, or a whole exponent (infinities count as whole): the
        // real power, which keeps the sign of a negative base's odd power.
        if (a > 0.0 || c == std::trunc(c)) return {num::pow_kernel(a, c), 0.0};
        if (a == 0.0) {
            if (c > 0.0) return {0.0, 0.0};
            // 0 to a NaN power has no value; to a negative one it is a pole.
            return {std::isnan(c) ? NaN : INF, 0.0};
        }
        // A negative (or NaN) base with a fractional exponent: the principal value.
    } else if (b == 0.0 && a == 0.0) {
        return {c > 0.0 ? 0.0 : NaN, 0.0};
    }
    const ComplexValue l = complex_log(z);
    if (d == 0.0 && l.im == 0.0) return {num::exp_kernel(c * l.re), 0.0};
    const double r = c * l.re - d * l.im;
    const double t = c * l.im + l.re * d;
    const double e = num::exp_kernel(r);
    if (t == 0.0) return {e, 0.0};
    return {e * std::cos(t), e * std::sin(t)};
}

ComplexValue complex_asin(ComplexValue z) {
    if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::asin(z.re), 0.0};
    const ComplexValue l = inverse_sine_log(z);
    return {l.im, -l.re};
}

ComplexValue complex_acos(ComplexValue z) {
    if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return {std::acos(z.re), 0.0};
    const ComplexValue l = inverse_sine_log(z);
    return {HALF_PI - l.im, l.re};
}

}  // namespace ko::expr
