// Python's format-specification language, parsed once into a plain struct:
//   [[fill]align][sign][z][#][0][width][grouping][.precision][type]
// and the padding every number presentation ends with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ko::pyfmt {

// Widest field a specification may ask for; wider makes it unusable.
inline constexpr std::uint32_t FORMAT_MAX_WIDTH = 1048576;

struct FormatSpec {
    bool has_precision = false;
    std::uint64_t precision = 0;  // digits after the point, or significant digits for "g"
    std::string type;             // at most one code point (UTF-8); empty when none written
    std::uint32_t width = 0;      // minimum width in code points; 0 when none
    char32_t fill = U' ';
    char sign = '-';         // '+', '-' or ' '
    char align = 0;          // '<', '=', '>', '^'; 0 when none written
    char grouping = 0;       // ',' or '_'; 0 when none
    bool alternate = false;  // '#'
    bool zero = false;       // '0' before the width
};

// Parses a specification; empty when it is unusable (a width above
// FORMAT_MAX_WIDTH, a "." without digits, a precision beyond 64 bits, or a type
// of more than one code point). "z" is accepted and ignored. A "0" with no
// alignment written becomes fill "0" with alignment "=".
[[nodiscard]] std::optional<FormatSpec> parse_format_spec(std::string_view text);

// The code point repeated count times, as UTF-8.
[[nodiscard]] std::string repeat_char(char32_t code_point, std::size_t count);

// sign + prefix + body padded with the fill to the width (counted in code
// points, the sign as one), by the format's alignment or default_align:
//   '<'  sign prefix body fills      '='  sign prefix fills body
//   '^'  fills/2 sign prefix body rest '>'  fills sign prefix body
[[nodiscard]] std::string pad_formatted(const FormatSpec& spec, std::string_view sign,
                                        std::string_view prefix, std::string_view body,
                                        char default_align);

}  // namespace ko::pyfmt
