// invoke_sym: the symbolic module's functions by name on runtime values.
//
// Names are matched exactly ("Sqrt" and "arcsin" are unknown). The method
// dispatcher reaches it as "N" (evalf) and "diff"; the other names belong to
// the module's table all the same.
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pysym {

// Unknown name: Unsupported "sympy.{}"; no argument: Type
// "sympy.{}() missing an argument". Arguments a function does not name are
// ignored.
[[nodiscard]] py::RuntimeResult invoke_sym(std::string_view name,
                                           std::span<const py::RuntimeValue> args);

}  // namespace ko::pysym
