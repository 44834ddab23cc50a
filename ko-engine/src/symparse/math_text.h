// parse_math_text: a formula as a person types it, in school notation, read
// into a symbolic expression ("^" powers, Unicode signs, superscripts, pi,
// brackets, function powers, and products written without a sign).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sym/expr.h"

namespace ko::symparse {

// Formulas longer than this (in characters, before trimming) are refused;
// the bound also bounds every later pass and the parser's recursion.
inline constexpr std::size_t MAX_FORMULA_CHARS = 300;
// Parse trees of this size or more are refused.
inline constexpr std::uint64_t MAX_TREE_SIZE = 160;

// The expression, or the message that refuses the text (lower case, no final
// full stop). Never fails otherwise.
[[nodiscard]] std::variant<sym::SymExpr, std::string> parse_math_text(std::string_view text);

}  // namespace ko::symparse
