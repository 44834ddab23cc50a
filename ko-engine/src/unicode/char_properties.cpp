/*
 * Answers property questions about single code points, settling ASCII by plain comparisons and
 * asking ICU about the rest. Outside ASCII, the scalar-value test stands before each ICU call and
 * short-circuits it, so surrogates and values above U+10FFFF give false.
 */
#include "unicode/char_properties.h"

#include <unicode/uchar.h>

#include <cstdint>

#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

// Callers check is_scalar_value first, so the value fits ICU's signed UChar32.
UChar32 icu_char(char32_t c) noexcept {
    return static_cast<UChar32>(c);
}

bool is_ascii_letter(char32_t c) noexcept {
    // Setting bit 0x20 folds upper case onto lower case: "A" (0x41) becomes 0x61. The neighbours
    // "@" and "[" become 0x60 and 0x7B, just outside the range.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The result has a single bit set, the one for the character's general category, so one AND can
// test several categories together.
std::uint32_t category_mask(char32_t c) noexcept {
    return U_GET_GC_MASK(icu_char(c));
}

}  // namespace

bool is_white_space(char32_t c) noexcept {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return is_scalar_value(c) && u_isUWhiteSpace(icu_char(c));
}

bool is_alphabetic(char32_t c) noexcept {
    if (c < 0x80) return is_ascii_letter(c);
    return is_scalar_value(c) && u_isUAlphabetic(icu_char(c));
}

bool is_uppercase(char32_t c) noexcept {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return is_scalar_value(c) && u_isUUppercase(icu_char(c));
}

bool is_lowercase(char32_t c) noexcept {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return is_scalar_value(c) && u_isULowercase(icu_char(c));
}

bool is_decimal_digit(char32_t c) noexcept {
    if (c < 0x80) return c >= '0' && c <= '9';
    return is_scalar_value(c) && (category_mask(c) & U_GC_ND_MASK) != 0;
}

bool is_numeric(char32_t c) noexcept {
    if (c < 0x80) return c >= '0' && c <= '9';
    return is_scalar_value(c) &&
           (category_mask(c) & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool is_format(char32_t c) noexcept {
    return c >= 0x80 && is_scalar_value(c) && (category_mask(c) & U_GC_CF_MASK) != 0;
}

bool is_invisible(char32_t c) noexcept {
    // Both tests are needed, because neither set contains the other: U+034F is ignorable but not
    // Cf, and U+0600 is Cf but not ignorable.
    return c >= 0x80 && is_scalar_value(c) &&
           (u_hasBinaryProperty(icu_char(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
            (category_mask(c) & U_GC_CF_MASK) != 0);
}

std::optional<int> decimal_digit_value(char32_t c) noexcept {
    if (!is_decimal_digit(c)) return std::nullopt;
    return static_cast<int>(u_charDigitValue(icu_char(c)));
}

}  // namespace ko::unicode
