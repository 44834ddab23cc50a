// Sums and products: the only constructors of Add and Mul nodes.
//
// Each flattens nested sums or products, applies the zoo and nan rules, folds
// the rationals into one constant and collects like terms (equal rests, added
// coefficients) or like powers (equal bases, added exponents) in maps ordered
// by sym_order. The constructors take their input lists over.
#pragma once

#include <gmpxx.h>

#include <utility>
#include <vector>

#include "sym/expr.h"

namespace ko::sym {

[[nodiscard]] SymExpr sym_add(std::vector<SymExpr> terms);
[[nodiscard]] SymExpr sym_mul(std::vector<SymExpr> factors);
[[nodiscard]] SymExpr sym_mul2(SymExpr a, SymExpr b);
[[nodiscard]] SymExpr sym_add2(SymExpr a, SymExpr b);
// a + (-b).
[[nodiscard]] SymExpr sym_sub2(SymExpr a, SymExpr b);
// a * b**-1.
[[nodiscard]] SymExpr sym_div(SymExpr a, SymExpr b);
// -1 * x.
[[nodiscard]] SymExpr sym_neg(SymExpr x);

// The rational coefficient of e and the rest: 5 -> (5, 1); -3*x*y -> (-3, x*y);
// x -> (1, x).
struct Split {
    mpq_class coefficient;
    SymExpr rest;
};
[[nodiscard]] Split split_coefficient(const SymExpr& e);

// The term c*r; r's factors are already ordered, so a product is assembled
// with the number first and never sorted again.
[[nodiscard]] SymExpr coefficient_times(mpq_class c, SymExpr r);

// c*t for each term t, each through sym_mul.
[[nodiscard]] std::vector<SymExpr> distribute_coefficient(const mpq_class& c,
                                                          std::span<const SymExpr> terms);

[[nodiscard]] bool sym_is_one(const SymExpr& e);
[[nodiscard]] mpq_class rational_abs(const mpq_class& q);

// Whether e counts as negative: a negative coefficient, or a sum whose first
// non-number term in stored order has one.
[[nodiscard]] bool looks_negative(const SymExpr& e);

}  // namespace ko::sym
