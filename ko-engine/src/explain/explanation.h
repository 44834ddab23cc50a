// Explanation templates filled from a computed answer.
//
// A template is text with placeholders "{kind:name}":
//   {in:x}    the input x: its value, then a blank and its unit when it has one
//   {out:x}   the output x, written as {in:x}
//   {val:x}   the output x, else the input x, written as {in:x}
//   {unit:x}  the unit alone of the output x, else of the input x
// Kinds are exactly these four; a name is an ASCII letter or "_" followed by
// ASCII letters, digits and "_". Anything else that starts with "{" is copied as
// it stands. The answer is {"inputs": {name: entry}, "outputs": {name: entry}},
// an entry {"value": any JSON value, "unit": optional text}.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "json/value.h"

namespace ko::explain {

enum class PlaceholderKind { In, Out, Val, Unit };

struct Placeholder {
    PlaceholderKind kind = PlaceholderKind::In;
    std::string_view name;   // a view into the parsed text
    std::size_t length = 0;  // kind + ":" + name + "}"
};

// The placeholder at the start of `text` (the template just after a "{"), or
// nothing: the kind runs to the first ":" of the whole text, the name from there
// to the next "}".
[[nodiscard]] std::optional<Placeholder> parse_placeholder(std::string_view text);

// The template with every placeholder filled from the answer, or nothing when
// any placeholder cannot be filled (an entry missing or not an object, a value
// missing or without a display text, a {unit:} with no unit). A unit written
// "1" counts as none. A template without placeholders gives itself.
[[nodiscard]] std::optional<std::string> fill_explanation(std::string_view template_text,
                                                          const json::Value& answer);

}  // namespace ko::explain
