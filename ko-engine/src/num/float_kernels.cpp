#include "num/float_kernels.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace ko::num {

// The C library (glibc >= 2.28) computes exp, log and pow with the ARM
// optimized-routines algorithms, special cases included, so nothing is settled
// here before the call.
double exp_kernel(double x) {
    return std::exp(x);
}

double log_kernel(double x) {
    return std::log(x);
}

double pow_kernel(double x, double y) {
    return std::pow(x, y);
}

namespace {

// 2^1022 and its inverse: scaling by them is exact, and lifts subnormal
// magnitudes into the normal range before the sum of squares.
constexpr double TWO_POW_1022 = 0x1p1022;
constexpr double TWO_POW_MINUS_1022 = 0x1p-1022;

// Adds `term` to the running sum `csum`, keeping the addition's rounding error
// in `frac` (a fast two-sum: |csum| >= |term| holds because csum starts at 1.0
// and every term is a square below 1).
void add_tracking_error(double& csum, double& frac, double term) {
    const double s = csum + term;
    frac += (csum - s) + term;
    csum = s;
}

// The norm of the magnitudes times `scale`, the largest of which lies in
// [0.5, 1): the squares cannot overflow, and the sum starts from 1.0 so that
// its low bits are kept in `frac2`. The caller undoes the scale.
double scaled_norm(std::span<const double> values, double scale) {
    double csum = 1.0;
    double frac1 = 0.0;  // rounding errors of the squares
    double frac2 = 0.0;  // rounding errors of the sums
    for (double v : values) {
        const double x = v * scale;
        const double hi = x * x;
        const double lo = std::fma(x, x, -hi);
        add_tracking_error(csum, frac2, hi);
        frac1 += lo;
    }
    double h = std::sqrt((csum - 1.0) + (frac1 + frac2));

    // One Newton step on the residual sum - h^2, computed with the same error
    // tracking, corrects the square root's last bit.
    const double hi = (-h) * h;
    const double lo = std::fma(-h, h, -hi);
    add_tracking_error(csum, frac2, hi);
    frac1 += lo;
    const double x = (csum - 1.0) + (frac1 + frac2);
    return h + x / (2.0 * h);
}

}  // namespace

double vector_norm(std::span<double> values, bool saw_nan, double largest) {
    if (std::isinf(largest)) return largest;  // inf wins over NaN
    if (saw_nan) return std::nan("");
    if (largest == 0.0 || values.size() <= 1) return largest;

    int e = 0;
    std::frexp(largest, &e);
    if (e < -1023) {
        // 2^-e would overflow: work on the values lifted by 2^1022.
        for (double& v : values)
            v *= TWO_POW_1022;
        return TWO_POW_MINUS_1022 * vector_norm(values, saw_nan, largest * TWO_POW_1022);
    }

    const double scale = std::ldexp(1.0, -e);
    return scaled_norm(values, scale) / scale;
}

double vector_norm2(double a, double b) {
    const double largest = a < b ? b : a;
    // The biased exponent of the larger: between 1 and 2044 the scale of
    // vector_norm, 2^-e with largest = m 2^e and m in [0.5, 1), is the normal
    // double of biased exponent 2045 - biased. Zero, subnormal, huge and
    // infinite magnitudes take the general road.
    const std::uint64_t biased = std::bit_cast<std::uint64_t>(largest) >> 52;
    if (biased == 0 || biased > 2044) {
        std::array<double, 2> values = {a, b};
        return vector_norm(values, false, largest);
    }
    // Times 2^e in place of the division by 2^-e: the same single rounding,
    // and 2^e is a normal double here too.
    const std::array<double, 2> values = {a, b};
    return scaled_norm(values, std::bit_cast<double>((2045 - biased) << 52)) *
           std::bit_cast<double>((biased + 1) << 52);
}

}  // namespace ko::num
