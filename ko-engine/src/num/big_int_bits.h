// Sizes and nearest doubles of GMP integers and ratios, shared by the runtime's
// exact numbers and the symbolic algebra's rationals.
//
// GMP aborts the process on sizes it cannot represent, so every exact power is
// judged by power_fits before GMP is asked to compute it.
#pragma once

#include <gmpxx.h>

#include <cstdint>

namespace ko::num {

// The largest exact integer result, in bits (2^22).
inline constexpr std::uint64_t BIG_INT_BITS_LIMIT = 4'194'304;

// Bit length of |n| (0 for zero, unlike mpz_sizeinbase).
[[nodiscard]] std::uint64_t bit_length(const mpz_class& n);

// Whether |n| ** e stays within BIG_INT_BITS_LIMIT: (bit length - 1) * e at
// most the limit, judged before any power is computed.
[[nodiscard]] bool power_fits(const mpz_class& n, std::uint64_t e);

// Nearest double of num / den (den > 0), ties to even, subnormals included;
// +-infinity beyond the double range, a signed zero below it.
[[nodiscard]] double nearest_double(const mpz_class& num, const mpz_class& den);

}  // namespace ko::num
