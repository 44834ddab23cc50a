// Multiplying out: products of sums and whole powers of sums become sums.
#pragma once

#include <span>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

// Every part expanded; a power of a sum to a whole number from 1 to 64 is
// multiplied out, larger or other powers stay powers.
[[nodiscard]] SymExpr sym_expand(const SymExpr& e);

// a * b with every term of a (outer) times every term of b (inner), summed.
[[nodiscard]] SymExpr expand_product(const SymExpr& a, const SymExpr& b);

[[nodiscard]] std::vector<SymExpr> clone_terms(std::span<const SymExpr> terms);
}  // namespace ko::sym
