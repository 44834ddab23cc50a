// The value of one number literal, by Python's literal rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "symparse/parse_node.h"

namespace ko::symparse {

// An Integer (decimal, or 0x / 0o / 0b), a Float (nearest double, infinity
// beyond the range), or a Constant for an imaginary literal; nothing for a
// text that is no literal ("007", "1__0", "1.2.3", "1e", "12ab").
[[nodiscard]] std::optional<ParseNode> parse_number_literal(std::string_view text);

// The text without its digit underscores, each of which must stand between two
// hexadecimal digits; nothing when one does not (leading, trailing, doubled).
[[nodiscard]] std::optional<std::string> strip_digit_underscores(std::string_view text);

}  // namespace ko::symparse
