#include "py/complex_value.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "num/float_kernels.h"
#include "py/float_value.h"

namespace ko::py {

namespace {

Complex product(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

RuntimeValue of(Complex c) {
    return complex_value(c.re, c.im);
}

// Largest integer exponent taken by repeated squaring; larger ones go polar.
constexpr double MAX_SQUARING_EXPONENT = 100.0;

// p ** n for n >= 1 by square-and-multiply from the lowest bit.
Complex power_by_squaring(Complex p, long n) {
    Complex r{1.0, 0.0};
    for (long mask = 1; mask <= n; mask <<= 1) {
        if ((n & mask) != 0) r = product(r, p);
        if ((mask << 1) <= n) p = product(p, p);
    }
    return r;
}

// a ** n for an integer n with |n| <= 100.
RuntimeResult integer_power(Complex a, long n) {
    if (n == 0) return complex_value(1.0, 0.0);
    if (n > 0) return of(power_by_squaring(a, n));
    const Complex p = power_by_squaring(a, -n);
    // 1 / p, dividing through by the larger part.
    if (std::fabs(p.re) < std::fabs(p.im)) {
        const double t = p.re / p.im;
        const double d = p.re * t + p.im;
        return complex_value(t / d, -1.0 / d);
    }
    if (p.re == 0.0) return raise(ExceptionKind::ZeroDivision);
    const double t = p.im / p.re;
    const double d = p.im * t + p.re;
    return complex_value(1.0 / d, -t / d);
}

RuntimeResult polar_power(Complex a, Complex b) {
    if (b.re == 0.0 && b.im == 0.0) return complex_value(1.0, 0.0);
    if (a.re == 0.0 && a.im == 0.0) {
        // 0j to a complex or negative power has no value. (NaN counts as not 0.)
        if (!(b.im == 0.0) || b.re < 0.0) return raise(ExceptionKind::ZeroDivision);
        return complex_value(0.0, 0.0);
    }
    const double m = std::hypot(a.re, a.im);
    double len = num::pow_kernel(m, b.re);
    const double at = std::atan2(a.im, a.re);
    double phase = at * b.re;
    if (!(b.im == 0.0)) {
        len = len / num::exp_kernel(at * b.im);
        phase = phase + b.im * num::log_kernel(m);
    }
    return complex_value(len * std::cos(phase), len * std::sin(phase));
}

}  // namespace

RuntimeValue complex_add(Complex a, Complex b) {
    return complex_value(a.re + b.re, a.im + b.im);
}

RuntimeValue complex_sub(Complex a, Complex b) {
    return complex_value(a.re - b.re, a.im - b.im);
}

RuntimeValue complex_mul(Complex a, Complex b) {
    return of(product(a, b));
}

RuntimeResult complex_div(Complex a, Complex b) {
    const double abs_re = std::fabs(b.re);
    const double abs_im = std::fabs(b.im);
    if (abs_re >= abs_im) {
        if (b.re == 0.0) return raise(ExceptionKind::ZeroDivision);  // both parts are 0
        const double r = b.im / b.re;
        const double d = b.re + b.im * r;
        return complex_value((a.re + a.im * r) / d, (a.im - a.re * r) / d);
    }
    if (abs_im >= abs_re) {
        const double r = b.re / b.im;
        const double d = b.re * r + b.im;
        return complex_value((a.re * r + a.im) / d, (a.im * r - a.re) / d);
    }
    // Neither comparison holds: a NaN among the divisor's parts.
    const double nan = std::nan("");
    return complex_value(nan, nan);
}

RuntimeValue complex_neg(Complex a) {
    return complex_value(float_neg(a.re), float_neg(a.im));
}

RuntimeResult complex_abs(Complex a) {
    if (std::isinf(a.re) || std::isinf(a.im)) return float_value(INFINITY);  // even beside a NaN
    if (std::isnan(a.re) || std::isnan(a.im)) return float_value(std::nan(""));
    std::array<double, 2> parts{std::fabs(a.re), std::fabs(a.im)};
    const double largest = std::max(parts[0], parts[1]);
    const double r = num::vector_norm(parts, false, largest);
    if (std::isinf(r)) return raise(ExceptionKind::Overflow);  // the parts were finite
    return float_value(r);
}

RuntimeResult complex_pow(Complex a, Complex b) {
    RuntimeResult r =
        (b.im == 0.0 && b.re == std::trunc(b.re) && std::fabs(b.re) <= MAX_SQUARING_EXPONENT)
            ? integer_power(a, static_cast<long>(b.re))
            : polar_power(a, b);
    if (!r) return r;  // ZeroDivision is decided before the overflow test
    const bool finite_operands =
        std::isfinite(a.re) && std::isfinite(a.im) && std::isfinite(b.re) && std::isfinite(b.im);
    const Complex c = r->as_complex();
    if (finite_operands && (!std::isfinite(c.re) || !std::isfinite(c.im))) {
        return raise(ExceptionKind::Overflow);
    }
    return r;
}

}  // namespace ko::py
