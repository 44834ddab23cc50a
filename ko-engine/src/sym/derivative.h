// Derivatives of expressions with respect to one symbol.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "sym/expr.h"
#include "sym/work_bound.h"

namespace ko::sym {

// d e / d v, built through the constructors so it comes out simplified
// (d/dx x**2 is 2*x).
[[nodiscard]] SymExpr sym_diff(const SymExpr& e, std::string_view v);

// Derivatives taken `count` times beyond this only when they repeat within it.
inline constexpr std::uint64_t DIFF_REPEAT_BOUND = 100;

// No derivative of the count-th derivative's sequence may be larger than this
// (in parts, see work_bound.h): some grow without end (those of x**x double),
// and each is kept for the repeat search.
inline constexpr std::uint64_t DIFF_SIZE_BOUND = 20'000;

// The count-th derivative. The sequence of derivatives is followed until one
// equals an earlier one (a fixed point such as 0 or exp(x), or a cycle such as
// sin, cos, -sin, -cos); from there the rest of the count is skipped by its
// remainder, so the answer is the same as differentiating count times. A count
// above DIFF_REPEAT_BOUND whose first DIFF_REPEAT_BOUND derivatives do not
// repeat is refused (CountBound), since it would run practically for ever; so
// is a derivative larger than DIFF_SIZE_BOUND (SizeBound). Each derivative is
// charged its size before the next is taken.
[[nodiscard]] std::expected<SymExpr, WorkStop> sym_diff_times(const SymExpr& e, std::string_view v,
                                                              std::uint64_t count,
                                                              WorkCharge charge = charge_nothing);

}  // namespace ko::sym
