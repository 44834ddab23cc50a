/*
 * Calls a function value with one argument, after checking its kind.
 */
#include "pybuiltins/function_call.h"

#include <span>

#include "py/function_value.h"

namespace ko::pybuiltins {

using py::ExceptionKind;
using py::Kind;

py::RuntimeResult invoke_function(const py::RuntimeValue& function, const py::RuntimeValue& arg) {
    if (!function.is(Kind::Function))
        return py::raise(ExceptionKind::Type, "object is not callable");
    // The span views arg in place, without a copy or a new reference.
    return py::function_box(function).call(std::span<const py::RuntimeValue>(&arg, 1));
}

}  // namespace ko::pybuiltins
