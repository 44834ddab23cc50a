// int: a signed 64-bit integer held inline (bool operands count as 0 or 1).
//
// The 64-bit paths allocate nothing; an overflow-tested operation that
// overflows starts again on big integers, and the result goes back through
// int_value_from_big.
#pragma once

#include <cstdint>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// The exact sum, difference and product on big integers, for when the 64-bit
// operation overflows; the result goes through int_value_from_big.
[[nodiscard]] RuntimeResult int_add_wide(std::int64_t a, std::int64_t b);
[[nodiscard]] RuntimeResult int_sub_wide(std::int64_t a, std::int64_t b);
[[nodiscard]] RuntimeResult int_mul_wide(std::int64_t a, std::int64_t b);

// a + b, a - b, a * b: the 64-bit result, or the exact one when it overflows.
// (Results, not values: the rare wide path then writes straight into the
// caller's result, and the common path stays free of copies.)
[[nodiscard]] inline RuntimeResult int_add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
        return int_add_wide(a, b);
    return int_value(r);
}
[[nodiscard]] inline RuntimeResult int_sub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
        return int_sub_wide(a, b);
    return int_value(r);
}
[[nodiscard]] inline RuntimeResult int_mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) [[unlikely]]
        return int_mul_wide(a, b);
    return int_value(r);
}
// Quotient rounded toward minus infinity; ZeroDivision for b = 0. The one
// quotient beyond 64 bits, -2^63 // -1, is the big int 2^63.
[[nodiscard]] RuntimeResult int_floordiv(std::int64_t a, std::int64_t b);
// -a; -(-2^63) is the big int 2^63.
[[nodiscard]] RuntimeValue int_neg(std::int64_t a);
// |a|; abs(-2^63) is the big int 2^63.
[[nodiscard]] RuntimeValue int_abs(std::int64_t a);
// n ** e for e >= 0 exactly: -1, 0 and 1 at once; e >= 2^32 is Unsupported
// "an integer beyond 64 bits"; else square-and-multiply in 64 bits, and on
// overflow big_int_pow. A negative e is the caller's (float) rule.
[[nodiscard]] RuntimeResult int_pow(std::int64_t n, std::int64_t e);

// Operator table of int: "+", "-", "*" exact (widening to big int); "/" through
// doubles; "//" floor; unary "-" and abs exact; "**" exact for e >= 0, through
// doubles for e < 0; "*" with a str or list repeats it. Comparisons with ints
// are exact, with floats through doubles.

}  // namespace ko::py
