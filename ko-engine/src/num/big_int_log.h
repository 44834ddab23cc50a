// Logarithms of integers too large for a double. The maths module's log, log2
// and log10 of a big integer with no finite double work on its leading bits and
// its bit length instead of converting it.
#pragma once

#include <gmpxx.h>

#include <expected>

#include "num/math_error.h"
#include "num/math_functions.h"

namespace ko::num {

// Whether |n| rounds (to nearest, ties to even) to a finite double.
[[nodiscard]] bool has_finite_double(const mpz_class& n);

// log, log2 or log10 (f must be one of those) of an integer n: Domain for
// n <= 0; otherwise f(m) + k * f(2) where n = m * 2^k with m the correctly
// rounded double of n / 2^bitlength in [0.5, 1). Meant for the integers without
// a finite double, whose logarithm is still finite; others go through the double.
[[nodiscard]] std::expected<double, MathError> big_int_log(MathFunction f, const mpz_class& n);

}  // namespace ko::num
