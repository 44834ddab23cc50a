// Multiplying out: products of sums and whole powers of sums become sums.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "sym/expr.h"
#include "sym/work_bound.h"

namespace ko::sym {

// What one multiplying out may build: the products of terms it forms, each
// counted as the parts of its two terms (work_bound.h). (x + 1)**64 takes
// about 50,000; (x + y + z + t + 1)**30 would take about 37 million.
inline constexpr std::uint64_t EXPAND_SIZE_BOUND = 500'000;

// Every part expanded; a power of a sum to a whole number from 1 to 64 is
// multiplied out, larger or other powers stay powers. Ends without a result
// when the products it would form pass EXPAND_SIZE_BOUND (judged before they
// are formed) or the caller's meter refuses their charge.
[[nodiscard]] std::expected<SymExpr, WorkStop> sym_expand(const SymExpr& e,
                                                          WorkCharge charge = charge_nothing);

// a * b with every term of a (outer) times every term of b (inner), summed.
[[nodiscard]] SymExpr expand_product(const SymExpr& a, const SymExpr& b);

[[nodiscard]] std::vector<SymExpr> clone_terms(std::span<const SymExpr> terms);
}  // namespace ko::sym
