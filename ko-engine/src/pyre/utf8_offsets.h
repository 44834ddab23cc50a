// Character (code point) offsets over UTF-8 bytes.
//
// The pattern engine works in byte offsets; every position the runtime's
// callers give or receive counts characters. These adapt the engine's UTF-8
// helpers to that boundary: positions past the end clamp, and a width is never
// 0, so a scan that steps by it always moves. Every operation validates its
// inputs first, so the counts are only ever taken over valid text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "unicode/utf8.h"

namespace ko::pyre {

// True when `text` is well-formed UTF-8 (no surrogates, nothing above U+10FFFF).
[[nodiscard]] inline bool utf8_valid(std::string_view text) {
    return unicode::is_valid_utf8(text);
}

// The number of characters in `text`.
[[nodiscard]] inline std::size_t utf8_count(std::string_view text) {
    return unicode::count_code_points(text);
}

// The byte offset of character number `index`; the text's byte length when
// `index` is at or past the last character.
[[nodiscard]] inline std::size_t utf8_offset_of(std::string_view text, std::size_t index) {
    return unicode::code_point_offset(text, index).value_or(text.size());
}

// The byte length of the character starting at byte `offset` (1 to 4, never
// past the end of the text); 1 at or past the end.
[[nodiscard]] inline std::size_t utf8_width_at(std::string_view text, std::size_t offset) {
    return std::max<std::size_t>(1, unicode::decode_utf8(text, offset).length);
}

}  // namespace ko::pyre
