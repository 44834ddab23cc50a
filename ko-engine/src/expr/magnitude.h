// Judging the size of an expression's value: whether its magnitude is known,
// its decimal magnitude (also where the value itself overflows or underflows a
// double), and whether that magnitude is certain to within half a decade.
// None of these fails: a refused evaluation or a non-finite number gives false
// or nothing. Pure: any thread.
#pragma once

#include <optional>

#include "expr/complex_value.h"
#include "expr/pack_expr.h"

namespace ko::expr {

// True when the value and its bound (expr/eval_with_bound.h) are finite and the
// bound is at most half the modulus, or when both are exactly 0.
[[nodiscard]] bool magnitude_known(const PackExpr& expr, const SymbolValues& values);

// log10 of the modulus of the value (eval_complex); nothing when it is refused,
// not finite, or 0.
[[nodiscard]] std::optional<double> value_log10_magnitude(const PackExpr& expr,
                                                          const SymbolValues& values);

// The decimal magnitude worked out through the tree: a product adds its
// factors' magnitudes, a power multiplies its base's by the (real) exponent,
// exp(x) is x / ln 10, a sum is judged by its dominant term when the value
// itself has no magnitude and one term exceeds all others by more than 17
// decades; any other node is value_log10_magnitude. So the product of 1e300 and
// 1e300 has magnitude 600.
[[nodiscard]] std::optional<double> expr_log10_magnitude(const PackExpr& expr,
                                                         const SymbolValues& values);

// True when the decimal exponent of the value is known to within half a decade,
// or to a relative 1e-9 when it is large.
[[nodiscard]] bool expr_magnitude_certain(const PackExpr& expr, const SymbolValues& values);

}  // namespace ko::expr
