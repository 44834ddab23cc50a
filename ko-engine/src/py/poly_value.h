// Poly: a polynomial with exact rational coefficients in a shared immutable box.
//
// The binary operators reach polynomials through sym_binop; the hooks here are
// truth, negation and equality.
#pragma once

#include "py/exception.h"
#include "py/value.h"
#include "sym/poly.h"

namespace ko::py {

struct PolyBox : Box {
    explicit PolyBox(sym::Poly p) : poly(std::move(p)) {}
    sym::Poly poly;
};

// The polynomial of a Poly value.
[[nodiscard]] inline const sym::Poly& poly_of(const RuntimeValue& v) {
    return static_cast<const PolyBox&>(*v.box()).poly;
}

// A new Poly value holding p.
[[nodiscard]] RuntimeValue poly_box(sym::Poly p);

// Whether the polynomial is zero: no coefficients, symbolic ones counted too.
[[nodiscard]] bool poly_is_zero(const RuntimeValue& poly);

// -p as a new Poly value; symbolic coefficients are negated with it.
[[nodiscard]] RuntimeResult poly_neg_value(const RuntimeValue& poly);

// == of two Poly values: same generator, equal coefficients, equal optional
// symbolic coefficients.
[[nodiscard]] bool poly_eq(const RuntimeValue& a, const RuntimeValue& b);

}  // namespace ko::py
