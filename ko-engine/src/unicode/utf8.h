// UTF-8 texts as sequences of code points: decoding, encoding, counting and
// positions. Every position and length the runtime gives out counts code points
// (Unicode scalar values), never bytes; these helpers convert between the two.
//
// Ill-formed input is never an error here. Decoding replaces it with U+FFFD one
// "maximal subpart" at a time, as the Unicode standard recommends (and as
// Python's bytes.decode("utf-8", "replace") does):
//   - a lead byte followed by a valid but cut-short tail ("\xE2\x82" then
//     anything that does not continue it, or the end) is ONE U+FFFD covering the
//     lead and its valid continuation bytes;
//   - any other bad byte is one U+FFFD by itself: a lone continuation byte, a
//     byte that can never lead (C0, C1, F5..FF), a lead whose second byte is out
//     of its range. So overlong "\xC0\x80" gives two U+FFFD, the surrogate
//     "\xED\xA0\x80" three, and "\xF4\x90\x80\x80" (above U+10FFFF) four.
// Every function below (counting, iteration, offsets, make_valid_utf8) sees the
// same decoding, so a count always equals the number of decoded code points.
// No function reads outside the given string_view.
//
// Character properties: unicode/char_properties.h. Case mappings:
// unicode/case_mapping.h. Trimming white space: unicode/trim.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace ko::unicode {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';
inline constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

// True for a Unicode scalar value: at most U+10FFFF and not a surrogate.
[[nodiscard]] constexpr bool is_scalar_value(char32_t c) noexcept {
    return c <= MAX_CODE_POINT && (c < 0xD800 || c > 0xDFFF);
}

// One decoded code point and the bytes it took.
struct Decoded {
    char32_t code_point = REPLACEMENT_CHARACTER;  // U+FFFD when `valid` is false
    std::uint8_t length = 0;  // bytes consumed, 1 to 4; 0 only at or past the end
    bool valid = false;       // false for an ill-formed sequence (a maximal subpart)
};

// Decodes the code point starting at byte `offset`. At or past the end:
// {U+FFFD, 0, false}. Never reads past the end of `text`.
[[nodiscard]] Decoded decode_utf8(std::string_view text, std::size_t offset) noexcept;

// True when the whole text is well-formed UTF-8 (no surrogates, nothing above U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view text) noexcept;

// Number of code points; each ill-formed maximal subpart counts as one.
[[nodiscard]] std::size_t count_code_points(std::string_view text) noexcept;

// Byte offset where code point number `index` (from 0) starts; `index` equal to the
// count gives text.size(); a larger index gives nothing.
[[nodiscard]] std::optional<std::size_t> code_point_offset(std::string_view text,
                                                           std::size_t index) noexcept;

// Appends the UTF-8 bytes of `c`; a value that is not a scalar value appends U+FFFD.
void append_utf8(std::string& out, char32_t c);

// The UTF-8 text of one code point (U+FFFD for a value that is not a scalar value).
[[nodiscard]] std::string encode_utf8(char32_t c);

// The text with every ill-formed maximal subpart replaced by U+FFFD; a valid text
// comes back unchanged.
[[nodiscard]] std::string make_valid_utf8(std::string_view text);

// Forward iteration over the code points of a text, decoding as decode_utf8 does:
//   for (char32_t c : code_points(text)) ...
// The iterator also tells where the current code point lies in the text.
class CodePointIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char32_t;
    using difference_type = std::ptrdiff_t;

    CodePointIterator() = default;
    CodePointIterator(std::string_view text, std::size_t offset) noexcept
        : text_(text), offset_(offset), current_(decode_utf8(text, offset)) {}

    char32_t operator*() const noexcept { return current_.code_point; }
    std::size_t offset() const noexcept { return offset_; }  // byte offset of the current one
    std::size_t length() const noexcept { return current_.length; }  // its byte length
    bool valid() const noexcept { return current_.valid; }  // false for a U+FFFD replacement

    CodePointIterator& operator++() noexcept {
        offset_ += current_.length;
        current_ = decode_utf8(text_, offset_);
        return *this;
    }
    CodePointIterator operator++(int) noexcept {
        CodePointIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(const CodePointIterator& other) const noexcept {
        return text_.data() == other.text_.data() && offset_ == other.offset_;
    }
    bool operator==(std::default_sentinel_t) const noexcept { return offset_ >= text_.size(); }

  private:
    std::string_view text_;
    std::size_t offset_ = 0;
    Decoded current_;
};

struct CodePoints {
    std::string_view text;
    CodePointIterator begin() const noexcept { return {text, 0}; }
    std::default_sentinel_t end() const noexcept { return {}; }
};

// The code points of a text, for range-for loops.
[[nodiscard]] inline CodePoints code_points(std::string_view text) noexcept {
    return {text};
}

}  // namespace ko::unicode
