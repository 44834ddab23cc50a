#include "expr/eval_complex.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "expr/complex_functions.h"
#include "expr/hypot_f64.h"
#include "expr/lambert_w.h"
#include "num/float_kernels.h"
#include "num/hyperbolic_kernels.h"
#include "num/log_f64.h"

namespace ko::expr {

namespace {

using Result = std::expected<ComplexValue, std::string>;

// An imaginary part up to this fraction of max(|re|, 1) is taken for rounding
// noise by LambertW, which is real-valued only.
constexpr double LAMBERT_IMAGINARY_NOISE = 1e-12;

std::unexpected<std::string> refuse(std::string message) {
    return std::unexpected(std::move(message));
}

ComplexValue real(double x) {
    return {x, 0.0};
}

// s / c written out with n = |c|², as tan divides its sine by its cosine.
ComplexValue complex_divide(ComplexValue s, ComplexValue c) {
    const double n = c.re * c.re + c.im * c.im;
    return {(s.re * c.re + s.im * c.im) / n, (s.im * c.re - s.re * c.im) / n};
}

bool is_cube_root_exponent(const PackExpr& exponent) {
    const auto* quotient = std::get_if<Quotient>(&exponent.node);
    return quotient && quotient->q == 3.0 && (quotient->p == 1.0 || quotient->p == -1.0);
}

Result eval_power(const Power& power, const SymbolValues& values) {
    const Result base = eval_complex(*power.base, values);
    if (!base) return base;
    if (is_cube_root_exponent(*power.exponent)) {
        // The real cube root of a real base >= 0; a negative or complex base
        // gets the principal value, so (-8)^(1/3) is (1, 1.732...), not -2.
        const double p = std::get<Quotient>(power.exponent->node).p;
        if (base->re >= 0.0 && base->im == 0.0) {
            const double root = std::cbrt(base->re);
            return real(p == 1.0 ? root : 1.0 / root);
        }
        return complex_pow(*base, real(p / 3.0));
    }
    const Result exponent = eval_complex(*power.exponent, values);
    if (!exponent) return exponent;
    return complex_pow(*base, *exponent);
}

// log of a power: x·log(b) for a real positive base and a real exponent, which
// stays finite where b^x overflows (log of (1e200)^3).
Result eval_log_of_power(const Power& power, const SymbolValues& values) {
    const Result base = eval_complex(*power.base, values);
    if (!base) return base;
    const Result exponent = eval_complex(*power.exponent, values);
    if (!exponent) return exponent;
    if (base->re > 0.0 && base->im == 0.0 && exponent->im == 0.0)
        return real(exponent->re * num::log_kernel(base->re));
    return complex_log(complex_pow(*base, *exponent));
}

Result eval_function(const Function& function, const SymbolValues& values) {
    if (function.arguments.empty())
        return refuse(std::string(expr_function_name(function.function)) + " has no argument");
    const PackExpr& argument = function.arguments.front();
    if (function.function == ExprFunction::log) {
        if (const auto* power = std::get_if<Power>(&argument.node))
            return eval_log_of_power(*power, values);
    }
    const Result z = eval_complex(argument, values);
    if (!z) return z;
    return apply_function(function.function, *z);
}

struct Evaluator {
    const SymbolValues& values;

    Result operator()(const Number& n) const { return real(n.value); }
    Result operator()(const Quotient& q) const { return real(q.p / q.q); }
    Result operator()(const Complex& c) const { return ComplexValue{c.re, c.im}; }
    Result operator()(const Symbol& s) const {
        const auto found = values.find(s.name);
        if (found == values.end()) return refuse("no value for " + s.name);
        return real(found->second);
    }
    Result operator()(const Sum& sum) const {
        ComplexValue total{0.0, 0.0};
        for (const PackExpr& term : sum.terms) {
            const Result v = eval_complex(term, values);
            if (!v) return v;
            total = {total.re + v->re, total.im + v->im};
        }
        return total;
    }
    Result operator()(const Product& product) const {
        ComplexValue total{1.0, 0.0};
        for (const PackExpr& factor : product.factors) {
            const Result v = eval_complex(factor, values);
            if (!v) return v;
            total = complex_multiply(total, *v);
        }
        return total;
    }
    Result operator()(const Power& power) const { return eval_power(power, values); }
    Result operator()(const Function& function) const { return eval_function(function, values); }
};

}  // namespace

ComplexValue complex_multiply(ComplexValue a, ComplexValue b) {
    if (a.im == 0.0 && b.im == 0.0) return real(a.re * b.re);
    return {a.re * b.re - a.im * b.im, b.re * a.im + a.re * b.im};
}

Result apply_function(ExprFunction function, ComplexValue z) {
    const bool is_real = z.im == 0.0;
    switch (function) {
        case ExprFunction::sin:
            return complex_sin(z);
        case ExprFunction::cos:
            return complex_cos(z);
        case ExprFunction::tan:
            return complex_divide(complex_sin(z), complex_cos(z));
        case ExprFunction::asin:
            return complex_asin(z);
        case ExprFunction::acos:
            return complex_acos(z);
        case ExprFunction::atan:
            if (!is_real) return refuse("complex atan");
            return real(std::atan(z.re));
        case ExprFunction::exp:
            return complex_exp(z);
        case ExprFunction::expm1: {
            if (is_real) return real(num::expm1_kernel(z.re));
            const ComplexValue e = complex_exp(z);
            return ComplexValue{e.re - 1.0, e.im};
        }
        case ExprFunction::log:
            return complex_log(z);
        case ExprFunction::log1p:
            if (z.re > -1.0 && is_real) return real(num::log1p_f64(z.re));
            return complex_log(ComplexValue{1.0 + z.re, z.im});
        case ExprFunction::Abs:
            return real(hypot_f64(z.re, z.im));
        // The hyperbolic functions are evaluated on the real line only; taking
        // the real part of a complex argument would give a plainly wrong value.
        case ExprFunction::sinh:
            if (!is_real) return refuse("complex sinh");
            return real(num::sinh_kernel(z.re));
        case ExprFunction::cosh:
            if (!is_real) return refuse("complex cosh");
            return real(num::cosh_kernel(z.re));
        case ExprFunction::tanh:
            if (!is_real) return refuse("complex tanh");
            return real(num::tanh_kernel(z.re));
        case ExprFunction::LambertW:
        case ExprFunction::LambertWLower: {
            // Written so that a NaN imaginary part counts as not negligible (it
            // would otherwise vanish into a clean real result), and a NaN real
            // part does not hide a plainly complex value (fmax ignores NaN).
            const double noise = std::fmax(std::fabs(z.re), 1.0) * LAMBERT_IMAGINARY_NOISE;
            if (!(std::fabs(z.im) <= noise)) return refuse("LambertW of a complex number");
            std::expected<double, std::string> w =
                lambert_w(z.re, function == ExprFunction::LambertWLower);
            if (!w) return std::unexpected(std::move(w.error()));
            return real(*w);
        }
    }
    throw std::logic_error("an ExprFunction without a case");
}

Result eval_complex(const PackExpr& expr, const SymbolValues& values) {
    return std::visit(Evaluator{values}, expr.node);
}

}  // namespace ko::expr
