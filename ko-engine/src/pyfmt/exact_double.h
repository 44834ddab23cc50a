// Exact integers and rationals rounded to the nearest double, ties to even.
// (GMP's own mpz_get_d and mpq_get_d truncate.)
#pragma once

#include <gmp.h>

namespace ko::pyfmt {

// Nearest double of an integer; +-inf when it lies beyond the double range
// (the caller decides whether that is an Overflow).
[[nodiscard]] double nearest_double(mpz_srcptr x);

// Nearest double of num/den (den > 0), subnormal results included; +-inf
// beyond the range, +-0 below it.
[[nodiscard]] double nearest_double(mpz_srcptr num, mpz_srcptr den);

}  // namespace ko::pyfmt
