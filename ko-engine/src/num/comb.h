// Exact binomial coefficients of 64-bit arguments: native arithmetic while no
// overflow is possible, else an exact big-integer product refused beforehand
// when its numerator would pass the runtime's integer size limit.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <expected>
#include <variant>

namespace ko::num {

enum class CombError : std::uint8_t {
    NegativeN,  // n < 0 (checked first)
    NegativeK,  // k < 0
    TooLarge,   // the exact product n(n-1)...(n-m+1) would pass 4,194,304 bits, or m > 200000
};

// comb(n, k) = n! / (k! (n-k)!), 0 when k > n: a 64-bit value from the native
// path, or a big integer from the exact path (which may still lie in the 64-bit
// range; the caller narrows it and applies its size cap).
[[nodiscard]] std::expected<std::variant<std::int64_t, mpz_class>, CombError> comb_i64(
    std::int64_t n, std::int64_t k);

// The product of the integers lo..hi (1 when hi < lo), multiplied by halves so
// that the big operands stay balanced. 0 <= lo.
[[nodiscard]] mpz_class range_product(std::uint64_t lo, std::uint64_t hi);

}  // namespace ko::num
