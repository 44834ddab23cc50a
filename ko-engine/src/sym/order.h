// The total order of expressions, structural equality and free symbols.
//
// The order is rank first (the variant), then content; it keeps sums and
// products canonical and keys the collecting maps of the constructors, which
// never hash an expression.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

[[nodiscard]] std::strong_ordering sym_order(const SymExpr& a, const SymExpr& b);

// Key order for std::map and std::stable_sort.
struct SymLess {
    bool operator()(const SymExpr& a, const SymExpr& b) const { return sym_order(a, b) < 0; }
};

// Structural equality (nan equals nan here).
[[nodiscard]] bool sym_eq(const SymExpr& a, const SymExpr& b);

// Appends each symbol name of e not yet in names, depth first, first-seen order.
void sym_free_symbols(const SymExpr& e, std::vector<std::string>& names);

}  // namespace ko::sym
