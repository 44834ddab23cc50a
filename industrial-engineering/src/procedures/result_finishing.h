// The last step of every procedure body: its outputs gathered in a dict and
// finished, every finite non-zero float reduced to the double nearest its
// 12-significant-digit text (".12g"), negative zero made zero, tuples made
// lists; ints, bools, texts, None, infinities and NaN left as they are. Also
// range_list, the run of positions behind the procedures' index lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// A new dict with the same keys in the same order, each value normalised; the
// failure of items() (a value that is not a dict), Value "unpack" for an item
// that is not a pair, or the first failure of normalise_output.
[[nodiscard]] ko::py::RuntimeResult finish_result(const ko::py::RuntimeValue& result);

// One output value finished, by the first rule that applies:
//   bool, str, None, int, big int   unchanged
//   list, tuple                     a new list of its items normalised (any depth)
//   otherwise                       isfinite (its failure returned, e.g. for a dict);
//                                   infinity or NaN unchanged; 0.0 and -0.0 give a new
//                                   0.0; else float(format(v, ".12g")) + 0.0 (one step)
[[nodiscard]] ko::py::RuntimeResult normalise_output(const ko::py::RuntimeValue& v);

// start, start + step, ... while before stop in the step's direction; nothing
// for step 0.
[[nodiscard]] std::vector<ko::py::RuntimeValue> range_list(std::int64_t step, std::int64_t start,
                                                           std::int64_t stop);

// One output of a body: its name (a literal) and its value (or the exception
// computing it met); std::nullopt for an optional output the body does not give.
using OutputEntry = std::pair<std::string_view, std::optional<Val>>;

// A body's outputs, in order, as its finished result dict: the first entry that
// holds an exception is returned instead, else finish_result of the dict. An
// entry without a value is left out of the dict (not written as None, which
// stays a value of its own); the others keep their order.
[[nodiscard]] ko::py::RuntimeResult finish(std::initializer_list<OutputEntry> outputs);

}  // namespace ie::procedures
