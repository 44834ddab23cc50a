// The methods of symbolic expressions and polynomials: one hook per kind, the
// only place where a method call reaches the symbolic algebra.
//
// Names each kind answers:
//   symbolic expression  has, subs, expand, and diff and evalf through the
//                        symbolic module; any other name is Unsupported "expression
//                        method .{}"
//   Poly                 degree, monic, diff, eval; any other name is
//                        Unsupported "polynomial method .{}", and on a
//                        polynomial with irrational coefficients every name
//                        but degree is Unsupported "method .{} of a polynomial
//                        with irrational coefficients"
#pragma once

#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pymethods {

// expr.name(*args) for a symbolic expression value.
[[nodiscard]] py::RuntimeResult sym_method(const py::RuntimeValue& expr, std::string_view name,
                                           std::span<const py::RuntimeValue> args);

// poly.name(*args) for a Poly value.
[[nodiscard]] py::RuntimeResult poly_method(const py::RuntimeValue& poly, std::string_view name,
                                            std::span<const py::RuntimeValue> args);

}  // namespace ko::pymethods
