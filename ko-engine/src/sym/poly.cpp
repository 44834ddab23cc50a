/*
 * Arithmetic on polynomials with exact rational coefficients, stored densely: coeffs[i] belongs to
 * gen**i, and zero is the empty list. Results are built through make_poly, which drops zeros at
 * the top, so the last coefficient is nonzero and the size is the degree plus one. A second
 * operand is a bare coefficient list and is taken to be in the generator of the first, which the
 * result keeps.
 */
#include "sym/poly.h"

#include <algorithm>

#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {

namespace {

void trim(Coefficients& c) {
    while (!c.empty() && sgn(c.back()) == 0)
        c.pop_back();
}

// Degrees add up: [1, 1] times [2, 1] is [2, 3, 1]. The empty case must leave early, since for two
// empty lists the size 0 + 0 - 1 would wrap.
Coefficients product(std::span<const mpq_class> a, std::span<const mpq_class> b) {
    if (a.empty() || b.empty()) return {};
    Coefficients out(a.size() + b.size() - 1, mpq_class(0));
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    }
    return out;
}

}  // namespace

Poly make_poly(std::string gen, Coefficients coeffs) {
    trim(coeffs);
    return Poly{std::move(coeffs), std::move(gen), std::nullopt};
}

Poly poly_add(const Poly& a, std::span<const mpq_class> b) {
    Coefficients out(std::max(a.coeffs.size(), b.size()), mpq_class(0));
    for (std::size_t i = 0; i < a.coeffs.size(); ++i)
        out[i] += a.coeffs[i];
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] += b[i];
    // Leading terms may cancel, as in [1, 2] + [0, -2]; make_poly trims that to [1].
    return make_poly(a.gen, std::move(out));
}

Poly poly_neg(const Poly& a) {
    Coefficients out;
    out.reserve(a.coeffs.size());
    for (const mpq_class& c : a.coeffs)
        out.push_back(-c);
    return make_poly(a.gen, std::move(out));
}

Poly poly_mul(const Poly& a, std::span<const mpq_class> b) {
    return make_poly(a.gen, product(a.coeffs, b));
}

Poly poly_pow(const Poly& a, std::uint32_t n) {
    // Starting from 1 makes the power 0 equal to 1, even for the zero polynomial.
    Poly result = make_poly(a.gen, {mpq_class(1)});
    for (std::uint32_t i = 0; i < n; ++i)
        result = poly_mul(result, a.coeffs);
    return result;
}

Poly poly_monic(const Poly& a) {
    if (a.coeffs.empty()) return a;
    // Needs a nonzero last coefficient, or GMP divides by zero; a trimmed polynomial guarantees
    // it. [2, 4] becomes [1/2, 1].
    const mpq_class inverse = 1 / a.coeffs.back();
    Coefficients out;
    out.reserve(a.coeffs.size());
    for (const mpq_class& c : a.coeffs)
        out.push_back(c * inverse);
    return make_poly(a.gen, std::move(out));
}

Poly poly_diff(const Poly& a) {
    Coefficients out;
    // Starting at 1 drops the constant: [5, 3, 2] becomes [3, 4], and a constant becomes the empty
    // list.
    for (std::size_t i = 1; i < a.coeffs.size(); ++i)
        out.push_back(a.coeffs[i] * static_cast<long>(i));
    return make_poly(a.gen, std::move(out));
}

SymExpr poly_as_expr(const Poly& a) {
    std::vector<SymExpr> terms;
    for (std::size_t i = 0; i < a.coeffs.size(); ++i) {
        if (sgn(a.coeffs[i]) == 0) continue;
        terms.push_back(
            sym_mul({SymExpr::number(a.coeffs[i]),
                     sym_pow(SymExpr::symbol(a.gen), SymExpr::integer(static_cast<long>(i)))}));
    }
    return sym_add(std::move(terms));
}

// Horner's scheme from the highest coefficient down: [1, 2, 3] at 2 runs 3, 3*2 + 2 = 8, 8*2 + 1 =
// 17. An empty list gives 0.
mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& point) {
    mpq_class v = 0;
    for (auto c = coeffs.rbegin(); c != coeffs.rend(); ++c)
        v = v * point + *c;
    return v;
}

}  // namespace ko::sym
