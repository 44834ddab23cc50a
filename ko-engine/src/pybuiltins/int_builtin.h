// int() of a value, base 10 only, and the integer of an integral double.
#pragma once

#include <cstddef>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// Most decimal digits int() reads from a text (the sign not counted).
inline constexpr std::size_t INT_TEXT_DIGITS_LIMIT = 4300;

// int(v), an int or a big int:
//   bool, int, big int   the same integer
//   float                truncated toward zero; NaN: Value "cannot convert float
//                        NaN to integer"; an infinity: Overflow
//   Fraction             the exact quotient truncated toward zero
//   str                  surrounding white space removed, one optional sign, then
//                        ASCII digits where a single "_" may stand between two
//                        digits; else Value "invalid literal for int() with base
//                        10: {}" with the argument's repr. More than 4300 digits:
//                        Value "Exceeds the limit (4300 digits) for integer string
//                        conversion: value has {} digits; use
//                        sys.set_int_max_str_digits() to increase the limit"
//   symbolic             a rational number truncated exactly; any other
//                        expression as mpf
//   mpf                  value_to_float (its failure returned), then the float rule
//   other kinds          Type "unsupported operand for int"
[[nodiscard]] py::RuntimeResult builtin_int(const py::RuntimeValue& v);

// The int of a double whose value is already an integer: plain conversion below
// 9.2e18 in magnitude, else exactly through a big integer. A NaN or an infinity:
// Unsupported "an integer beyond 64 bits" (callers refuse those first).
[[nodiscard]] py::RuntimeResult int_from_float(double x);

}  // namespace ko::pybuiltins
