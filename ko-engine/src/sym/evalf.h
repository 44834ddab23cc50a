// The double-precision value of an expression.
//
// Never raises: an expression without a finite real value answers NoValue, a
// real function outside its domain answers Domain; callers turn either into
// their own message.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string_view>

#include "sym/expr.h"

namespace ko::sym {

enum class EvalFailure : std::uint8_t { NoValue, Domain };
using EvalResult = std::expected<double, EvalFailure>;

// The value bound to a symbol's name, if any.
using SymbolLookup = std::function<std::optional<double>(std::string_view)>;

[[nodiscard]] EvalResult sym_evalf(const SymExpr& e, const SymbolLookup& lookup);

// base ** n by squaring and multiplying on |n|, then 1/result for n < 0.
[[nodiscard]] double binary_power(double base, std::int64_t n);

// A lookup that knows no name.
[[nodiscard]] std::optional<double> no_symbols(std::string_view name);

}  // namespace ko::sym
