// How a given value is shown inside a message, and how it becomes plain text
// for comparisons. The display follows the runtime's own display of values:
// None, True and False, quoted texts, lists in brackets.
#pragma once

#include <span>
#include <string>

#include "coerce/given_value.h"
#include "json/value.h"

namespace ko::coerce {

// The display text of a JSON value:
//   null "None", true "True", false "False";
//   a number written as a whole number within 64 bits: its decimal digits ("-0"
//     gives "0"); any other number: the runtime's float text, "nan" when it is
//     beyond the double range (3.0 "3.0", 1e16 "1e+16", 1e400 "nan");
//   a string quoted ('x'); an array "[a, b]"; an object "{'k': v, ...}" in
//     member order.
[[nodiscard]] std::string json_value_text(const json::Value& value);

// The display text of a given value: a Text quoted, an Int in decimal, a Float
// as the runtime's float text (2.5, 100.0, nan), a Json value as above.
[[nodiscard]] std::string given_value_repr(const GivenValue& value);

// The plain text of a given value: a Text unquoted, an Int in decimal, a Float
// as the runtime's float text, and any Json value by its display text (so a
// JSON string keeps its quotes).
[[nodiscard]] std::string given_text(const GivenValue& value);

// "[" + each item's given_value_repr joined by ", " + "]".
[[nodiscard]] std::string given_list_repr(std::span<const GivenValue> items);

}  // namespace ko::coerce
