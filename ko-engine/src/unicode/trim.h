// Trimming white space (the Unicode White_Space property, see
// unicode/char_properties.h) from the ends of a UTF-8 text.
//
// Each result is a view into the argument (nothing is copied), valid as long as
// the argument's bytes are. Ill-formed UTF-8 is not white space: such bytes stay
// in the result untouched (decoded as in unicode/utf8.h, they are U+FFFD).
#pragma once

#include <string_view>

namespace ko::unicode {

// The text without its leading and trailing white-space characters.
[[nodiscard]] std::string_view trim_white_space(std::string_view text) noexcept;

// The text without its leading white-space characters (a suffix of it).
[[nodiscard]] std::string_view trim_white_space_start(std::string_view text) noexcept;

// The text without its trailing white-space characters (a prefix of it).
[[nodiscard]] std::string_view trim_white_space_end(std::string_view text) noexcept;

}  // namespace ko::unicode
