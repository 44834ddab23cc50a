// Reading numbers from given values and texts, and recognising whole numbers
// written as text.
//
// This is the lenient reader of forms and coercion: commas group digits
// ("1,234.5"), the typographic minus U+2212 is a minus, surrounding white space
// is allowed. It is NOT the plain reading of the compute road, which removes
// blanks and accepts "a/b" (engine/plain_number.h); the two must stay apart.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "coerce/given_value.h"

namespace ko::coerce {

// The number a given value holds, or a message beginning with `name`:
//   a Text or JSON string, with U+2212 read as "-" and every "," removed, by
//     num::parse_float_text;        else "{name}: {repr} is not a number"
//   a JSON bool                     "{name}: expected a number, got True|False"
//   a JSON number beyond the double range, null, an array or an object
//                                   "{name}: {repr} is not a number"
//   any value that gives an infinity or NaN
//                                   "{name}: {repr} is not a finite number"
// where {repr} is given_value_repr of the value.
[[nodiscard]] std::expected<double, std::string> read_number(const GivenValue& value,
                                                             std::string_view name);

// True when the trimmed text is an optional sign ("+", "-" or U+2212), an ASCII
// digit, then only ASCII digits, "," and "_": "1,000", "−5", "+7", "1_0_0".
// No point, no exponent, no inner spaces.
[[nodiscard]] bool looks_like_integer(std::string_view text);

// The value of a text for which looks_like_integer holds: trimmed, U+2212 read
// as "-", every "," and "_" removed. Nothing when it is beyond 64 bits.
[[nodiscard]] std::optional<std::int64_t> integer_text_value(std::string_view text);

}  // namespace ko::coerce
