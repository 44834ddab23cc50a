// The gamma function and the logarithm of its absolute value, by a Lanczos
// approximation (g = 6.024680040776729583740234375, 13 terms) with a reflection
// for negative arguments. Not the C library's tgamma/lgamma: their results differ
// in the last bits, and these are the ones the runtime promises.
#pragma once

#include <expected>

#include "num/math_error.h"

namespace ko::num {

// Gamma(x). Domain: 0, negative integers and -inf. Range: a finite x whose
// result overflows (x > 171.62..., or |x| < 1e-20 with 1/x infinite). NaN and
// +inf give themselves; 1..23 give the exact factorials; x < -200 a signed zero.
[[nodiscard]] std::expected<double, MathError> gamma_f64(double x);

// log|Gamma(x)|. Domain: 0 and the negative integers. Range: a finite x whose
// result overflows. NaN gives NaN, +-inf give +inf, 1 and 2 give 0.0.
[[nodiscard]] std::expected<double, MathError> lgamma_f64(double x);

}  // namespace ko::num
