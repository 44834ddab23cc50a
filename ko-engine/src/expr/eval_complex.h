// Evaluating an expression tree to a complex value.
//
// Children are evaluated left to right and the first refusal is the result.
// Non-finite values (a division by zero, an overflow, NaN) are not refusals:
// they are returned, and the caller judges them. Pure: any thread.
#pragma once

#include <expected>
#include <string>

#include "expr/complex_value.h"
#include "expr/pack_expr.h"

namespace ko::expr {

// The value of `expr` with the symbols' values from `values`. Refusals:
//   "no value for {}"                a symbol `values` lacks ({} is its name)
//   "complex atan"                   atan of a value with a nonzero imaginary part
//   "complex sinh", "complex cosh", "complex tanh"   likewise
//   "{} has no argument"             a function node without arguments ({} is its name)
//   the LambertW texts of expr/lambert_w.h, and "LambertW of a complex number"
//   for an imaginary part above max(|re|, 1)·1e-12 or NaN.
// Cube roots: a power whose exponent node is the Quotient (1, 3) or (-1, 3) is
// the real cube root (or its reciprocal) of a real base >= 0, and the principal
// value otherwise; that exponent node is not evaluated.
[[nodiscard]] std::expected<ComplexValue, std::string> eval_complex(const PackExpr& expr,
                                                                    const SymbolValues& values);

// The product of a running product and one factor, as Product nodes multiply:
// two real operands give a real product.
[[nodiscard]] ComplexValue complex_multiply(ComplexValue a, ComplexValue b);

// The value of one function at the value of its (first) argument; a log of a
// Power node is eval_complex's own case. Refusals as eval_complex's.
[[nodiscard]] std::expected<ComplexValue, std::string> apply_function(ExprFunction function,
                                                                      ComplexValue z);

}  // namespace ko::expr
