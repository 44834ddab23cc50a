/*
 * Computes a tree's value together with a running error estimate in one recursive walk.
 * BoundedEvaluator picks a helper by node type; the helper gets its children's values and bounds
 * from eval_with_bound, computes its own value, then adds the children's error carried through the
 * operation to its own rounding. Function nodes are the exception: the walk supplies the argument
 * and its error, but the result comes from eval_complex on the whole node. A refusal stops the
 * walk and goes up unchanged. sum_terms_at runs this walk over a list of trees with one symbol set
 * to a trial value.
 */
#include "expr/eval_with_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "expr/complex_functions.h"
#include "expr/eval_complex.h"
#include "expr/hypot_f64.h"
#include "num/float_kernels.h"
#include "num/hyperbolic_kernels.h"

namespace ko::expr {

namespace {

using Result = std::expected<BoundedValue, std::string>;

constexpr double U = ROUNDING_UNIT;
constexpr double TWO_U = 2.0 * ROUNDING_UNIT;
constexpr double INF = std::numeric_limits<double>::infinity();
// Floor for the denominators in derivative_bound. It keeps the slope finite at a singular point,
// so an argument with bound 0 gives 0 there and not inf · 0 = NaN.
constexpr double SMALLEST_NORMAL = 2.2250738585072014e-308;
// 2e: near the branch point W behaves like -1 + sqrt(2e(x + 1/e)).
constexpr double TWO_E = 5.43656365691809;

double modulus(ComplexValue z) {
    return hypot_f64(z.re, z.im);
}

// Even a literal that is exact in binary is charged one unit, so 2 has bound 2u; only a zero leaf
// has bound 0.
BoundedValue leaf(ComplexValue z) {
    return {z, modulus(z) * U};
}

// Worked case: 3^2 from leaves has e_b = 3u and e_x = 2u, so the bound is 9u + 9·(2u·log 3 +
// 2·3u/3), about 46.8u.
Result bounded_power(const Power& power, const SymbolValues& values) {
    const Result base = eval_with_bound(*power.base, values);
    if (!base) return base;
    const Result exponent = eval_with_bound(*power.exponent, values);
    if (!exponent) return exponent;
    const ComplexValue b = base->value;
    const ComplexValue x = exponent->value;
    const double e_b = base->bound;
    const double e_x = exponent->bound;
    const ComplexValue y = complex_pow(b, x);
    const double b_mod = modulus(b);
    const double y_mod = modulus(y);
    // A negative power of a base that may be zero may be anything.
    if (x.re < 0.0 && b_mod <= e_b) return BoundedValue{y, INF};
    double bound = y_mod * U;
    // A zero leaf has bound 0 and takes neither branch. A zero left by cancellation, such as 1 +
    // (-1) with bound 4u, takes the second: its square gets 16u² on top of y's own rounding, which
    // is 0.
    if (b_mod > 0.0) {
        // d(b^x) = b^x (log b dx + x db / b)
        bound += y_mod * (e_x * std::fabs(num::log_kernel(b_mod)) + modulus(x) * e_b / b_mod);
    } else if (b_mod == 0.0 && e_b > 0.0) {
        // A zero base known only to within e_b: |b^x| <= e_b^x. A NaN base
        // adds nothing here (its power, if any, is y itself).
        bound += num::pow_kernel(e_b, std::max(x.re, 0.0));
    }
    return BoundedValue{y, bound};
}

// A bound on |f'| at the argument v, given the function's value f.
double derivative_bound(ExprFunction function, ComplexValue v, ComplexValue f) {
    switch (function) {
        case ExprFunction::sin:
        case ExprFunction::cos:
        case ExprFunction::Abs:
        case ExprFunction::tanh:
            return 1.0;
        case ExprFunction::tan: {
            const double f_mod = modulus(f);
            // tan' = 1 + tan², so the value already computed gives the slope.
            return f_mod * f_mod + 1.0;
        }
        case ExprFunction::asin:
        case ExprFunction::acos:
            // The fabs keeps the root real outside [-1, 1]: at 2 the slope is 1/sqrt(3), about
            // 0.577.
            return 1.0 / std::max(std::sqrt(std::fabs(1.0 - v.re * v.re)), SMALLEST_NORMAL);
        case ExprFunction::atan:
            return 1.0 / (v.re * v.re + 1.0);
        case ExprFunction::exp:
            return modulus(f);
        case ExprFunction::expm1: {
            // The slope is e^v = f + 1, so |f| + 1 cannot fall below it. For very negative v this
            // overestimates: f is near -1 and the result near 2.
            const double shifted = modulus(f) + 1.0;
            const double e = num::exp_kernel(v.re);
            return std::isnan(e) ? shifted : std::max(shifted, e);
        }
        case ExprFunction::log:
            return 1.0 / modulus(v);
        case ExprFunction::log1p:
            return 1.0 / std::max(std::fabs(v.re + 1.0), SMALLEST_NORMAL);
        case ExprFunction::sinh:
        case ExprFunction::cosh:
            // cosh is at least |sinh| on the real line, so one expression covers both derivatives.
            return num::cosh_kernel(v.re);
        case ExprFunction::LambertW:
        case ExprFunction::LambertWLower:
            // W' = 1 / ((W + 1) e^W)
            return 1.0 / std::max(std::fabs((f.re + 1.0) * num::exp_kernel(f.re)), SMALLEST_NORMAL);
    }
    throw std::logic_error("an ExprFunction without a case");
}

// At a branch point the derivative is unbounded while the function moves only
// like a square root of the error: cap the linear estimate there.
double propagated_error(ExprFunction function, double linear, double e) {
    double cap = INF;
    switch (function) {
        case ExprFunction::asin:
        case ExprFunction::acos:
            // asin(1 - e) lies about sqrt(2e) below pi/2. For asin(1) with e = u the linear
            // estimate is about 1e292, and the cap brings it down to about 2.1e-8.
            cap = std::sqrt(2.0 * e);
            break;
        case ExprFunction::LambertW:
        case ExprFunction::LambertWLower:
            cap = std::sqrt(TWO_E * e);
            break;
        default:
            return linear;
    }
    if (std::isnan(cap)) return linear;
    // The argument order matters: std::min returns its first argument when the comparison fails,
    // so a NaN linear estimate stays NaN and is not replaced by the cap.
    return std::min(linear, cap);
}

// `function` must be the alternative held by `node`; the node itself is needed to call
// eval_complex.
Result bounded_function(const Function& function, const PackExpr& node,
                        const SymbolValues& values) {
    if (function.arguments.empty())
        return std::unexpected(std::string(expr_function_name(function.function)) +
                               " has no argument");
    const Result argument = eval_with_bound(function.arguments.front(), values);
    if (!argument) return argument;
    // Evaluating the node, not applying the function to argument->value, keeps eval_complex's
    // special cases: log((1e200)^3) comes out near 1381.6 although the power itself overflows.
    std::expected<ComplexValue, std::string> f = eval_complex(node, values);
    if (!f) return std::unexpected(std::move(f.error()));
    const double d = derivative_bound(function.function, argument->value, *f);
    const double propagated =
        propagated_error(function.function, d * argument->bound, argument->bound);
    // Worked case: exp(1) has argument error u and slope e, giving e·u + 2e·u, about 8.15u.
    return BoundedValue{*f, propagated + TWO_U * modulus(*f)};
}

Result bounded_sum(const Sum& sum, const SymbolValues& values) {
    ComplexValue total{0.0, 0.0};
    double bounds = 0.0;
    double moduli = 0.0;
    for (const PackExpr& term : sum.terms) {
        const Result v = eval_with_bound(term, values);
        if (!v) return v;
        total = {total.re + v->value.re, total.im + v->value.im};
        bounds += v->bound;
        moduli += modulus(v->value);
    }
    // Rounding is charged on the terms' moduli, not on the total, so cancellation stays visible: 1
    // + (-1) is 0 with bound 2u + 2u = 4u.
    return BoundedValue{total, bounds + U * moduli};
}

// The factors are kept because a zero factor's share needs the product of all the others, known
// only after the first loop. 2·3 gives 6·(2u + u) = 18u; a computed zero with bound 4u times 5
// gives 20u.
Result bounded_product(const Product& product, const SymbolValues& values) {
    std::vector<BoundedValue> factors;
    factors.reserve(product.factors.size());
    ComplexValue total{1.0, 0.0};
    for (const PackExpr& factor : product.factors) {
        const Result v = eval_with_bound(factor, values);
        if (!v) return v;
        total = complex_multiply(total, v->value);
        factors.push_back(*v);
    }
    // Relative errors add up; a zero (or NaN) factor contributes its absolute
    // error times the other factors instead.
    double relative = 0.0;
    double absolute = 0.0;
    for (std::size_t j = 0; j < factors.size(); ++j) {
        const double v_mod = modulus(factors[j].value);
        if (v_mod > 0.0) {
            relative += factors[j].bound / v_mod;
            continue;
        }
        double others = 1.0;
        for (std::size_t k = 0; k < factors.size(); ++k)
            if (k != j) others *= modulus(factors[k].value);
        absolute += factors[j].bound * others;
    }
    return BoundedValue{total, absolute + modulus(total) * (relative + U)};
}

struct BoundedEvaluator {
    // The visitor's operators receive only the held alternative, so the enclosing node is carried
    // along for bounded_function.
    const PackExpr& node;
    const SymbolValues& values;

