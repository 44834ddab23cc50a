/*
 * Searches an expression tree for a log1p node by plain recursion, with a list helper and the node
 * test calling each other until a match or the leaves are reached.
 */
#include "expr/expr_structure.h"

#include <algorithm>

namespace ko::expr {

namespace {

bool any_has_log1p(const ExprList& nodes) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const PackExpr& node) { return expr_has_log1p(node); });
}

}  // namespace

bool expr_has_log1p(const PackExpr& expr) {
    if (const auto* sum = std::get_if<Sum>(&expr.node)) return any_has_log1p(sum->terms);
    if (const auto* product = std::get_if<Product>(&expr.node))
        return any_has_log1p(product->factors);
    if (const auto* power = std::get_if<Power>(&expr.node))
        return expr_has_log1p(*power->base) || expr_has_log1p(*power->exponent);
    if (const auto* function = std::get_if<Function>(&expr.node))
        return function->function == ExprFunction::log1p || any_has_log1p(function->arguments);
    // The remaining kinds, such as numbers and symbols, have no children to search.
    return false;
}

}  // namespace ko::expr
