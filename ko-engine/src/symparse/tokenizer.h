// tokenize_expression: the lexical syntax of one Python expression, with
// comments, line continuation and line joining inside brackets.
#pragma once

#include <optional>
#include <string_view>

#include "symparse/expr_token.h"

namespace ko::symparse {

// The tokens of `text`, ending with End; nothing when the text has a
// character that begins no token, an unterminated string, a stray backslash,
// unbalanced brackets, or a second line that is neither blank nor a comment.
// A failure carries no message: the caller words it.
[[nodiscard]] std::optional<TokenList> tokenize_expression(std::string_view text);

}  // namespace ko::symparse
