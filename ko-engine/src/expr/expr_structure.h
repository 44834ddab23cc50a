// Structural questions about an expression tree, answered without evaluating it.
#pragma once

#include "expr/pack_expr.h"

namespace ko::expr {

// True when some Function node of the tree is a log1p: the base and exponent of
// every Power, every term, factor and argument are searched, depth first, and
// the search stops at the first one.
[[nodiscard]] bool expr_has_log1p(const PackExpr& expr);

}  // namespace ko::expr
