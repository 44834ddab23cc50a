/*
 * Finds a sign by walking the tree, so that products, powers and exponentials need no value of
 * their own. Sums try their value first and fall back on the magnitude functions to pick one term,
 * whose sign is then found by the same walk. An unknown sign in a factor or a power's base makes
 * the enclosing product or power unknown too.
 */
#include "expr/expr_sign.h"

#include <cmath>
#include <expected>
#include <string>

#include "expr/eval_complex.h"
#include "expr/magnitude.h"

namespace ko::expr {

namespace {

// The sign of a real, finite, nonzero value; nothing otherwise.
std::optional<double> value_sign(const PackExpr& expr, const SymbolValues& values) {
    std::expected<ComplexValue, std::string> z = eval_complex(expr, values);
    if (!z || z->im != 0.0 || !std::isfinite(z->re) || z->re == 0.0) return std::nullopt;
    return z->re > 0.0 ? 1.0 : -1.0;
}

std::optional<double> sum_sign(const Sum& sum, const PackExpr& expr, const SymbolValues& values) {
    if (std::optional<double> sign = value_sign(expr, values)) return sign;
    // A sum without a usable value takes the sign of the term that sets its
    // magnitude.
    std::optional<double> g = expr_log10_magnitude(expr, values);
    if (!g) return std::nullopt;
    // When the sum has no magnitude of its own, g is an unchanged copy of one term's, so exact
    // equality finds that term.
    for (const PackExpr& term : sum.terms)
        if (expr_log10_magnitude(term, values) == g) return expr_sign(term, values);
    return std::nullopt;
}

std::optional<double> product_sign(const Product& product, const SymbolValues& values) {
    // An empty product keeps this +1, the sign of its value 1.
    double sign = 1.0;
    for (const PackExpr& factor : product.factors) {
        std::optional<double> s = expr_sign(factor, values);
        if (!s) return std::nullopt;
        sign *= *s;
    }
    return sign;
}

std::optional<double> power_sign(const Power& power, const SymbolValues& values) {
    std::optional<double> base = expr_sign(*power.base, values);
    if (!base) return std::nullopt;
    // The exponent is not evaluated for a positive base.
    if (*base > 0.0) return 1.0;
    std::expected<ComplexValue, std::string> x = eval_complex(*power.exponent, values);
    // Only a finite whole exponent has a parity: (-2)^inf has none.
    if (!x || x->im != 0.0 || !std::isfinite(x->re) || x->re != std::trunc(x->re))
        return std::nullopt;
    // fmod keeps the dividend's sign, so the test is against zero: for exponent -3 it gives -1,
    // which is odd.
    return std::fmod(x->re, 2.0) == 0.0 ? 1.0 : -1.0;
}

}  // namespace

std::optional<double> expr_sign(const PackExpr& expr, const SymbolValues& values) {
    if (const auto* sum = std::get_if<Sum>(&expr.node)) return sum_sign(*sum, expr, values);
    if (const auto* product = std::get_if<Product>(&expr.node))
        return product_sign(*product, values);
    if (const auto* power = std::get_if<Power>(&expr.node)) return power_sign(*power, values);
    if (const auto* function = std::get_if<Function>(&expr.node);
        function && function->function == ExprFunction::exp)
        return 1.0;
    return value_sign(expr, values);
}

}  // namespace ko::expr
