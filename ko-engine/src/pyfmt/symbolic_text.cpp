/*
 * Turns symbolic runtime values into text: expressions are printed directly, while polynomials are
 * first converted to an expression and then wrapped by poly_repr.
 */
#include "pyfmt/symbolic_text.h"

#include "py/poly_value.h"
#include "py/sym_value.h"
#include "pyfmt/repr_layout.h"
#include "sym/print.h"

namespace ko::pyfmt {

std::string sym_text(const py::RuntimeValue& sym) {
    return sym::sym_print(py::sym_of(sym));
}

std::string poly_text(const py::RuntimeValue& poly) {
    const sym::Poly& p = py::poly_of(poly);
    return poly_repr(sym::sym_print(sym::poly_as_expr(p)), p.gen);
}

}  // namespace ko::pyfmt
