// The text passes that rewrite school notation into Python expression syntax:
// character replacements, function powers written before their argument,
// names split into products, and implicit products made explicit.
//
// The patterns run on the runtime's Python-compatible regex engine, whose \d,
// \s and \b are Unicode-aware. A pass that meets an engine failure keeps the
// text it had reached; none of them fails.
#pragma once

#include <string>
#include <string_view>

namespace ko::symparse {

// subject with every match of the fixed pattern replaced by the template
// ("\1", "\2" name groups); the subject unchanged if the engine fails.
[[nodiscard]] std::string replace_fixed_pattern(std::string_view pattern,
                                                std::string_view replacement,
                                                std::string_view subject);

// "^" to "**", the minus, dot and cross signs, pi, superscript two and three,
// theta, and braces and brackets to parentheses.
[[nodiscard]] std::string replace_notation_characters(std::string_view text);

// At most four function powers such as sin**2(x) rewritten as (sin(x))**2.
[[nodiscard]] std::string rewrite_function_powers(std::string text);

// Runs of letters: xy to x*y, and a "*" after a symbol or constant directly
// followed by "(".
[[nodiscard]] std::string rewrite_names(const std::string& text);

// A "*" between a digit and a letter or "(" (not an exponent such as 2e5), and
// after ")" before a letter, digit or "(".
[[nodiscard]] std::string insert_implicit_products(const std::string& text);

}  // namespace ko::symparse
