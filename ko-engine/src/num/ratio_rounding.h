// floor, ceil and trunc of an exact rational, for the maths module's functions
// of those names on a Fraction: exact, whatever the size.
#pragma once

#include <gmpxx.h>

#include <optional>

#include "num/math_functions.h"

namespace ko::num {

// floor, ceil or trunc of num / den (den > 0) as an exact integer; nothing when
// f is not one of those three.
[[nodiscard]] std::optional<mpz_class> round_ratio(MathFunction f, const mpz_class& num,
                                                   const mpz_class& den);

}  // namespace ko::num
