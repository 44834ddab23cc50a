/*
 * Builds reduced fractions and does checked 64-bit arithmetic on them. The three operations
 * cross-multiply with overflow tests, then pass the raw numerator and denominator to make_ratio,
 * which alone reduces and places the sign. It works on unsigned magnitudes, so INT64_MIN can be
 * reduced like other values.
 */
#include "units/ratio.h"

#include <limits>
#include <numeric>

namespace ko::units {

namespace {

constexpr std::uint64_t INT64_MAX_MAGNITUDE = std::numeric_limits<std::int64_t>::max();

// |n| without overflow: -INT64_MIN is 2^63, which fits in 64 unsigned bits.
std::uint64_t magnitude(std::int64_t n) {
    return n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

}  // namespace

std::optional<Ratio> make_ratio(std::int64_t n, std::int64_t d) {
    if (d == 0) return std::nullopt;
    std::uint64_t top = magnitude(n);
    std::uint64_t bottom = magnitude(d);
    // Reduce before fixing the sign, so that -2/INT64_MIN (= 1/2^62) still has a form.
    const std::uint64_t g = std::gcd(top, bottom);
    // A zero numerator also reduces here: gcd(0, 5) is 5, so 0/5 becomes 0/1. As d is not 0, g is
    // at least 1.
    if (g > 1) {
        top /= g;
        bottom /= g;
    }
    if (bottom > INT64_MAX_MAGNITUDE) return std::nullopt;
    const bool negative = top != 0 && ((n < 0) != (d < 0));
    if (!negative) {
        // INT64_MIN/-1 ends here: its magnitude 2^63 fits only with a minus sign.
        if (top > INT64_MAX_MAGNITUDE) return std::nullopt;
        return Ratio{static_cast<std::int64_t>(top), static_cast<std::int64_t>(bottom)};
    }
    if (top > INT64_MAX_MAGNITUDE + 1) return std::nullopt;
    // -top written so that top = 2^63 gives INT64_MIN without overflowing.
    const std::int64_t numerator = -static_cast<std::int64_t>(top - 1) - 1;
    return Ratio{numerator, static_cast<std::int64_t>(bottom)};
}

bool is_canonical(Ratio r) {
    // Tested first because gcd ignores signs: 1/-2 would otherwise pass.
    if (r.denominator <= 0) return false;
    return std::gcd(magnitude(r.numerator), magnitude(r.denominator)) == 1;
}

// 1/6 + 1/6 goes through 12/36 to 1/3. The denominators are multiplied without seeking a smaller
// common one, so large operands can give nothing although the reduced sum would fit.
std::optional<Ratio> ratio_add(Ratio a, Ratio b) {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    if (__builtin_mul_overflow(a.numerator, b.denominator, &left)) return std::nullopt;
    if (__builtin_mul_overflow(b.numerator, a.denominator, &right)) return std::nullopt;
    if (__builtin_add_overflow(left, right, &top)) return std::nullopt;
    if (__builtin_mul_overflow(a.denominator, b.denominator, &bottom)) return std::nullopt;
    return make_ratio(top, bottom);
}

std::optional<Ratio> ratio_sub(Ratio a, Ratio b) {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    if (__builtin_mul_overflow(a.numerator, b.denominator, &left)) return std::nullopt;
    if (__builtin_mul_overflow(b.numerator, a.denominator, &right)) return std::nullopt;
    if (__builtin_sub_overflow(left, right, &top)) return std::nullopt;
    if (__builtin_mul_overflow(a.denominator, b.denominator, &bottom)) return std::nullopt;
    return make_ratio(top, bottom);
}

// Factors are not cancelled beforehand: 2^62/3 times 3/2 overflows in the numerator, though the
// result 2^61 would fit.
std::optional<Ratio> ratio_mul(Ratio a, Ratio b) {
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    if (__builtin_mul_overflow(a.numerator, b.numerator, &top)) return std::nullopt;
    if (__builtin_mul_overflow(a.denominator, b.denominator, &bottom)) return std::nullopt;
    return make_ratio(top, bottom);
}

}  // namespace ko::units
