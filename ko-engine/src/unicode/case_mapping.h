// Full Unicode case mapping of texts and of single characters, language-
// independent (the root locale: no Turkish dotless i, no Lithuanian dot rules).
//
// "Full" means one character may become several: "ß" upper-cases to "SS", "ŉ" to
// "ʼN", the ligature "ﬁ" to "FI", "ΐ" to three code points; "İ" lower-cases to
// "i" followed by U+0307. Lower-casing a text applies the final-sigma rule: a
// capital sigma that ends a word (preceded by a cased letter, not followed by
// one) becomes "ς", any other becomes "σ": "ΟΔΟΣ" gives "οδος", "ΣΑ" gives "σα".
//
// Ill-formed UTF-8 input is first made valid (each ill-formed maximal subpart
// becomes U+FFFD, see unicode/utf8.h), so the result is always valid UTF-8.
// Nothing here fails on any input; std::runtime_error is thrown only when ICU
// itself cannot work (its data library missing, memory exhausted).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ko::unicode {

// The full case mapping of one character: one to three code points.
struct CharMapping {
    static constexpr std::size_t MAX_SIZE = 3;  // the longest full mapping in Unicode
    std::array<char32_t, MAX_SIZE> code_points{};
    std::uint8_t size = 0;

    // The code points as UTF-8 text.
    [[nodiscard]] std::string text() const;
};

// Every character upper-cased by its full mapping.
[[nodiscard]] std::string to_upper(std::string_view text);

// Every character lower-cased by its full mapping, with the final-sigma rule.
[[nodiscard]] std::string to_lower(std::string_view text);

// The full upper-case mapping of one character on its own ("ß" gives "SS"; "ǆ"
// gives "Ǆ", the upper case, not the title case "ǅ"). A value that is not a
// scalar value gives U+FFFD.
[[nodiscard]] CharMapping char_to_upper(char32_t c);

// The full lower-case mapping of one character on its own ("Σ" gives "σ": with no
// letter before it, a sigma is not final). A value that is not a scalar value
// gives U+FFFD.
[[nodiscard]] CharMapping char_to_lower(char32_t c);

namespace detail {

enum class Case { upper, lower };

// Maps a VALID UTF-8 text in pieces of at most `max_piece` bytes (ICU takes
// 32-bit lengths). A piece ends just after an ASCII white-space byte where one
// exists, so no final-sigma context is cut; otherwise at a code point boundary.
[[nodiscard]] std::string map_case_in_pieces(std::string_view text, Case kind,
                                             std::size_t max_piece);

}  // namespace detail
}  // namespace ko::unicode
