// Calling a function value with one argument, as procedures call key functions
// and the callables they are handed.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// f(arg): the callable's own result, unchanged. A value that is not a function:
// Type "object is not callable".
[[nodiscard]] py::RuntimeResult invoke_function(const py::RuntimeValue& function,
                                                const py::RuntimeValue& arg);

}  // namespace ko::pybuiltins
