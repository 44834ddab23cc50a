// big int: an integer outside the signed 64-bit range, in a shared box, on GMP.
//
// Every exact integer result passes through int_value_from_big, so a result
// that fits 64 bits is always an int (kind 2) and a big int box never holds one.
// GMP aborts the process on sizes it cannot represent, so every size limit is
// checked before GMP is asked to compute.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>

#include "num/big_int_bits.h"

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// The size test and nearest double live in num, shared with the symbolic algebra.
using num::BIG_INT_BITS_LIMIT;
using num::bit_length;
using num::nearest_double;
using num::power_fits;

struct BigIntBox : Box {
    mpz_class value;  // never in the signed 64-bit range
};

// The integer of a big int value.
[[nodiscard]] inline const mpz_class& big_int_of(const RuntimeValue& v) {
    return static_cast<const BigIntBox&>(*v.box()).value;
}

// An int when n lies in the signed 64-bit range (-2^63 included), else a big int.
[[nodiscard]] RuntimeValue int_value_from_big(mpz_class n);

// As int_value_from_big, but longer than BIG_INT_BITS_LIMIT bits fails with
// Unsupported "an integer beyond 64 bits" before any box is made.
[[nodiscard]] RuntimeResult big_int_cap(mpz_class n);

// n when it lies in the signed 64-bit range, else Unsupported "an integer beyond 64 bits".
[[nodiscard]] Result<std::int64_t> big_to_i64(const mpz_class& n);

// The integer of a bool, int or big int value; nothing for every other kind.
[[nodiscard]] std::optional<mpz_class> value_to_big_int(const RuntimeValue& v);

// Nearest double of a big integer (ties to even); Overflow when it is infinite.
[[nodiscard]] Result<double> big_to_double(const mpz_class& n);

// Exact operations of big-int rules (either operand a big int, both integers).
[[nodiscard]] RuntimeValue big_int_add(const mpz_class& a, const mpz_class& b);  // uncapped
[[nodiscard]] RuntimeValue big_int_sub(const mpz_class& a, const mpz_class& b);  // uncapped
// The product through big_int_cap (refused before multiplying when it must be too long).
[[nodiscard]] RuntimeResult big_int_mul(const mpz_class& a, const mpz_class& b);
// Floor quotient; ZeroDivision for b = 0.
[[nodiscard]] RuntimeResult big_int_floordiv(const mpz_class& a, const mpz_class& b);
// a / b rounded to the nearest double; ZeroDivision for b = 0, Overflow when infinite.
[[nodiscard]] RuntimeResult big_int_truediv(const mpz_class& a, const mpz_class& b);
[[nodiscard]] RuntimeValue big_int_neg(const mpz_class& a);
[[nodiscard]] RuntimeValue big_int_abs(const mpz_class& a);

// n ** e exactly (e >= 0): Unsupported "an integer beyond 64 bits" when
// (bit length of |n| - 1) * e exceeds BIG_INT_BITS_LIMIT; the result passes
// through int_value_from_big.
[[nodiscard]] RuntimeResult big_int_pow(const mpz_class& n, std::uint64_t e);

// Operator table of big int: "+", "-" exact and uncapped; "*" exact through the
// size cap; "/" exactly rounded to a double; "//" exact floor; unary "-" and
// abs exact; "**" by big_int_pow (exponent below 2^63); with a float operand the
// float rules apply; comparisons are exact (compare_exact).

}  // namespace ko::py
