// Reading JSON text into a Value (value.h).
//
// Strict RFC 8259 JSON in UTF-8: no comments, no trailing commas, no NaN or
// Infinity, no byte order mark, nothing but white space after the document.
// Numbers keep their text exactly as written ("1e400", "1.50", integers of
// any length); objects keep every member in document order, a key written
// twice included (Object::duplicate_key lets a strict caller refuse it).
// Strings must be valid UTF-8 and their \u escapes must pair surrogates, so
// every string and key read is valid UTF-8.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "json/value.h"

namespace ko::json {

// Arrays and objects nested deeper than this are refused rather than risking
// the stack of whoever later copies, compares, writes or destroys the value.
inline constexpr std::size_t MAX_NESTING = 1000;

// The value of a whole JSON text, or an error text naming what is wrong and
// its byte offset ("invalid value at offset 5"). Never throws for bad input.
[[nodiscard]] std::expected<Value, std::string> parse(std::string_view text);

}  // namespace ko::json
