// float: an IEEE double held inline.
//
// Sums, differences, products and quotients are the plain double operations
// (built with -ffp-contract=off, so no fused multiply-add changes a last bit);
// floor division follows Python's divmod rule and powers settle every zero,
// NaN and infinity case before the power kernel.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// x // y by Python's divmod rule; ZeroDivision for y = 0.
[[nodiscard]] RuntimeResult float_floor_div(double x, double y);

// x ** y: special cases first, a complex result for a negative base with a
// finite non-integer exponent, else pow_kernel; ZeroDivision for 0 ** negative,
// Overflow when finite operands give an infinite result.
[[nodiscard]] RuntimeResult float_pow(double x, double y);

// -x with the sign bit flipped (0.0 gives -0.0; NaN keeps its payload).
[[nodiscard]] double float_neg(double x);

// |x| with the sign bit cleared.
[[nodiscard]] double float_abs(double x);

// Operator table of float: "+", "-", "*" the double operation; "/" the double
// quotient, ZeroDivision for a zero divisor; "//" float_floor_div; unary "-" and
// abs by the sign bit; "**" float_pow. With a big int or Fraction, comparisons
// are exact; with a bool or int, through doubles.

}  // namespace ko::py
