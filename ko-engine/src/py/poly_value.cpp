#include "py/poly_value.h"

#include <algorithm>

#include "sym/order.h"
#include "sym/sum_product.h"

namespace ko::py {

RuntimeValue poly_box(sym::Poly p) {
    return RuntimeValue::adopt_box(Kind::Poly, new PolyBox(std::move(p)));
}

bool poly_is_zero(const RuntimeValue& poly) {
    const sym::Poly& p = poly_of(poly);
    if (p.sym_coeffs) return p.sym_coeffs->empty();
    return p.coeffs.empty();
}

RuntimeResult poly_neg_value(const RuntimeValue& poly) {
    const sym::Poly& p = poly_of(poly);
    sym::Poly negated = sym::poly_neg(p);
    // A polynomial with symbolic coefficients has no rational ones: -p must
    // negate the coefficients it really has, or it would equal p.
    if (p.sym_coeffs) {
        std::vector<sym::SymExpr> coefficients;
        for (const sym::SymExpr& c : *p.sym_coeffs)
            coefficients.push_back(sym::sym_neg(c));
        negated.sym_coeffs = std::move(coefficients);
    }
    return poly_box(std::move(negated));
}

bool poly_eq(const RuntimeValue& a, const RuntimeValue& b) {
    const sym::Poly& p = poly_of(a);
    const sym::Poly& q = poly_of(b);
    if (p.gen != q.gen || p.coeffs != q.coeffs) return false;
    if (p.sym_coeffs.has_value() != q.sym_coeffs.has_value()) return false;
    return !p.sym_coeffs || std::ranges::equal(*p.sym_coeffs, *q.sym_coeffs, sym::sym_eq);
}

}  // namespace ko::py
