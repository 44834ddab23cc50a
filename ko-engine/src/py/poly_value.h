// Poly: a polynomial with exact rational coefficients in a shared immutable box.
//
// Placeholder: the box carries no polynomial yet; the polynomial module fills
// in the box and the hooks below (the binary operators reach polynomials
// through sym_binop). Until then a Poly is true, equals nothing, and has no
// negation.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct PolyBox : Box {};

// Whether the polynomial is the zero polynomial (no coefficients).
[[nodiscard]] bool poly_is_zero(const RuntimeValue& poly);

// -p as a new Poly value.
[[nodiscard]] RuntimeResult poly_neg_value(const RuntimeValue& poly);

// == of two Poly values: same generator, equal coefficients, equal optional
// symbolic coefficients.
[[nodiscard]] bool poly_eq(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
