// A double written with a given number of significant digits, the way Python's
// general ("g") presentation writes it. Every short number text of the system
// (messages with 6 digits, figures with 4 or 3, ".12g" results) comes from here.
#pragma once

#include <string>

namespace ko::pyfmt {

// Digit counts above this one write the same text as this one.
inline constexpr unsigned FORMAT_SIG_MAX_DIGITS = 65536;

// x with n significant digits (0 counts as 1), correctly rounded with ties to even:
// positional when the exponent after rounding lies in [-4, n), else "1.5e+20";
// trailing zeros dropped; "nan", "inf", "-inf", "0", "-0". Never fails.
[[nodiscard]] std::string format_sig(double x, unsigned n);

}  // namespace ko::pyfmt
