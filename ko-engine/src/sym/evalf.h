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

// The real value of a named function at x: nullopt outside its real domain
// (asin and acos beyond [-1, 1], log of a negative number). Poles give what
// the double operations give (log(0) is minus infinity, csc(0) infinite);
// callers decide whether those are values.
[[nodiscard]] std::optional<double> real_function(FuncKind f, double x);

// The double values of the constants pi and E.
inline constexpr double PI_VALUE = 3.141592653589793;
inline constexpr double E_VALUE = 2.718281828459045;

// A lookup that knows no name.
[[nodiscard]] std::optional<double> no_symbols(std::string_view name);

}  // namespace ko::sym
