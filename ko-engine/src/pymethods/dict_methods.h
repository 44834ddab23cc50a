// The methods of dict values. Entries keep insertion order and are found by a
// linear scan with value_eq, so 1, 1.0 and True are one key and a NaN key is
// never found.
//
// A missing required argument is Type "{name}() missing an argument"; any other
// name is Unsupported "method .{}".
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// dict.name(*args):
//   get      (k, d = None) the value of the first entry whose key equals k, else d
//   pop      (k, [d]) the first entry whose key equals k removed and its value
//            returned; else d when given, else Key with repr(k) as the message
//   keys, values, items   a new list of the keys, the values, or (key, value)
//            tuples, in entry order
//   copy     a new dict with the same entries (shallow)
//   clear    every entry removed; None
//   update   (o) o must be a dict (else Unsupported "dict.update with a
//            non-dict"); each entry of o in order is assigned as by set_item
//            (an equal key keeps its place, a new key is appended); None. A
//            dict updated with itself stays as it was.
[[nodiscard]] py::RuntimeResult dict_method(const py::RuntimeValue& dict, std::string_view name,
                                            std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
