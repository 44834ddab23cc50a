#include "expr/hypot_f64.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ko::expr {

namespace {

constexpr std::uint64_t MAGNITUDE_BITS = ~(std::uint64_t{1} << 63);
constexpr int EXPONENT_ALL_ONES = 0x7FF;  // infinity or NaN
constexpr int EXPONENT_BIAS = 0x3FF;

// Splitting a double at 2^27 + 1 gives two halves of at most 26 significant
// bits, whose products are exact.
constexpr double SPLIT = 0x1p27 + 1.0;

// Beyond 64 binary orders apart, the smaller square is far below half an ulp of
// the larger, so the sum is the answer.
constexpr int NEGLIGIBLE_EXPONENT_GAP = 64;

// x² as hi + lo exactly (Dekker's product): hi is the rounded square and lo
// what rounding dropped.
void exact_square(double x, double& hi, double& lo) {
    const double xc = x * SPLIT;
    const double xh = x - xc + xc;
    const double xl = x - xh;
    hi = x * x;
    lo = xh * xh - hi + 2.0 * xh * xl + xl * xl;
}

}  // namespace

double hypot_f64(double a, double b) {
    std::uint64_t large_bits = std::bit_cast<std::uint64_t>(a) & MAGNITUDE_BITS;
    std::uint64_t small_bits = std::bit_cast<std::uint64_t>(b) & MAGNITUDE_BITS;
    if (large_bits < small_bits) std::swap(large_bits, small_bits);
    const int large_exponent = static_cast<int>(large_bits >> 52);
    const int small_exponent = static_cast<int>(small_bits >> 52);
    double x = std::bit_cast<double>(large_bits);
    double y = std::bit_cast<double>(small_bits);

    // The smaller is an infinity or a NaN only when the larger is too: an
    // infinity (of either) is the answer, else NaN.
    if (small_exponent == EXPONENT_ALL_ONES) return y;
    if (large_exponent == EXPONENT_ALL_ONES || small_bits == 0) return x;
    if (large_exponent - small_exponent > NEGLIGIBLE_EXPONENT_GAP) return x + y;

    // Bring both into a range where the squares neither overflow nor lose their
    // low halves to underflow.
    double scale = 1.0;
    if (large_exponent > EXPONENT_BIAS + 510) {
        scale = 0x1p700;
        x *= 0x1p-700;
        y *= 0x1p-700;
    } else if (small_exponent < EXPONENT_BIAS - 450) {
        scale = 0x1p-700;
        x *= 0x1p700;
        y *= 0x1p700;
    }
    double x_hi = 0.0, x_lo = 0.0, y_hi = 0.0, y_lo = 0.0;
    exact_square(x, x_hi, x_lo);
    exact_square(y, y_hi, y_lo);
    // Smallest parts first.
    return scale * std::sqrt(y_lo + x_lo + y_hi + x_hi);
}

}  // namespace ko::expr
