// format(x, spec) for floats and complex numbers. Neither ever fails: an
// unusable specification, an unknown type or an unreadable precision only
// changes the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ko::pyfmt {

// Largest precision the float presentations honour; a larger one counts as
// unreadable and the type's default applies.
inline constexpr std::uint64_t FLOAT_MAX_PRECISION = 65535;

// format(x, spec) for a float: "" gives float_repr; a spec with a width, an
// alignment or the sign " " is padded; no type means 12 significant digits
// (".3" means 3); "e", "f", "g", "%" and their capitals give lower-case text;
// any other type gives float_repr.
[[nodiscard]] std::string format_float(double x, std::string_view spec);

// format(complex(re, im), spec): "" gives complex_repr; otherwise each part
// through format_float with the whole spec (width included), joined as
// "{re}{im}j" without parentheses, "+" put before an imaginary text that has
// no sign of its own.
[[nodiscard]] std::string format_complex(double re, double im, std::string_view spec);

// x with exactly `precision` digits after the point (none and no point for 0),
// correctly rounded with ties to even; "-" whenever the sign bit is set
// (-0.001 gives "-0.00"); "nan", "inf", "-inf". A separator (',' or '_')
// groups the integer digits, 0 leaves them alone.
// Precondition: precision <= FLOAT_MAX_PRECISION.
[[nodiscard]] std::string format_fixed(double x, std::uint64_t precision, char separator = 0);

// Puts the separator between groups of three digits of the digit run after an
// optional leading "-"; the rest (point, fraction, exponent, "nan") is kept:
// "1234567.891" -> "1,234,567.891", "1.23457e+06" unchanged.
[[nodiscard]] std::string group_thousands(std::string_view text, char separator = ',');

}  // namespace ko::pyfmt
