/*
 * Hands out one positional argument as its own reference, turning an absent one into an exception
 * that carries the method's name.
 */
#include "pymethods/method_arg.h"

#include <string>

namespace ko::pymethods {

py::RuntimeResult method_arg(std::span<const py::RuntimeValue> args, std::string_view name,
                             std::size_t i) {
    if (i >= args.size())
        return py::raise(py::ExceptionKind::Type, std::string(name) + "() missing an argument");
    return py::value_clone(args[i]);
}

}  // namespace ko::pymethods
