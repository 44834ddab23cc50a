// Evaluating an expression tree with a first-order bound on the absolute error
// of its value: the rounding of every step, and the error of the operands
// carried through it. The relation solver judges residuals and lost digits by
// it. Pure: any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/complex_value.h"
#include "expr/pack_expr.h"

namespace ko::expr {

// One unit of double rounding, u = 2^-52.
inline constexpr double ROUNDING_UNIT = 0x1p-52;

// A value and an estimate of its absolute error: >= 0, possibly +inf (a value
// with a non-finite bound is not to be trusted).
struct BoundedValue {
    ComplexValue value;
    double bound = 0.0;
};

// The value (as eval_complex computes it, except that a power of a quotient
// exponent is always complex_pow) and its error bound; eval_complex's refusals,
// unchanged. Leaves carry |x|·u; a sum adds u times the moduli of its terms; a
// product the relative errors of its factors; a negative power of a base that
// may be zero has bound +inf.
[[nodiscard]] std::expected<BoundedValue, std::string> eval_with_bound(const PackExpr& expr,
                                                                       const SymbolValues& values);

// The sum of the real parts of `terms` and the sum of their bounds, with symbol
// `name` set to `trial` (added or replaced in a copy of `values`); (0, 0) for no
// terms. Nothing when a term is refused, has a non-finite real part or an
// imaginary part other than exactly 0.
// `terms` is a record's list of trees (pack::PackExprList).
[[nodiscard]] std::optional<std::pair<double, double>> sum_terms_at(
    const std::vector<PackExprPtr>& terms, const SymbolValues& values, std::string_view name,
    double trial);

}  // namespace ko::expr
