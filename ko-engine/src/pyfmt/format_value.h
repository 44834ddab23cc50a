// format(value, spec) on runtime values: the dispatch over kinds in front of the
// number formatters (int_format.h, float_format.h, fraction_format.h).
//
// Only the number kinds (bool, int, big int, float, complex, Fraction) take a
// non-empty specification; every other kind takes only the empty one, which
// gives its plain text (value_text.h).
#pragma once

#include <string>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyfmt/format_error.h"

namespace ko::pyfmt {

// format(v, spec):
//   bool         "" gives "True"/"False", else formatted as the int 1 or 0
//   int          an integer specification, else the nearest double's format
//   big int      the same; "", "d", "," and ",d" are refused past 4300 digits
//                (Value), a float specification past the double range is Overflow
//   float        format_float (never fails)
//   complex      "" gives its plain text, else each part with the whole spec: "1.0+2.0j"
//   Fraction     "" gives "-1/2"; ".2f" and ".+2f" exactly; else the nearest double's format
//   str          "" gives the text itself
//   other kinds  "" gives value_to_text
// A non-empty specification for a kind that is not a number is Unsupported
// "format spec {} for this value" with the format text as written. The
// integer formatter's messages ("Precision not allowed in integer format
// specifier", "Cannot specify ',' with '{}'.", "%c arg not in range(0x110000)",
// the 4300-digit limit) are Value exceptions.
[[nodiscard]] py::Result<std::string> format_value(const py::RuntimeValue& v,
                                                   std::string_view spec);

// The runtime exception a number-text failure becomes: Value with its message,
// or Overflow with none.
[[nodiscard]] py::RuntimeException as_runtime_exception(const FormatError& error);

}  // namespace ko::pyfmt
