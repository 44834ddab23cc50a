// Derivatives of expressions with respect to one symbol.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sym/expr.h"

namespace ko::sym {

// d e / d v, built through the constructors so it comes out simplified
// (d/dx x**2 is 2*x).
[[nodiscard]] SymExpr sym_diff(const SymExpr& e, std::string_view v);

// Derivatives taken `count` times beyond this only when they repeat within it.
inline constexpr std::uint64_t DIFF_REPEAT_BOUND = 100;

// The count-th derivative. The sequence of derivatives is followed until one
// equals an earlier one (a fixed point such as 0 or exp(x), or a cycle such as
// sin, cos, -sin, -cos); from there the rest of the count is skipped by its
// remainder, so the answer is the same as differentiating count times. A count
// above DIFF_REPEAT_BOUND whose first DIFF_REPEAT_BOUND derivatives do not
// repeat is refused (nothing), since it would run practically for ever.
[[nodiscard]] std::optional<SymExpr> sym_diff_times(const SymExpr& e, std::string_view v,
                                                    std::uint64_t count);

}  // namespace ko::sym
