// format(n, spec) for integers and bools. An integer specification uses the
// types b, o, x, X, d, n, c or none; any other specification sends the number
// on to the float formatter as its nearest double.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "pyfmt/format_error.h"

namespace ko::pyfmt {

// The answer that the format is not an integer one (unusable, or a
// type outside b/o/x/X/d/n/c), so the caller formats the number as a float.
struct NotIntegerSpec {};

using IntFormat = std::variant<std::string, FormatError, NotIntegerSpec>;

// The integer presentation of x. Value errors: "Precision not allowed in
// integer format specifier", "Cannot specify ',' with '{type}'.",
// "%c arg not in range(0x110000)", and the 4300-digit limit for base 10.
[[nodiscard]] IntFormat format_int(const mpz_class& x, std::string_view spec);
[[nodiscard]] IntFormat format_int(std::int64_t x, std::string_view spec);

// format(int, spec): format_int, falling back to format_float of the nearest double.
[[nodiscard]] std::expected<std::string, FormatError> format_i64(std::int64_t x,
                                                                 std::string_view spec);

// format(bool, spec): "True"/"False" for "", else as the int 1 or 0.
[[nodiscard]] std::expected<std::string, FormatError> format_bool(bool b, std::string_view spec);

// format(big int, spec): "" and "d" give int_text_limited, "," and ",d" the
// same grouped; otherwise format_int, falling back to format_float of the
// nearest double (an Overflow error when that is infinite).
[[nodiscard]] std::expected<std::string, FormatError> format_big_int(const mpz_class& x,
                                                                     std::string_view spec);

}  // namespace ko::pyfmt
