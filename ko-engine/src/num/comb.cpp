#include "num/comb.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "num/log_f64.h"

namespace ko::num {

namespace {

// The exact path refuses a numerator wider than the runtime's integer limit
// (2^22 bits), judged by a float sum of log2 terms before anything is
// multiplied, and any m beyond this many factors.
constexpr double COMB_NUMERATOR_BITS_LIMIT = 4194304.0;
constexpr std::int64_t COMB_MAX_FACTORS = 200000;

// Below this many factors a range is multiplied one by one.
constexpr std::uint64_t RANGE_SPLIT = 15;

// C(n, m) by r = r * (n - i + 1) / i, each step exact, while r stays at most
// floor((2^63 - 1) / (n + 1)): then the next product r * (n - i + 1) stays below
// 2^63 and the result fits an int. Nothing when r passes that bound after any
// step (the last included).
std::optional<std::int64_t> comb_native(std::int64_t n, std::int64_t m) {
    using u128 = unsigned __int128;
    // n + 1 is at most 2^63, so it fits unsigned 64 bits even for n = 2^63 - 1.
    const std::uint64_t bound =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) /
        (static_cast<std::uint64_t>(n) + 1);
    std::uint64_t r = 1;
    for (std::int64_t i = 1; i <= m; ++i) {
        const u128 product = static_cast<u128>(r) * static_cast<u128>(n - i + 1);
        // The product is formed in 128 bits; with r <= bound it stays below 2^63
        // (were it not to, the exact path would still give the right value).
        if ((product >> 63) != 0) return std::nullopt;
        r = static_cast<std::uint64_t>(product) / static_cast<std::uint64_t>(i);
        if (r > bound) return std::nullopt;
    }
    return static_cast<std::int64_t>(r);
}

// Whether the numerator n(n-1)...(n-m+1) is too wide to form.
bool numerator_too_wide(std::int64_t n, std::int64_t m) {
    if (m > COMB_MAX_FACTORS) return true;
    double bits = -0.0;
    for (std::int64_t j = 0; j < m; ++j)
        bits += log2_accurate(static_cast<double>(n - j));
    return bits > COMB_NUMERATOR_BITS_LIMIT;
}

}  // namespace

mpz_class range_product(std::uint64_t lo, std::uint64_t hi) {
    if (hi < lo) return 1;
    if (hi - lo > RANGE_SPLIT) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        return range_product(lo, mid) * range_product(mid + 1, hi);
    }
    mpz_class product = 1;
    for (std::uint64_t i = lo; i <= hi; ++i) {
        mpz_mul_ui(product.get_mpz_t(), product.get_mpz_t(), i);
        if (i == hi) break;  // hi may be the largest uint64: no i++ past it
    }
    return product;
}

std::expected<std::variant<std::int64_t, mpz_class>, CombError> comb_i64(std::int64_t n,
                                                                         std::int64_t k) {
    if (n < 0) return std::unexpected(CombError::NegativeN);
    if (k < 0) return std::unexpected(CombError::NegativeK);
    if (k > n) return std::int64_t{0};
    const std::int64_t m = std::min(k, n - k);
    if (const std::optional<std::int64_t> r = comb_native(n, m)) return *r;

    if (numerator_too_wide(n, m)) return std::unexpected(CombError::TooLarge);
    mpz_class numerator =
        range_product(static_cast<std::uint64_t>(n - m + 1), static_cast<std::uint64_t>(n));
    const mpz_class denominator = range_product(2, static_cast<std::uint64_t>(m));
    mpz_divexact(numerator.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    return numerator;
}

}  // namespace ko::num
