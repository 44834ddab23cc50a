// Method calls by name: receiver.name(*args) for a runtime value.
//
// There is no method table and no attribute object: the receiver's kind picks
// the family, the family picks the method by its exact name (case matters, no
// abbreviation) and runs it in place. The families and where they live:
//   list, tuple   list_methods.h      str        str_methods.h
//   dict          dict_methods.h      set        set_methods.h
//   re.Pattern    pyre/pattern_methods.h (pattern_method)
//   re.Match      pyre/match_attributes.h (match_attribute: every name)
//   symbolic expression, Poly   symbolic_methods.h (one hook per kind)
// Every other kind (None, bool, int, big int, float, complex, Fraction,
// function, mpf) has no methods: Unsupported "method .{}" with the name.
//
// Shared conventions: arguments are positional, borrowed and never changed;
// arguments beyond those a method reads are ignored; a method that changes its
// receiver changes the shared box (seen through every reference), returns None
// unless it says otherwise, and checks everything before it changes anything,
// so a failing call leaves the receiver as it was. Equality inside every method
// is value_eq, so 1, 1.0 and True are the same item or key.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// receiver.name(*args): the method's result, or its exception; an unknown name
// gives the receiver family's Unsupported exception.
[[nodiscard]] py::RuntimeResult invoke_method(const py::RuntimeValue& receiver,
                                              std::string_view name,
                                              std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
