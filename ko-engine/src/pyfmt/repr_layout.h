// How the representations of containers and library values are laid out
// around texts their callers have already produced. The walk over a value's
// items (and guarding against a container that holds itself) is the caller's.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ko::pyfmt {

// "[a, b]"; "[]" when empty.
[[nodiscard]] std::string list_repr(std::span<const std::string> items);

// "(a,)" for one item, else "(a, b)"; "()" when empty.
[[nodiscard]] std::string tuple_repr(std::span<const std::string> items);

// "{a, b}"; "set()" when empty.
[[nodiscard]] std::string set_repr(std::span<const std::string> items);

// "{k: v, k2: v2}" from (key repr, value repr) pairs; "{}" when empty.
[[nodiscard]] std::string dict_repr(std::span<const std::pair<std::string, std::string>> entries);

// "re.compile('pattern')": the flags are not shown.
[[nodiscard]] std::string pattern_repr(std::string_view pattern);

// "<re.Match object; span=(1, 2), match='b'>" for the match of bytes
// [start, end) of a UTF-8 subject; the span counts code points, not bytes.
[[nodiscard]] std::string match_repr(std::string_view subject, std::size_t start, std::size_t end);

// "mpf('0.3333333333333333')" around the float text of the nearest double.
[[nodiscard]] std::string mpf_repr(double nearest);

// "Poly(x**2 + 1, x, domain='QQ')" from the expression text and the generator name.
[[nodiscard]] std::string poly_repr(std::string_view expression, std::string_view generator);

}  // namespace ko::pyfmt
