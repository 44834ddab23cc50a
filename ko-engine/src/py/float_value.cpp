#include "py/float_value.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "num/float_kernels.h"
#include "py/complex_value.h"

namespace ko::py {

namespace {

constexpr std::uint64_t SIGN_BIT = std::uint64_t{1} << 63;

}  // namespace

double float_neg(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ SIGN_BIT);
}

double float_abs(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~SIGN_BIT);
}

RuntimeResult float_floor_div(double x, double y) {
    if (y == 0.0) return raise(ExceptionKind::ZeroDivision);
    const double m = std::fmod(x, y);
    // x - m is an exact multiple of y, so the quotient is nearly an integer.
    double q = (x - m) / y;
    // A remainder takes the divisor's sign: when fmod's does not, the floor
    // quotient is one less. (NaN counts as a non-zero remainder.)
    if (!(m == 0.0) && ((y < 0) != (m < 0))) q = q - 1.0;
    if (!(q == 0.0)) {
        // Snap to the nearest integer: q may lie a rounding error off it.
        double f = std::floor(q);
        if (q - f > 0.5) f = f + 1.0;
        return float_value(f);
    }
    // A zero quotient takes the sign of the true quotient.
    return float_value(std::copysign(0.0, x / y));
}

RuntimeResult float_pow(double x, double y) {
    if (y == 0.0) return float_value(1.0);  // x ** 0 is 1, even for NaN x
    if (std::isnan(x)) return float_value(x);
    if (std::isnan(y)) return float_value(x == 1.0 ? 1.0 : y);  // 1 ** nan is 1
    if (std::isfinite(y)) {
        if (x == 0.0 && y < 0.0) return raise(ExceptionKind::ZeroDivision);
        // A negative base with a fractional exponent has a complex power.
        if (x < 0.0 && y != std::trunc(y)) return complex_pow({x, 0.0}, {y, 0.0});
    }
    const double r = num::pow_kernel(x, y);
    if (std::isfinite(x) && std::isfinite(y) && std::isinf(r))
        return raise(ExceptionKind::Overflow);
    return float_value(r);
}

}  // namespace ko::py
