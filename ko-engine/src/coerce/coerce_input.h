// Reading one given value for one declared input, by the input's type:
//   "text"     a Text (its length in characters checked) or a JSON string
//   "boolean"  a JSON bool, or 1/yes/true and 0/no/false in any letter case
//   "integer"  a whole number, written exactly; within "min" and "max"
//   "choice"   one of the declared choices in any letter case; gives the
//              choice as declared
//   "vector"   numbers from a list text ("[1, 2, 3]", "1 2 3") or a JSON array
//   "matrix"   rows of equal length ("1 2; 3 4", "[[1, 2], [3, 4]]", arrays)
//   "edges"    edges "A-B 4; B-C 5" or "A B, B C", or arrays [u, v(, weight)]
// Numbers (type "number" or empty) are not read here: the compute road reads
// them with their units.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "coerce/given_value.h"
#include "coerce/input_value.h"
#include "pack/input_spec.h"

namespace ko::coerce {

// The refusal: a message for the user, beginning with the input's symbol and
// ": ", or a bare mismatch (no message) when the value does not have the shape
// of a list at all; the caller words that one itself.
struct CoerceError {
    std::optional<std::string> message;  // empty for a mismatch

    [[nodiscard]] bool is_mismatch() const { return !message.has_value(); }
    friend bool operator==(const CoerceError&, const CoerceError&) = default;
};

// The value read for the input, or why not. Each type stops at its first
// refusal. Messages ({s} the symbol, {v} given_value_repr of the value):
//   "{s}: unknown input type {type quoted}"
//   "{s}: expected text, got {v}"
//   "{s}: needs at least {n} entries, got {m}"   "{s}: allows at most {n} entries, got {m}"
//   "{s}: expected true or false, got {v}"
//   "{s}: expected a whole number, got True|False"
//   "{s}: expected a whole number written exactly, got {v}"
//   "{s}: must be at least {min}, got {x}"       "{s}: must be at most {max}, got {x}"
//   "{s}: one of {choices}; got {v}"
//   "{s}: expected a rectangular matrix (rows of equal length)"
//   "{s}: expected a matrix whose brackets pair up"
//   "{s}: cannot read the edge {piece quoted}; write 'A-B 4' or 'A B 4'"
//   "{s}: each edge is (u, v) or (u, v, weight); got {items}"
//   "{s}: an edge needs two node names; got {items}"
//   "{s}: give a weight for every edge or for none"
//   and read_number's messages for items that are not finite numbers.
// A mismatch comes only from "vector", "matrix" and "edges".
[[nodiscard]] std::expected<InputValue, CoerceError> coerce_input(const pack::InputSpec& spec,
                                                                  const GivenValue& value);

}  // namespace ko::coerce
