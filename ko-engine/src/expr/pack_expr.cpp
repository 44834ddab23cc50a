#include "expr/pack_expr.h"

#include <array>
#include <utility>

namespace ko::expr {

namespace {

// Indexed by ExprFunction; the lower LambertW branch shares the principal's name.
constexpr std::array<std::string_view, 16> FUNCTION_NAMES = {
    "sin", "cos",   "tan", "asin", "acos", "atan", "exp",      "expm1",
    "log", "log1p", "Abs", "sinh", "cosh", "tanh", "LambertW", "LambertW",
};

}  // namespace

std::string_view expr_function_name(ExprFunction function) {
    return FUNCTION_NAMES[static_cast<std::size_t>(function)];
}

std::optional<ExprFunction> expr_function_from_name(std::string_view name) {
    // The first match wins, so "LambertW" is the principal branch.
    for (std::size_t i = 0; i < FUNCTION_NAMES.size(); ++i)
        if (FUNCTION_NAMES[i] == name) return static_cast<ExprFunction>(i);
    return std::nullopt;
}

}  // namespace ko::expr
