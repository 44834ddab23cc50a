// A value the question reader read from a question, as the texts the input form
// shows: the value and, for a read text that starts with a number, its unit.
#pragma once

#include <string>
#include <string_view>

#include "json/value.h"

namespace korvel::desktop {

struct ValueText {
    std::string value;
    std::string unit;  // empty unless a read text held a number and a unit
};

// A trimmed text split at the white space after a leading number ("12 kg",
// "-1.5e3 m/s", ".5 h"): the number with its sign, and the rest trimmed. A text
// without such a number, or without white space right after it ("12kg", ". h"),
// stays whole with an empty unit.
[[nodiscard]] ValueText split_number_and_unit(std::string_view text);

// null: empty; a boolean or a number: its JSON text; a text: trimmed, then split
// as above; a list of plain values: its elements joined with ", " (texts as
// they are); any other list or an object: its compact JSON text.
[[nodiscard]] ValueText read_value_text(const ko::json::Value& value);

}  // namespace korvel::desktop
