// The diagnostics of the outcome wrappers: whether KO_DEBUG is set, the texts
// they write (an exception's debug text, a residual in plain decimals) and the
// writing of one line to standard error. Also the quoted form of a text that
// the fatal stop of the model data uses.
#pragma once

#include <string>
#include <string_view>

#include "py/exception.h"

namespace ie::procedures {

// Whether the environment holds KO_DEBUG, with any value (the empty one too).
// Looked up anew at every call, never cached.
[[nodiscard]] bool ko_debug_set();

// Writes `line` and a line feed to standard error in one piece, so lines of
// computations running at the same time never mix.
void write_debug_line(std::string_view line);

// The text between double quotes, with backslash escapes for the backslash,
// the double quote, tab (\t), carriage return (\r), line feed (\n) and NUL
// (\0); other control characters, characters that are not printable and
// combining marks as \u{hex} (lower case, no leading zeros); everything else,
// the apostrophe and other letters included, unchanged. Ill-formed UTF-8
// becomes U+FFFD.
[[nodiscard]] std::string quoted_literal(std::string_view text);

// The debug text of an exception: the kind's name ("ZeroDivision", "Index"),
// followed for Value, Type, Key, Unsupported and Other by the quoted message in
// parentheses: Unsupported("work limit").
[[nodiscard]] std::string fmt_exception_debug(const ko::py::RuntimeException& e);

// A residual in plain decimals, the fewest digits that read back to it and
// never an exponent: 0.000000002, 0.5, 1 (no ".0"); "inf", "-inf", "NaN".
[[nodiscard]] std::string residual_text(double residual);

}  // namespace ie::procedures
