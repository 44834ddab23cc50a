// Decimal texts of big integers under the 4300-digit limit, and the texts of
// exact fractions (which have no digit limit).
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <expected>
#include <string>

#include "pyfmt/format_error.h"

namespace ko::pyfmt {

// Most decimal digits (sign not counted) an integer may be written with.
inline constexpr std::size_t INT_MAX_STR_DIGITS = 4300;

// The decimal text of x ("-" before negatives), or a Value error "Exceeds the
// limit (4300 digits) for integer string conversion; use
// sys.set_int_max_str_digits() to increase the limit". The digits are written
// only when the bit length alone cannot decide.
[[nodiscard]] std::expected<std::string, FormatError> int_text_limited(const mpz_class& x);

// The text a big integer shows as a value: int_text_limited, or
// "<int of {} bits>" when the limit refuses it. Never fails.
[[nodiscard]] std::string big_int_repr(const mpz_class& x);

// Plain decimal text of any integer, no limit (for Fraction texts).
[[nodiscard]] std::string decimal_text(const mpz_class& x);

// Plain text of a canonical fraction: "3" when the denominator is 1, else "-1/2".
[[nodiscard]] std::string fraction_text(const mpq_class& q);

// Representation of a canonical fraction: "Fraction(-1, 2)".
[[nodiscard]] std::string fraction_repr(const mpq_class& q);

}  // namespace ko::pyfmt
