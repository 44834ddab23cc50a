#include "pymethods/symbolic_methods.h"

#include <string>

namespace ko::pymethods {

// Placeholders until expressions and polynomials carry their payload: no name
// can be answered without it, so every name is refused with the kind's
// unknown-name text rather than with a made-up result.

py::RuntimeResult sym_method(const py::RuntimeValue&, std::string_view name,
                             std::span<const py::RuntimeValue>) {
    return py::raise(py::ExceptionKind::Unsupported, "expression method ." + std::string(name));
}

py::RuntimeResult poly_method(const py::RuntimeValue&, std::string_view name,
                              std::span<const py::RuntimeValue>) {
    return py::raise(py::ExceptionKind::Unsupported, "polynomial method ." + std::string(name));
}

}  // namespace ko::pymethods
