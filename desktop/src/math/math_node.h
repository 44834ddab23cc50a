// Maths trees of the display data: plain JSON arrays whose first element names
// the kind of node ("g" row, "i" identifier, "f" fraction, "L" big operator, ...).
//
// The desktop keeps the trees as the JSON it read and walks them directly, so
// every tree is validated before anything lays it out; a fault is a value the
// caller decides about (show the text instead, count it), never a stop.
#pragma once

#include <optional>
#include <string>

#include "json/value.h"

namespace korvel::desktop {

// Nothing when the whole tree is well formed; otherwise the message of the
// first fault, depth first and left to right ("not a node: [1,2]", "g: row",
// "i: text", "s: em", "m: rows", "m: row", "unknown node x with 1 arguments").
[[nodiscard]] std::optional<std::string> validate_math_node(const ko::json::Value& node);

// The row ["g", nodes].
[[nodiscard]] ko::json::Value group_node(ko::json::Array nodes);

}  // namespace korvel::desktop
