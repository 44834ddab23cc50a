/*
 * Estimates how large an expression is in decades, and how far that estimate can be relied on. Two
 * recursive walks run side by side: one combines magnitudes through sums, products, powers and
 * exp, the other checks the error bounds at the matching places. Leaves and other functions are
 * evaluated directly, while sums try direct evaluation before looking at their terms. The
 * certainty walk calls the magnitude walk for sums and powers, so a change to the rule for a node
 * kind has to be made in both.
 */
#include "expr/magnitude.h"

#include <algorithm>
#include <cmath>
#include <expected>
#include <limits>
#include <string>
#include <vector>

#include "expr/eval_complex.h"
#include "expr/eval_with_bound.h"
#include "expr/hypot_f64.h"

namespace ko::expr {

namespace {

constexpr double LN_10 = 2.302585092994046;

// A sum is judged by its largest term only when it exceeds every other term by
// more than this many decades: then the others are below the double's precision.
constexpr double DOMINANCE_DECADES = 17.0;

// Half a decade absolutely, or this much relatively when the exponent is large.
constexpr double HALF_DECADE = 0.5;
// The relative allowance overtakes the half decade once the decimal exponent passes 5e8, since 5e8
// · 1e-9 = 0.5.
constexpr double RELATIVE_EXPONENT_ERROR = 1e-9;

bool finite(ComplexValue z) {
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// The argument of an exp node, when the node is one with an argument.
const PackExpr* exp_argument(const PackExpr& expr) {
    const auto* function = std::get_if<Function>(&expr.node);
    if (!function || function->function != ExprFunction::exp || function->arguments.empty())
        return nullptr;
    return &function->arguments.front();
}

// The real value of a node whose value must be real and finite, else nothing.
std::optional<double> finite_real_value(const PackExpr& expr, const SymbolValues& values) {
    std::expected<ComplexValue, std::string> z = eval_complex(expr, values);
    // Zero passes here, since an exponent or an exp argument of 0 is meaningful.
    if (!z || !std::isfinite(z->re) || z->im != 0.0) return std::nullopt;
    return z->re;
}

// The dominant term's magnitude: the largest of the terms' magnitudes when it
// is unique and exceeds every other by more than 17 decades.
std::optional<double> sum_magnitude(const Sum& sum, const SymbolValues& values) {
    if (sum.terms.empty()) return std::nullopt;
    std::vector<double> magnitudes;
    magnitudes.reserve(sum.terms.size());
    for (const PackExpr& term : sum.terms) {
        std::optional<double> m = expr_log10_magnitude(term, values);
        // A term of unknown size might be the largest, so the sum has no magnitude either. A term
        // that is exactly 0 has this effect too.
        if (!m) return std::nullopt;
        magnitudes.push_back(*m);
    }
    std::optional<double> largest;
    for (double m : magnitudes)
        if (!std::isnan(m) && (!largest || m > *largest)) largest = m;
    if (!largest) return std::nullopt;
    // Starting at minus infinity lets a sum with a single finite magnitude pass the gap test.
    double runner_up = -std::numeric_limits<double>::infinity();
    int at_largest = 0;
    for (double m : magnitudes) {
        // Ties are counted because two terms of equal size could cancel, whatever the gap to the
        // rest.
        if (m == *largest)
            ++at_largest;
        else if (m < *largest && m > runner_up)
            runner_up = m;
    }
    // Magnitudes 400 and 380 differ by 20 and give 400; 400 and 390 differ by only 10 and give
    // nothing.
    if (at_largest == 1 && *largest - runner_up > DOMINANCE_DECADES) return largest;
    return std::nullopt;
}

std::optional<double> product_magnitude(const Product& product, const SymbolValues& values) {
    // An empty product is 1, whose log10 is 0.
    if (product.factors.empty()) return 0.0;
    // Negative zero is the exact identity of addition: a total of -0.0 keeps its sign, which a
    // start at +0.0 would lose.
    double total = -0.0;
    for (const PackExpr& factor : product.factors) {
        std::optional<double> m = expr_log10_magnitude(factor, values);
        if (!m) return std::nullopt;
        total += *m;
    }
    return total;
}

std::optional<double> power_magnitude(const Power& power, const SymbolValues& values) {
    std::optional<double> x = finite_real_value(*power.exponent, values);
    if (!x) return std::nullopt;
    std::optional<double> base = expr_log10_magnitude(*power.base, values);
    if (!base) return std::nullopt;
    // For (1e200)^3 this is 3 · 200 = 600, although the value itself overflows.
    return *x * *base;
}

// A real exponent x with bound e_x scales a magnitude m: the exponent of the
// power is certain when e_x·|m| is small against |x·m| or half a decade.
bool power_certain(const Power& power, const SymbolValues& values) {
    std::expected<BoundedValue, std::string> x = eval_with_bound(*power.exponent, values);
    if (!x || x->value.im != 0.0 || !std::isfinite(x->value.re) || !std::isfinite(x->bound))
        return false;
    if (!expr_magnitude_certain(*power.base, values)) return false;
    // A base that is exactly 0 can be certain yet have no magnitude; 0.0 then stands in and the
    // test below passes.
    const double m = expr_log10_magnitude(*power.base, values).value_or(0.0);
    // With x = 3 and bound 0.001, m = 200 gives an error of 0.2 decades and passes, while m = 1000
    // gives 1.0 and fails.
    return x->bound * std::fabs(m) <=
           std::max(std::fabs(x->value.re * m) * RELATIVE_EXPONENT_ERROR, HALF_DECADE);
}

bool exp_certain(const PackExpr& argument, const SymbolValues& values) {
    std::expected<BoundedValue, std::string> x = eval_with_bound(argument, values);
    if (!x || x->value.im != 0.0 || !std::isfinite(x->value.re) || !std::isfinite(x->bound))
        return false;
    // Dividing by ln 10 turns the argument and its bound into decades: a bound of 1 is about 0.43
    // and passes for a small argument, a bound of 2 is about 0.87 and does not.
    const double r = x->value.re / LN_10;
    const double d = x->bound / LN_10;
    return d <= std::max(std::fabs(r) * RELATIVE_EXPONENT_ERROR, HALF_DECADE);
}

}  // namespace

bool magnitude_known(const PackExpr& expr, const SymbolValues& values) {
    std::expected<BoundedValue, std::string> v = eval_with_bound(expr, values);
    if (!v || !finite(v->value) || !std::isfinite(v->bound)) return false;
    const double v_mod = hypot_f64(v->value.re, v->value.im);
    // A value of 10 with bound 4 passes, with bound 6 it does not: the limit is 5.
    if (v->bound <= 0.5 * v_mod) return true;
    return v_mod == 0.0 && v->bound == 0.0;
}

std::optional<double> value_log10_magnitude(const PackExpr& expr, const SymbolValues& values) {
    std::expected<ComplexValue, std::string> z = eval_complex(expr, values);
    if (!z || !finite(*z)) return std::nullopt;
    const double z_mod = hypot_f64(z->re, z->im);
    // Zero has no logarithm.
    if (!(z_mod > 0.0)) return std::nullopt;
    return std::log10(z_mod);
}

std::optional<double> expr_log10_magnitude(const PackExpr& expr, const SymbolValues& values) {
    if (const auto* sum = std::get_if<Sum>(&expr.node)) {
        // The value comes first because it accounts for cancellation between terms; the terms are
        // consulted only when it is refused, not finite or 0.
        if (std::optional<double> m = value_log10_magnitude(expr, values)) return m;
        return sum_magnitude(*sum, values);
    }
    if (const auto* product = std::get_if<Product>(&expr.node))
        return product_magnitude(*product, values);
    if (const auto* power = std::get_if<Power>(&expr.node)) return power_magnitude(*power, values);
    if (const auto* function = std::get_if<Function>(&expr.node);
        function && function->function == ExprFunction::exp) {
        const PackExpr* argument = exp_argument(expr);
        std::optional<double> x = argument ? finite_real_value(*argument, values) : std::nullopt;
        if (!x) return std::nullopt;
        // exp(1000) overflows a double, but its magnitude is 1000 / 2.302585 = 434.29.
        return *x / LN_10;
    }
    return value_log10_magnitude(expr, values);
}

// Certainty does not imply a magnitude: a number that is exactly 0 with bound 0 is certain, while
// expr_log10_magnitude gives nothing for it.
bool expr_magnitude_certain(const PackExpr& expr, const SymbolValues& values) {
    if (const auto* sum = std::get_if<Sum>(&expr.node)) {
        if (magnitude_known(expr, values)) return true;
        // Without a directly known value, the sum needs a dominant term or a usable value, and
        // then each term must be certain, since an uncertain small term could really be the large
        // one.
        if (!expr_log10_magnitude(expr, values)) return false;
        return std::all_of(sum->terms.begin(), sum->terms.end(), [&](const PackExpr& term) {
            return expr_magnitude_certain(term, values);
        });
    }
    if (const auto* product = std::get_if<Product>(&expr.node)) {
        // Each factor is judged on its own, and an empty product counts as certain.
        return std::all_of(
            product->factors.begin(), product->factors.end(),
            [&](const PackExpr& factor) { return expr_magnitude_certain(factor, values); });
    }
    if (const auto* power = std::get_if<Power>(&expr.node)) return power_certain(*power, values);
    if (const auto* function = std::get_if<Function>(&expr.node);
        function && function->function == ExprFunction::exp) {
        const PackExpr* argument = exp_argument(expr);
        return argument && exp_certain(*argument, values);
    }
    return magnitude_known(expr, values);
}

}  // namespace ko::expr
