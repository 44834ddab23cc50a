// "**": exact integer and rational powers, double powers, complex powers.
//
// Unlike "*", "**" charges no work step. The pair is first offered to the
// multiple-precision and symbolic operators; then complex, Fraction, 64-bit
// int, big int and double rules follow in that order. The kernels are beside
// their kinds: int_pow (int_value.h), big_int_pow and big_to_i64
// (big_int_value.h), fraction_pow (fraction_value.h), float_pow
// (float_value.h) and complex_pow (complex_value.h).
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// a ** b. Size limits: an exponent of two 64-bit ints below 2^32, of a big int
// below 2^63, (bit length of the base - 1) * exponent at most 4,194,304 bits
// (Unsupported "an integer beyond 64 bits"); a rational exponent within
// -100000..100000 (Unsupported "an exact power beyond 100000"). A pair with no
// rule is Type "unsupported operand for **".
[[nodiscard]] RuntimeResult value_pow(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
