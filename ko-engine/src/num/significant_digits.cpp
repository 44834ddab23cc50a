#include "num/significant_digits.h"

#include <array>
#include <bit>

namespace ko::num {

namespace {

using u128 = unsigned __int128;

// 10^0 .. 10^22: every one is exact as a double and as an integer.
constexpr int EXACT_POWERS = 22;
// 10^0 .. 10^19 fit 64 bits.
constexpr int POWERS_IN_64_BITS = 19;

template <class T>
constexpr std::array<T, EXACT_POWERS + 1> powers_of_ten() {
    std::array<T, EXACT_POWERS + 1> p{};
    T v = 1;
    for (T& e : p) {
        e = v;
        v *= 10;
    }
    return p;
}

constexpr auto POW10 = powers_of_ten<u128>();
constexpr auto POW10_64 = powers_of_ten<std::uint64_t>();  // exact up to 10^19
constexpr auto POW10_DOUBLE = powers_of_ten<double>();

// Where the rest of a scaled value, below its whole part, lies.
enum class Rest : std::uint8_t {
    zero,
    below_half,  // and not zero
    half,
    above_half,
};

template <class T>
constexpr Rest compare_rest(T rest, T half) {
    if (rest == 0) return Rest::zero;
    return rest < half ? Rest::below_half : rest == half ? Rest::half : Rest::above_half;
}

// floor(V) and where the rest of V lies, for V = |x| 10^s; floor(V) < 2^64.
struct Scaled {
    std::uint64_t whole;
    Rest rest;
};

// V = m 2^-k 10^s for s >= 0 (|x| below about 10^n): m 10^s < 2^127 exactly,
// then the binary point k places from its right splits off the rest. Nothing
// when k is beyond the 128-bit road.
std::optional<Scaled> scale_up(std::uint64_t m, int k, int s) {
    if (k <= 0 || k >= 127) return std::nullopt;
    const u128 n = static_cast<u128>(m) * POW10[s];
    const u128 rest = n & ((static_cast<u128>(1) << k) - 1);
    return Scaled{static_cast<std::uint64_t>(n >> k),
                  compare_rest(rest, static_cast<u128>(1) << (k - 1))};
}

// V = m 2^q / 10^t for t >= 1 (|x| at or above about 10^n). Nothing when the
// numbers leave the 128-bit road.
std::optional<Scaled> scale_down(std::uint64_t m, int q, int t) {
    if (q < 0 && t <= POWERS_IN_64_BITS) {
        // |x| below 2^53: its whole part i and fraction f / 2^k, then i divided by
        // 10^t. The rest (i mod 10^t + f / 2^k) is compared with 10^t / 2 through
        // the integer part first, as the fraction is below one.
        const int k = -q;
        const std::uint64_t i = k >= 64 ? 0 : m >> k;
        const std::uint64_t f = k >= 64 ? m : m & ((std::uint64_t{1} << k) - 1);
        const std::uint64_t p = POW10_64[t];
        const std::uint64_t r = i % p;
        const std::uint64_t half = p / 2;
        Rest rest = Rest::above_half;
        if (r == 0 && f == 0) {
            rest = Rest::zero;
        } else if (r < half) {
            rest = Rest::below_half;
        } else if (r == half && f == 0) {
            rest = Rest::half;
        }
        return Scaled{i / p, rest};
    }
    // Whole numbers from 2^53 on: a 128-bit division.
    u128 num = m;
    u128 den = POW10[t];
    if (q >= 0) {
        if (q > 74) return std::nullopt;  // m 2^q must stay below 2^127
        num <<= q;
    } else {
        if (-q > 40) return std::nullopt;  // 10^22 2^-q must stay below 2^127
        den <<= -q;
    }
    const u128 whole = num / den;
    const u128 rest = num - whole * den;
    // den is even (10^t with t >= 1), so its half is exact.
    return Scaled{static_cast<std::uint64_t>(whole), compare_rest(rest, den / 2)};
}

// The rounding of V = |x| 10^s to n digits, where floor(V) has n or n + 1 digits.
std::optional<SignificantDigits> round_scaled(Scaled v, int n, int s) {
    std::uint64_t digits = v.whole;
    Rest rest = v.rest;
    if (digits >= POW10_64[n]) {
        // One digit too many: the last one joins the rest, which is then at
        // one half only when that digit is 5 and nothing follows it.
        if (s - 1 < -EXACT_POWERS) return std::nullopt;
        const std::uint64_t last = digits % 10;
        digits /= 10;
        --s;
        rest = last < 5             ? Rest::below_half
               : last > 5           ? Rest::above_half
               : rest == Rest::zero ? Rest::half
                                    : Rest::above_half;
    }
    if (rest == Rest::above_half || (rest == Rest::half && (digits & 1) != 0)) ++digits;
    return SignificantDigits{digits, s};
}

// Every road but the common one, kept out of it so that one stays short.
[[gnu::noinline]] std::optional<SignificantDigits> round_elsewhere(std::uint64_t m, int q, int n,
                                                                   int s) {
    if (s > EXACT_POWERS || s < -EXACT_POWERS) return std::nullopt;
    const std::optional<Scaled> v = s >= 0 ? scale_up(m, -q, s) : scale_down(m, q, -s);
    if (!v) return std::nullopt;
    return round_scaled(*v, n, s);
}

}  // namespace

std::optional<SignificantDigits> round_significant(double x, int n) {
    // |x| = m 2^q with m < 2^53, read from the bits.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return std::nullopt;  // zero, subnormal, inf, NaN
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    // floor(log10 |x|) is e10 or e10 + 1: |x| lies in [2^(q+52), 2^(q+53)), and
    // 78913 / 2^18 is log10(2) rounded down closely enough for every double's q
    // (checked over the whole exponent range). Scaled by 10^(n-1-e10), |x| then
    // has n or n + 1 whole digits (below 10^16), so one exact scaling decides.
    const int e10 = ((q + 52) * 78913) >> 18;
    const int s = n - 1 - e10;
    const int k = -q;
    if (s < 0 || s > POWERS_IN_64_BITS || k <= 0 || k >= 64) return round_elsewhere(m, q, n, s);
    // The common road, |x| from 2^-11 to about 10^n: one 64 x 64-bit product,
    // whose binary point lies in its low word.
    const u128 product = static_cast<u128>(m) * POW10_64[s];
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t whole = (high << (64 - k)) | (low >> k);
    const std::uint64_t rest = low & ((std::uint64_t{1} << k) - 1);
    return round_scaled({whole, compare_rest(rest, std::uint64_t{1} << (k - 1))}, n, s);
}

double significant_value(SignificantDigits d) {
    // digits <= 10^15 < 2^53 and 10^|scale| <= 10^22 are exact: one correctly
    // rounded operation gives the double nearest to the decimal.
    const auto digits = static_cast<double>(d.digits);
    return d.scale >= 0 ? digits / POW10_DOUBLE[d.scale] : digits * POW10_DOUBLE[-d.scale];
}

}  // namespace ko::num
