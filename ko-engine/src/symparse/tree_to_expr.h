// From a parse tree to a symbolic expression, for the maths-notation reader.
//
// Only the reader's subset converts: numbers, pi and e, the symbols x, y, z
// and t, the four arithmetic operators and powers, unary signs, and the
// functions of MATH_FUNCTION_TABLE with one argument. Every sum, product,
// power and function goes through the symbolic constructors, so the result
// comes out simplified.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sym/expr.h"
#include "symparse/parse_node.h"

namespace ko::symparse {

struct MathFunction {
    std::string_view name;
    std::optional<sym::FuncKind> kind;  // nothing: the square root
};

// The reader's function names, longest first, with the function each builds.
inline constexpr std::array<MathFunction, 19> MATH_FUNCTION_TABLE = {{
    {"arcsin", sym::FuncKind::Asin}, {"arccos", sym::FuncKind::Acos},
    {"arctan", sym::FuncKind::Atan}, {"sinh", sym::FuncKind::Sinh},
    {"cosh", sym::FuncKind::Cosh},   {"tanh", sym::FuncKind::Tanh},
    {"asin", sym::FuncKind::Asin},   {"acos", sym::FuncKind::Acos},
    {"atan", sym::FuncKind::Atan},   {"sqrt", std::nullopt},
    {"sin", sym::FuncKind::Sin},     {"cos", sym::FuncKind::Cos},
    {"tan", sym::FuncKind::Tan},     {"sec", sym::FuncKind::Sec},
    {"csc", sym::FuncKind::Csc},     {"cot", sym::FuncKind::Cot},
    {"exp", sym::FuncKind::Exp},     {"log", sym::FuncKind::Log},
    {"ln", sym::FuncKind::Log},
}};

// The only names that become symbols.
inline constexpr std::array<std::string_view, 4> SYMBOL_LETTERS = {"x", "y", "z", "t"};

[[nodiscard]] const MathFunction* find_math_function(std::string_view name);

// An expression, or the message that refuses the tree. `caller_text` is the
// formula as the reader was given it; it appears only inside messages.
using ConversionResult = std::variant<sym::SymExpr, std::string>;

[[nodiscard]] ConversionResult tree_to_expr(const ParseNode& node, std::string_view caller_text);

// Whether the expression is or contains zoo or nan.
[[nodiscard]] bool sym_is_undefined(const sym::SymExpr& e);

}  // namespace ko::symparse
