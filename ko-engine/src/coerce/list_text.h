// Cutting texts into list items and matrix rows, and taking the items of a
// given value that is not a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"

namespace ko::coerce {

// The item texts of a list written as text: trimmed; one enclosing "[" ... "]"
// pair dropped; cut at every white-space character, "," and ";"; empty pieces
// dropped. "[1, 2, 3]", "1 2 3" and "1;2;3" all give three items; "[[1,2]]"
// gives "[1" and "2]".
[[nodiscard]] std::vector<std::string> split_list_text(std::string_view text);

// The row texts of a matrix written as text (each later cut by split_list_text):
//   - a text beginning "[[": the brackets at both ends removed; a ";", and a
//     "]" followed by optional white space, at most one "," or ";" and optional
//     white space and then "[", end a row ("[[1, 2], [3, 4]]", "[[1, 2] [3, 4]]",
//     "[[1 2; 3 4]]", "[[1, 2]; [3, 4]]");
//   - any other text: cut at every ";" ("1 2; 3 4").
// Rows that are empty or white space only are dropped; the others stay untrimmed.
[[nodiscard]] std::vector<std::string> split_matrix_text(std::string_view text);

// False for a text beginning "[[" whose brackets do not pair up (a "]" before
// its "[", or a "[" never closed: "[[[[1 2; 3 4"); true for every other text.
[[nodiscard]] bool matrix_brackets_balance(std::string_view text);

// One Text per character of the text, in order.
[[nodiscard]] std::vector<GivenValue> text_characters(std::string_view text);

// The items of a JSON array (each converted as json_to_input converts it), or
// the keys of a JSON object as Texts; nothing for any other value.
[[nodiscard]] std::optional<std::vector<GivenValue>> given_list_items(const GivenValue& value);

// The characters of a Text or a JSON string; otherwise given_list_items.
[[nodiscard]] std::optional<std::vector<GivenValue>> given_sequence_items(const GivenValue& value);

}  // namespace ko::coerce
