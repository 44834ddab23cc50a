// The sign of an expression's value, worked out through the tree so that it is
// known also where the value overflows a double.
#pragma once

#include <optional>

#include "expr/complex_value.h"
#include "expr/pack_expr.h"

namespace ko::expr {

// +1 or -1, or nothing when unknown. A sum with a real, finite, nonzero value
// has its sign, else the sign of its dominant term (expr/magnitude.h); a product
// the product of its factors' signs; a power of a positive base +1, of a
// negative base with a finite whole exponent the parity's sign; exp(x) +1; any
// other node the sign of its real, finite, nonzero value.
[[nodiscard]] std::optional<double> expr_sign(const PackExpr& expr, const SymbolValues& values);

}  // namespace ko::expr