    Result operator()(const Number& n) const { return leaf({n.value, 0.0}); }
    Result operator()(const Quotient& q) const { return leaf({q.p / q.q, 0.0}); }
    Result operator()(const Complex& c) const { return leaf({c.re, c.im}); }
    Result operator()(const Symbol& s) const {
        const auto found = values.find(s.name);
        if (found == values.end()) return std::unexpected("no value for " + s.name);
        return leaf({found->second, 0.0});
    }
    Result operator()(const Sum& sum) const { return bounded_sum(sum, values); }
    Result operator()(const Product& product) const { return bounded_product(product, values); }
    Result operator()(const Power& power) const { return bounded_power(power, values); }
    Result operator()(const Function& function) const {
        return bounded_function(function, node, values);
    }
};

}  // namespace

Result eval_with_bound(const PackExpr& expr, const SymbolValues& values) {
    return std::visit(BoundedEvaluator{expr, values}, expr.node);
}

std::optional<std::pair<double, double>> sum_terms_at(const std::vector<PackExprPtr>& terms,
                                                      const SymbolValues& values,
                                                      std::string_view name, double trial) {
    // The trial value goes into a copy made once per call, so the caller's map is unchanged.
    SymbolValues trial_values = values;
    trial_values.insert_or_assign(std::string(name), trial);
    double value_sum = 0.0;
    double bound_sum = 0.0;
    for (const PackExprPtr& term : terms) {
        const Result v = eval_with_bound(*term, trial_values);
        // Only the value is tested. A term with a finite value and an infinite bound passes, so
        // the second sum can be non-finite and callers have to check it.
        if (!v || !std::isfinite(v->value.re) || v->value.im != 0.0) return std::nullopt;
        value_sum += v->value.re;
        bound_sum += v->bound;
    }
    return std::pair{value_sum, bound_sum};
}

}  // namespace ko::expr
