// format(Fraction, spec), and the exact rounding of a rational to an integer.
// Fractions are canonical GMP rationals (reduced, positive denominator).
#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

namespace ko::pyfmt {

// The integer nearest to q, ties to the even one (exact).
[[nodiscard]] mpz_class fraction_round_half_even(const mpq_class& q);

// format(Fraction, spec): "" gives fraction_text; ".{N}f" and ".+{N}f" (N up to
// 16 digits, at most FLOAT_MAX_PRECISION) give the exact fixed-point text,
// "-" kept for a negative value that rounds to zero; any other spec formats
// the nearest double with format_float. Never fails.
[[nodiscard]] std::string format_fraction(const mpq_class& q, std::string_view spec);

}  // namespace ko::pyfmt
