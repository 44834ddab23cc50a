// Typed inputs into runtime values: every input a procedure reads passes here
// once, before the procedure runs. The JSON direction is value_to_json.h.
#pragma once

#include "coerce/input_value.h"
#include "py/value.h"

namespace ko::pyedge {

// A new value for a coerced input; never fails and never changes the input.
//   Number   float              Integer  int
//   Text     str (a copy)       Bool     bool
//   Vector   list of floats     Matrix   list of lists of floats, one per row
//   Edges    list of tuples, one per edge: (u, v) as str values, and the
//            weight as a float third item when the edge has one
// Every list and tuple is new and held only by the result.
[[nodiscard]] py::RuntimeValue value_from_input(const coerce::InputValue& input);

}  // namespace ko::pyedge
