// The text of an expression.
//
// Sums print by degree (highest first, numbers last), not in their stored
// order; products print a coefficient with the sign on its numerator and the
// negative powers as a denominator.
#pragma once

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

[[nodiscard]] std::string sym_print(const SymExpr& e);

// Degree for the printing order: 1 for a symbol, the exponent of a symbol to a
// number, the sum over a product's factors, else 0.
[[nodiscard]] mpq_class print_degree(const SymExpr& e);

// Whether term a prints before term b in a sum.
[[nodiscard]] bool print_before(const SymExpr& a, const SymExpr& b);

// Appends the text of each factor, a sum in parentheses.
void factor_texts(std::span<const SymExpr> factors, std::vector<std::string>& texts);

}  // namespace ko::sym
