// float() of a text: Python's float syntax on UTF-8 text.
#pragma once

#include <optional>
#include <string_view>

namespace ko::num {

// The double of a text in Python's float() syntax, or nothing (no message: the
// caller words the refusal). Surrounding Unicode white space is removed; one
// optional "+" or "-"; then "inf", "infinity" or "nan" in any ASCII case (NaN is
// the positive quiet NaN whatever the sign), or a decimal number of ASCII digits
// with an optional "." and exponent, where a single "_" may stand between two
// digits. The value is correctly rounded; beyond the double range it is +-inf.
[[nodiscard]] std::optional<double> parse_float_text(std::string_view text);

}  // namespace ko::num
