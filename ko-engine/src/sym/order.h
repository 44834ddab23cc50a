// The total order of expressions, structural equality, free symbols and
// occurrence of one expression in another.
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

// Whether target occurs in e (e itself, a power's base or exponent, a
// function's argument, a term or factor), by structural equality.
[[nodiscard]] bool sym_has(const SymExpr& e, const SymExpr& target);

}  // namespace ko::sym
