#include "procedures/output_digits.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "num/decimal_text.h"
#include "pyfmt/format_sig.h"

namespace ie::procedures {

namespace {

using u128 = unsigned __int128;

// 10^0 .. 10^22: every one is exact as a double and as an integer.
constexpr int EXACT_POWERS = 22;

constexpr std::array<std::uint64_t, 20> POW10_U64 = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& e : p) {
        e = v;
        v *= 10;
    }
    return p;
}();

constexpr u128 pow10_u128(int n) {
    u128 v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

constexpr std::array<u128, EXACT_POWERS + 1> POW10 = [] {
    std::array<u128, EXACT_POWERS + 1> p{};
    for (int i = 0; i <= EXACT_POWERS; ++i)
        p[i] = pow10_u128(i);
    return p;
}();

constexpr std::array<double, EXACT_POWERS + 1> POW10_DOUBLE = [] {
    std::array<double, EXACT_POWERS + 1> p{};
    double v = 1.0;
    for (double& e : p) {
        e = v;
        v *= 10.0;
    }
    return p;
}();

constexpr std::uint64_t LOW = POW10_U64[OUTPUT_DIGITS - 1];  // 10^11
constexpr std::uint64_t HIGH = POW10_U64[OUTPUT_DIGITS];     // 10^12

// floor(V) and whether the rest of V is below, at or above one half, for
// V = m 2^q 10^s; nothing when that does not fit the fast road.
struct Scaled {
    u128 whole;
    int half;  // -1 below one half, 0 exactly one half, 1 above
};

std::optional<Scaled> scale(std::uint64_t m, int q, int s) {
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

// The 12 digits as an integer M and the scale s with the result M / 10^s,
// exactly; nothing outside the fast road.
std::optional<double> exact_round(double x) {
    // |x| = m 2^q with m < 2^53, read from the bits.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return std::nullopt;  // subnormal: the text road
    const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    // floor(log10 |x|) is this or one more: |x| lies in [2^(q+52), 2^(q+53)).
    // 78913 / 2^18 is log10(2) rounded down closely enough for |q| < 1100.
    int e10 = ((q + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = OUTPUT_DIGITS - 1 - e10;
        const std::optional<Scaled> v = scale(m, q, s);
        if (!v) return std::nullopt;
        if (v->whole < LOW) {
            --e10;
            continue;
        }
        if (v->whole >= HIGH) {
            ++e10;
            continue;
        }
        auto digits = static_cast<std::uint64_t>(v->whole);
        if (v->half > 0 || (v->half == 0 && (digits & 1) != 0)) ++digits;
        // digits <= 10^12 < 2^53 and 10^|s| <= 10^22 are exact: one correctly
        // rounded operation gives the double nearest to the decimal.
        const double d = static_cast<double>(digits);
        const double y = s >= 0 ? d / POW10_DOUBLE[s] : d * POW10_DOUBLE[-s];
        return x < 0 ? -y : y;
    }
    return std::nullopt;
}

}  // namespace

double round_to_output_digits(double x) {
    if (std::optional<double> y = exact_round(x)) return *y;
    // Far from 1: through the text, as format(x, ".12g") and float() do it.
    return *ko::num::read_decimal(ko::pyfmt::format_sig(x, OUTPUT_DIGITS));
}

}  // namespace ie::procedures
