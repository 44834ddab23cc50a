// The quoted, escaped text of a string, as Python's repr writes it for ASCII.
#pragma once

#include <string>
#include <string_view>

namespace ko::pyfmt {

// 'text' between single quotes, or "text" when it holds a single quote and no
// double quote. Escapes: backslash, \t, \n, \r, the chosen quote, and \xhh for
// the other control codes below 32 and for 127. Every code point from U+0080 on
// is copied unchanged (no \x, \u escapes). Never fails; the input is UTF-8.
[[nodiscard]] std::string string_repr(std::string_view text);

}  // namespace ko::pyfmt
