// Short builders for expression tests: x, y, n(3), q(1, 2), and the
// constructors under their operator names.
#pragma once

#include <vector>

#include "sym/expr.h"
#include "sym/function.h"
#include "sym/power.h"
#include "sym/print.h"
#include "sym/sum_product.h"

namespace ko::sym::testing {

// Wraps the expression constructors in short names, so that tests can write trees almost as
// formulas. The add, mul, pw and fn helpers go through the simplifying constructors, so their
// results may already be reduced.
inline SymExpr sym(const char* name) {
    return SymExpr::symbol(name);
}
inline SymExpr n(long v) {
    return SymExpr::integer(v);
}
inline SymExpr q(long num, long den) {
    return SymExpr::ratio(num, den);
}
inline SymExpr add(std::vector<SymExpr> t) {
    return sym_add(std::move(t));
}
inline SymExpr mul(std::vector<SymExpr> f) {
    return sym_mul(std::move(f));
}
inline SymExpr pw(SymExpr b, SymExpr p) {
    return sym_pow(std::move(b), std::move(p));
}
inline SymExpr fn(FuncKind k, SymExpr a) {
    return sym_apply(k, std::move(a));
}

inline const SymExpr x = sym("x");
inline const SymExpr y = sym("y");
inline const SymExpr z = sym("z");

// The expression is built while a table is initialised, before the loop that prints and compares
// it; name labels the row in a failure message.
struct TextCase {
    const char* name;
    SymExpr e;
    const char* text;
};

}  // namespace ko::sym::testing
