// Reading the arguments of a method call: the one reader of required arguments
// that the list, tuple, dict and set methods share. Text methods read theirs
// with the rules of str_methods.h.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// A new reference to argument i of the call, or Type "{name}() missing an
// argument" when the call has no argument i.
[[nodiscard]] py::RuntimeResult method_arg(std::span<const py::RuntimeValue> args,
                                           std::string_view name, std::size_t i);

}  // namespace ko::pymethods
