// Character (code point) offsets over UTF-8 bytes.
//
// The pattern engine works in byte offsets; every position the runtime's
// callers give or receive counts characters. These helpers convert at that
// boundary. They never read outside the text, whatever its bytes; on invalid
// UTF-8 they still terminate, but their answers only mean something for valid
// text, which is why every operation validates its inputs first.
#pragma once

#include <cstddef>
#include <string_view>

namespace ko::pyre {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// truncated, overlong or surrogate sequences, nothing above U+10FFFF.
[[nodiscard]] bool utf8_valid(std::string_view text);

// The number of characters in `text` (bytes that do not continue a sequence).
[[nodiscard]] std::size_t utf8_count(std::string_view text);

// The byte offset of character number `index`; the text's byte length when
// `index` is at or past the last character.
[[nodiscard]] std::size_t utf8_offset_of(std::string_view text, std::size_t index);

// The byte length of the character starting at byte `offset` (1 to 4, never
// past the end of the text); 1 at or past the end.
[[nodiscard]] std::size_t utf8_width_at(std::string_view text, std::size_t offset);

}  // namespace ko::pyre
