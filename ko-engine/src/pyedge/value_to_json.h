// Runtime values out as JSON: every output a procedure hands back passes here
// once. Nothing fails: what JSON cannot hold becomes null, and what cannot be
// evaluated becomes its text. The input direction is value_from_input.h.
#pragma once

#include <span>

#include "json/value.h"
#include "py/value.h"

namespace ko::pyedge {

// The JSON value of a runtime value, by kind:
//   None, function, re.Pattern, re.Match   null
//   bool                                    true or false
//   int                                     the exact integer
//   big int                                 the exact integer, digit for digit;
//                                           null past 4300 digits
//   float                                   float_repr's text of x + 0.0 (so -0.0
//                                           is 0.0); null for NaN and infinities
//   Fraction, mpf                           the nearest double, as a float
//   complex                                 {"re": ..., "im": ...}, each part as a float
//   str                                     the same text
//   list, tuple, set                        array of the items in stored order
//   dict                                    object keyed by each key's plain text
//                                           (value_to_text); when two keys have one
//                                           text the first keeps its place and the
//                                           later value wins
//   symbolic expression                     its numeric value as a float when it
//                                           has one, else its printed text
//   Poly                                    the printed text of its expression
[[nodiscard]] json::Value value_to_json(const py::RuntimeValue& v);

// value_to_json of each value, in order.
[[nodiscard]] json::Array values_to_json(std::span<const py::RuntimeValue> values);

}  // namespace ko::pyedge
