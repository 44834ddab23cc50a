// Function application: the only constructor of Func nodes.
//
// sym_apply replaces an application by an exact value wherever its rules know
// one (values at 0, 1, -1, E and rational multiples of pi, inverse pairs,
// odd and even symmetry, zoo and nan) and otherwise builds the plain node.
#pragma once

#include <gmpxx.h>

#include <optional>

#include "sym/expr.h"

namespace ko::sym {

[[nodiscard]] SymExpr sym_apply(FuncKind kind, SymExpr arg);

// sin(q*pi) exactly, when q*pi reduces to a multiple of pi/6 or pi/4.
[[nodiscard]] std::optional<SymExpr> sin_of_pi_multiple(const mpq_class& q);

// -x when x counts as negative and the negation is the preferred form.
[[nodiscard]] std::optional<SymExpr> extract_minus_sign(const SymExpr& x);

// q with arg = q*pi, present only for pi, c*pi and the number 0.
[[nodiscard]] std::optional<mpq_class> pi_coefficient(const SymExpr& arg);

}  // namespace ko::sym
