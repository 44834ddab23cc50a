// The symbolic module's functions that are more than one constructor call:
// the derivative, the polynomial constructor, the sign, the product of an
// iterable, the numeric value and the symbolic value of an argument.
#pragma once

#include <span>

#include "py/exception.h"
#include "py/value.h"

namespace ko::pysym {

using Args = std::span<const py::RuntimeValue>;

// diff(f, x, 2, y): each variable with its optional count, left to right.
[[nodiscard]] py::RuntimeResult sym_diff_call(Args args);
// Poly(e, x): a Poly in the generator, relabelled when e is a Poly.
[[nodiscard]] py::RuntimeResult sym_poly_call(Args args);
// sign(e): the Number -1, 0 or 1.
[[nodiscard]] py::RuntimeResult sym_sign_call(Args args);
// prod(items): the symbolic 1 times each item, through the runtime's "*".
[[nodiscard]] py::RuntimeResult sym_prod_call(Args args);
// N(e): a float, the complex NaN outside a function's domain, else NaN.
[[nodiscard]] py::RuntimeResult sym_numeric_call(Args args);
// S(v): a str read as maths notation, a Poly unchanged, else value_to_sym.
[[nodiscard]] py::RuntimeResult sym_value_call(Args args);

}  // namespace ko::pysym
