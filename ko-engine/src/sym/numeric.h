// The numeric value of an expression as the symbolic module's N and sign see
// it: like sym_evalf, but infinities and NaN are values, a division by zero is
// told apart, and log(0) is minus infinity.
#pragma once

#include <expected>

#include "sym/evalf.h"
#include "sym/expr.h"

namespace ko::sym {

enum class NumericFailure : std::uint8_t { DivisionByZero, NoValue, Domain };

using NumericResult = std::expected<double, NumericFailure>;

[[nodiscard]] NumericResult sym_numeric(const SymExpr& e, const SymbolLookup& lookup);

}  // namespace ko::sym
