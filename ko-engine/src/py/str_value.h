// str: an immutable UTF-8 text in a shared box.
//
// The box holds the bytes; `is` tells a text from its copy by the box, so
// every new text gets a new box even when its bytes equal another's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct StrBox : Box {
    std::string bytes;  // valid UTF-8
};

// A new str value holding a copy of the bytes (valid UTF-8).
[[nodiscard]] RuntimeValue new_str_value(std::string_view bytes);

// The box of a str value.
[[nodiscard]] inline const StrBox& str_box(const RuntimeValue& v) {
    return static_cast<const StrBox&>(*v.box());
}

// The bytes of a str value.
[[nodiscard]] inline std::string_view str_bytes(const RuntimeValue& v) {
    return str_box(v).bytes;
}

// Decodes the character at byte `pos` of valid UTF-8 `text` as a new
// one-character str value and moves `pos` past it. Precondition: pos < size.
[[nodiscard]] RuntimeValue next_char_value(std::string_view text, std::size_t& pos);

// "+" of two texts: a new text of a's bytes followed by b's.
[[nodiscard]] RuntimeValue str_concat(const RuntimeValue& a, const RuntimeValue& b);

// "*" of a text and an int: the text repeated max(n, 0) times; Unsupported
// "a repetition too large for memory" when the result cannot be allocated.
[[nodiscard]] RuntimeResult str_repeat(const RuntimeValue& text, std::int64_t n);

// Operator table of str: "+" with a str (str_concat); "*" with an int of kind 2 in
// either order (str_repeat); "<" and "<=" with a str by bytes; == by bytes.
// Every other operator is "unsupported operand for {}".

}  // namespace ko::py
