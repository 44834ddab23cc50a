// Unicode properties of single code points, from the Unicode character database
// (through ICU). The engine's word tests, tokenizers and trimming use these:
//   - white space is the White_Space property, exactly U+0009..U+000D, U+0020,
//     U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and
//     U+3000 (U+001C..U+001F are NOT white space, whatever C's isspace says);
//   - alphabetic, upper-case and lower-case are the derived properties Alphabetic,
//     Uppercase and Lowercase (not the general categories: U+00AA "ª" is
//     lower-case, U+216B "Ⅻ" is upper-case and alphabetic);
//   - numeric means one of the number general categories Nd, Nl and No (so "²"
//     and "Ⅻ" are numeric; a CJK ideograph such as U+4E00 is not).
// Every function takes any 32-bit value; one that is not a Unicode scalar value
// (a surrogate, or above U+10FFFF) has none of the properties.
#pragma once

#include <optional>

namespace ko::unicode {

// White_Space property.
[[nodiscard]] bool is_white_space(char32_t c) noexcept;

// Alphabetic property (letters, letter numbers such as U+216B, some combining marks).
[[nodiscard]] bool is_alphabetic(char32_t c) noexcept;

// Uppercase property.
[[nodiscard]] bool is_uppercase(char32_t c) noexcept;

// Lowercase property.
[[nodiscard]] bool is_lowercase(char32_t c) noexcept;

// General category Nd (a decimal digit of some script: "7", U+0663 "٣").
[[nodiscard]] bool is_decimal_digit(char32_t c) noexcept;

// General category Nd, Nl or No.
[[nodiscard]] bool is_numeric(char32_t c) noexcept;

// General category Cf: invisible format characters (zero-width space,
// byte-order mark, direction marks).
[[nodiscard]] bool is_format(char32_t c) noexcept;

// Default_Ignorable_Code_Point: characters that show nothing where a font
// has no glyph for them (format characters, U+034F, variation selectors,
// Hangul fillers).
[[nodiscard]] bool is_invisible(char32_t c) noexcept;

// The value 0..9 of an Nd character; nothing for every other value.
[[nodiscard]] std::optional<int> decimal_digit_value(char32_t c) noexcept;

}  // namespace ko::unicode
