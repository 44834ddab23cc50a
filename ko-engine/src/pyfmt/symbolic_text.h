// Internal to pyfmt: the printed texts of symbolic expressions and polynomials
// inside value texts.
#pragma once

#include <string>

#include "py/value.h"

namespace ko::pyfmt {

// The printed form of a symbolic expression value (sym_print).
[[nodiscard]] std::string sym_text(const py::RuntimeValue& sym);

// repr of a Poly value, "Poly(x**2 + 1, x, domain='QQ')", over its rational
// coefficients only (poly_repr of repr_layout.h).
[[nodiscard]] std::string poly_text(const py::RuntimeValue& poly);

}  // namespace ko::pyfmt
