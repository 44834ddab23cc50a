// format(Fraction, spec), and the exact rounding of a rational to an integer.
// Fractions take num/den as GMP integers, reduced, den > 0.
#pragma once

#include <gmp.h>

#include <string>
#include <string_view>

namespace ko::pyfmt {

// result = the integer nearest to num/den, ties to the even one (exact).
void fraction_round_half_even(mpz_ptr result, mpz_srcptr num, mpz_srcptr den);

// format(Fraction, spec): "" gives fraction_text; ".{N}f" and ".+{N}f" (N up to
// 16 digits, at most FLOAT_MAX_PRECISION) give the exact fixed-point text,
// "-" kept for a negative value that rounds to zero; any other spec formats
// the nearest double with format_float. Never fails.
[[nodiscard]] std::string format_fraction(mpz_srcptr num, mpz_srcptr den, std::string_view spec);

}  // namespace ko::pyfmt
