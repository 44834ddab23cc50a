#include "num/log_f64.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "num/float_kernels.h"

namespace ko::num {

namespace {

// log10(2) split in two: the high part has 33 significant bits (661971961083 x
// 2^-41), so its product with any exponent k is exact; the low part carries the
// rest.
constexpr double LOG10_2_HI = 0x1.34413509f6p-2;  // 0.30102999566361177
constexpr double LOG10_2_LO = 3.694239077158931e-13;
constexpr double LOG10_E = 0.4342944819032518;
constexpr double TWO_POW_54 = 0x1p54;

}  // namespace

double log10_f64(double x) {
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(x) || std::isinf(x)) return x;

    int k = 0;
    if (x < std::numeric_limits<double>::min()) {  // subnormal: lift into the normal range
        x *= TWO_POW_54;
        k -= 54;
    }
    // x = 2^k * m with m in [1, 2) for x >= 1 and in [1/2, 1) for x < 1, so ln(m)
    // never has the opposite sign of k and the final sum does not cancel.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    k += static_cast<int>(bits >> 52) - 1023;
    const std::uint64_t below_one = k < 0 ? 1 : 0;
    const double m =
        std::bit_cast<double>((bits & 0x000F'FFFF'FFFF'FFFFull) | ((0x3FFull - below_one) << 52));
    const double y = static_cast<double>(k + static_cast<int>(below_one));
    return y * LOG10_2_HI + (num::log_kernel(m) * LOG10_E + y * LOG10_2_LO);
}

// The C library's log1p is the fdlibm algorithm, special values included.
double log1p_f64(double x) {
    return std::log1p(x);
}

// The C library (glibc >= 2.28) computes log2 with the ARM optimized-routines
// algorithm.
double log2_accurate(double x) {
    return std::log2(x);
}

}  // namespace ko::num
