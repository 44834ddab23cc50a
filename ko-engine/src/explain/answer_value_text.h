// The text shown for one value of a computed answer (an input or output value,
// or a value inside an explanation).
#pragma once

#include <optional>
#include <string>

#include "json/value.h"

namespace ko::explain {

// The display text of an answer value, or nothing for a value that has none:
//   null               nothing
//   true / false       "yes" / "no"
//   a number           written with a ".", "e" or "E": 6 significant digits
//                      ("3.0" gives "3"); otherwise the integer text as it stands,
//                      all its digits, "-0" written "0"
//   a string           the text itself
//   an array           "[a, b]" of its elements; nothing when one has nothing
//   {"re", "im"}       an object of exactly these two numbers: "1 - 2i", 6 digits
//                      each, the sign "-" for a negative im or -0.0
//   any other object   "{k: v, ...}" in member order; nothing when a value has none
[[nodiscard]] std::optional<std::string> format_answer_value(const json::Value& value);

}  // namespace ko::explain
