// Writing a Value (value.h) as JSON text.
//
// Numbers are written as their held text, object members in their stored order
// (duplicates included), strings with the escapes \" \\ \b \f \n \r \t and
// \u00xx for the other control characters (lower-case hex). Nothing here fails:
// a string or key that is not valid UTF-8 has each maximal ill-formed byte
// sequence replaced by U+FFFD, as Unicode recommends, so the output is always
// valid UTF-8 (and valid JSON).
//
// Nesting is written by recursion, one level per array or object; values read
// by reader.h are bounded by MAX_NESTING.
#pragma once

#include <string>

#include "json/value.h"

namespace ko::json {

// How characters beyond ASCII are written.
enum class Charset {
    Utf8,   // as UTF-8 bytes; only the characters listed above are escaped
    Ascii,  // as \uxxxx escapes (a surrogate pair above U+FFFF), DEL as \u007f
};

// No white space at all: {"a":[1,2]}.
[[nodiscard]] std::string write_compact(const Value& value, Charset charset = Charset::Utf8);

// For people: each element and member on its own line, indented by 2 spaces per
// level, ": " after keys; empty arrays and objects as [] and {}; no final newline.
[[nodiscard]] std::string write_pretty(const Value& value, Charset charset = Charset::Utf8);

}  // namespace ko::json
