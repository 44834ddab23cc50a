// Internal to pyfmt: the little UTF-8 walking the format language needs (fill
// characters, widths in code points). Texts from the runtime are valid UTF-8;
// a stray byte is taken as one code point of its own value, never read past.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ko::pyfmt::utf8 {

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes taken, at least 1
};

// The code point starting at text[at]. Precondition: at < text.size().
[[nodiscard]] Decoded decode(std::string_view text, std::size_t at);

// Number of code points of a UTF-8 text.
[[nodiscard]] std::size_t count_code_points(std::string_view text);

// Appends the UTF-8 bytes of a code point.
void append(std::string& out, char32_t code_point);

}  // namespace ko::pyfmt::utf8
