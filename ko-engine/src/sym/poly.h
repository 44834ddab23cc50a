// Poly: a polynomial in one generator with exact rational coefficients.
//
// Coefficients are lowest degree first and every result is trimmed of trailing
// zeros, so the last entry is the leading coefficient and the zero polynomial
// has none. Symbolic coefficients are carried for polynomials whose
// coefficients are not all rational; the operations here never read them.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

using Coefficients = std::vector<mpq_class>;

struct Poly {
    Coefficients coeffs;
    std::string gen;
    std::optional<std::vector<SymExpr>> sym_coeffs;
};

// A polynomial of the given coefficients, trimmed, without symbolic coefficients.
[[nodiscard]] Poly make_poly(std::string gen, Coefficients coeffs);

[[nodiscard]] Poly poly_add(const Poly& a, std::span<const mpq_class> b);
[[nodiscard]] Poly poly_neg(const Poly& a);
[[nodiscard]] Poly poly_mul(const Poly& a, std::span<const mpq_class> b);
[[nodiscard]] Poly poly_pow(const Poly& a, std::uint32_t n);
// Every coefficient over the leading one; the zero polynomial is copied whole.
[[nodiscard]] Poly poly_monic(const Poly& a);
[[nodiscard]] Poly poly_diff(const Poly& a);

// The sum of a_i * gen**i over the rational coefficients.
[[nodiscard]] SymExpr poly_as_expr(const Poly& a);

// The polynomial's value at an exact point, by Horner's rule.
[[nodiscard]] mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& point);

}  // namespace ko::sym
