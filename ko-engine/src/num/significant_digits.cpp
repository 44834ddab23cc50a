#include "num/significant_digits.h"

#include <array>
#include <bit>

namespace ko::num {

namespace {

using u128 = unsigned __int128;

// 10^0 .. 10^22: every one is exact as a double and as an integer.
constexpr int EXACT_POWERS = 22;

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
constexpr auto POW10_DOUBLE = powers_of_ten<double>();

// floor(V) and whether the rest of V is below, at or above one half, for
// V = m 2^q 10^s; nothing when that does not fit the 128-bit road.
struct Scaled {
    u128 whole;
    int half;  // -1 below one half, 0 exactly one half, 1 above
};

std::optional<Scaled> scale_exactly(std::uint64_t m, int q, int s) {
    if (s >= 0) {
        if (s > EXACT_POWERS || q >= 0) return std::nullopt;
        const int k = -q;
        if (k >= 127) return std::nullopt;
        // m < 2^53 and 10^22 < 2^74: the product fits.
        const u128 n = static_cast<u128>(m) * POW10[s];
        const u128 whole = n >> k;
        const u128 rest = n - (whole << k);
        const u128 half = static_cast<u128>(1) << (k - 1);
        return Scaled{whole, rest < half ? -1 : rest == half ? 0 : 1};
    }
    const int t = -s;
    if (t > EXACT_POWERS) return std::nullopt;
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
    const u128 twice_rest = (num - whole * den) * 2;
    return Scaled{whole, twice_rest < den ? -1 : twice_rest == den ? 0 : 1};
}

}  // namespace

std::optional<SignificantDigits> round_significant(double x, int n) {
    // |x| = m 2^q with m < 2^53, read from the bits.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return std::nullopt;  // zero, subnormal, inf, NaN
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    const u128 low = POW10[n - 1];
    const u128 high = POW10[n];
    // floor(log10 |x|) is this or one more: |x| lies in [2^(q+52), 2^(q+53)).
    // 78913 / 2^18 is log10(2) rounded down closely enough for |q| < 1100.
    int e10 = ((q + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = n - 1 - e10;
        const std::optional<Scaled> v = scale_exactly(m, q, s);
        if (!v) return std::nullopt;
        if (v->whole < low) {
            --e10;
            continue;
        }
        if (v->whole >= high) {
            ++e10;
            continue;
        }
        auto digits = static_cast<std::uint64_t>(v->whole);
        if (v->half > 0 || (v->half == 0 && (digits & 1) != 0)) ++digits;
        return SignificantDigits{digits, s};
    }
    return std::nullopt;
}

double significant_value(SignificantDigits d) {
    // digits <= 10^15 < 2^53 and 10^|scale| <= 10^22 are exact: one correctly
    // rounded operation gives the double nearest to the decimal.
    const auto digits = static_cast<double>(d.digits);
    return d.scale >= 0 ? digits / POW10_DOUBLE[d.scale] : digits * POW10_DOUBLE[-d.scale];
}

}  // namespace ko::num
