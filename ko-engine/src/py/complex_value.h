// complex: two doubles held inline, real part then imaginary part.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

[[nodiscard]] RuntimeValue complex_add(Complex a, Complex b);
[[nodiscard]] RuntimeValue complex_sub(Complex a, Complex b);
// (ar·br - ai·bi, ar·bi + ai·br).
[[nodiscard]] RuntimeValue complex_mul(Complex a, Complex b);
// a / b by the scaled rule (divide by the larger part of b); ZeroDivision when b
// is 0j; (NaN, NaN) when b has a NaN part.
[[nodiscard]] RuntimeResult complex_div(Complex a, Complex b);
// Both parts' sign bits flipped.
[[nodiscard]] RuntimeValue complex_neg(Complex a);
// The magnitude as a float: +inf when a part is infinite (even beside a NaN),
// NaN when a part is NaN, else vector_norm; Overflow when finite parts give an
// infinite magnitude.
[[nodiscard]] RuntimeResult complex_abs(Complex a);
// a ** b: repeated squaring for integer exponents up to 100 in magnitude, the
// polar form otherwise; ZeroDivision for 0j to a negative or complex power;
// Overflow when finite operands give an infinite or NaN part.
[[nodiscard]] RuntimeResult complex_pow(Complex a, Complex b);

// Operator table of complex: "+", "-", "*", "/" and "**" with any operand that
// converts to complex (bool, int, big int, float, Fraction); unary "-" and abs;
// == by parts. "//" and "<" are unsupported.

}  // namespace ko::py
