// Internal to pyfmt: the printed texts of symbolic expressions and polynomials
// inside value texts.
//
// The symbolic algebra is not part of the runtime yet, so its boxes carry no
// expression: until its printer is wired in here these answer fixed
// placeholder texts, so that every value still has a text.
#pragma once

#include <string>

#include "py/value.h"

namespace ko::pyfmt {

// The printed form of a symbolic expression value; for now "<symbolic expression>".
[[nodiscard]] std::string sym_text(const py::RuntimeValue& sym);

// repr of a Poly value, "Poly(x**2 + 1, x, domain='QQ')" once the printer is
// wired in (poly_repr of repr_layout.h); for now "<polynomial>".
[[nodiscard]] std::string poly_text(const py::RuntimeValue& poly);

}  // namespace ko::pyfmt
