// Python's math module on runtime values: the 32 one-argument functions chosen
// by name, comb and hypot. The double kernels and their domain and range
// decisions are in num/math_functions.h, num/comb.h and num/hypot.h; this layer
// converts the arguments and turns the kernels' refusals into exceptions.
// The normal distribution is in pymath/normal_dist_value.h.
#pragma once

#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymath {

// math.<name>(arg), for exp, expm1, sinh, cosh, tanh, log, log2, log10, log1p,
// sqrt, sin, cos, tan, asin, acos, atan, asinh, erf, erfc, acosh, atanh, fabs,
// radians, degrees, isnan, isinf, isfinite, floor, ceil, trunc, gamma, lgamma.
// - big int: floor/ceil/trunc give the integer itself; log/log2/log10 of one
//   with no finite double are taken from its leading bits (a negative one:
//   Value "math domain error");
// - Fraction: floor/ceil/trunc exact, as an int;
// - otherwise the argument becomes a double (value_to_float's failures, e.g.
//   Type "a number is required", come first), then the name is looked up
//   (unknown: Unsupported "math.{}"), then the function is applied:
//   Value "math domain error", Overflow (no message) for a range error, Value
//   "cannot convert float NaN to integer" for floor/ceil/trunc of NaN.
// Results: float; bool for isnan/isinf/isfinite; int or big int for
// floor/ceil/trunc (an int argument is returned as it is).
[[nodiscard]] py::RuntimeResult invoke_math(std::string_view name, const py::RuntimeValue& arg);

// math.comb(n, k): the exact binomial coefficient, 0 when k > n. n then k must
// each be a bool or an int: a big int gives Unsupported "an integer beyond 64
// bits", any other kind Type "an integer is required". Value "n must be a
// non-negative integer", Value "k must be a non-negative integer"; a result
// whose numerator would pass the integer size limit: Unsupported "an integer
// beyond 64 bits".
[[nodiscard]] py::RuntimeResult math_comb(const py::RuntimeValue& n, const py::RuntimeValue& k);

// math.hypot(a, b): the float sqrt(a^2 + b^2) with neither overflow nor
// underflow in between; an infinity wins over a NaN. Each argument goes through
// value_to_float in order and the first failure is returned.
[[nodiscard]] py::RuntimeResult math_hypot(const py::RuntimeValue& a, const py::RuntimeValue& b);

}  // namespace ko::pymath
