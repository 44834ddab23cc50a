// Expressions as polynomials in one generator, and substitution of symbols.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sym/expr.h"
#include "sym/poly.h"

namespace ko::sym {

// The coefficient of gen**i at position i.
using CoefficientList = std::vector<SymExpr>;

enum class PolyFailure : std::uint8_t { NonRationalCoefficient, NotPolynomial };

// Whether name is among e's free symbols.
[[nodiscard]] bool contains_symbol(const SymExpr& e, std::string_view name);

// e's coefficients in gen; nothing when e is not a polynomial in gen (a
// function of gen, or a power of it that is not a whole number from 0 to 512).
[[nodiscard]] std::optional<CoefficientList> poly_coefficients(const SymExpr& e,
                                                               const std::string& gen);

// The coefficients of the product of two polynomials.
[[nodiscard]] CoefficientList coefficient_product(std::span<const SymExpr> a,
                                                  std::span<const SymExpr> b);

// e as a Poly in gen, when every coefficient is a rational number.
[[nodiscard]] std::expected<Poly, PolyFailure> expr_to_poly(const SymExpr& e,
                                                            const std::string& gen);

// Symbol name and its replacement.
using Substitution = std::pair<std::string, SymExpr>;

// Every symbol named in pairs replaced at once (a replacement is not
// substituted again), each part rebuilt by its constructor.
[[nodiscard]] SymExpr sym_subs(const SymExpr& e, std::span<const Substitution> pairs);

}  // namespace ko::sym
