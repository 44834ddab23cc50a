/*
 * Answers method calls on symbolic expressions and polynomials by comparing the method name
 * against a fixed list and handing the work to the algebra functions. Both entry points unwrap the
 * receiver, convert the arguments where needed, and box the result back into a runtime value.
 * Failures travel as the error side of the result, so each conversion is checked before its value
 * is used. Nothing is kept between calls.
 */
#include "pymethods/symbolic_methods.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/poly_value.h"
#include "py/step_budget.h"
#include "py/sym_value.h"
#include "pysym/invoke_sym.h"
#include "pysym/sym_errors.h"
#include "sym/expand.h"
#include "sym/order.h"

namespace ko::pymethods {

namespace {

using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

// Accepts two call shapes: a single dict, whose entries become the substitutions, or a name
// followed by its replacement. The size checks come first because the code below reads args[1].
py::Result<std::vector<sym::Substitution>> subs_pairs(std::span<const RuntimeValue> args) {
    if (args.empty()) return py::raise(ExceptionKind::Type, ".subs() missing an argument");
    if (args.size() == 1) {
        if (args[0].kind() != Kind::Dict) return py::raise(ExceptionKind::Type, "subs() arguments");
        return py::collect_substitutions(py::dict_box(args[0]).entries);
    }
    auto name = py::value_to_symbol_name(args[0]);
    if (!name) return std::unexpected(name.error());
    auto replacement = py::value_to_sym(args[1]);
    if (!replacement) return std::unexpected(replacement.error());
    return std::vector<sym::Substitution>{{std::move(*name), std::move(*replacement)}};
}

// A coefficient's nearest double; NaN for one beyond the double range.
double coefficient_double(const mpq_class& c) {
    const double d = py::fraction_to_double(c);
    // NaN carries through every later multiply and add, so one oversized coefficient makes the
    // whole evaluation NaN rather than an infinity.
    return std::isinf(d) ? std::numeric_limits<double>::quiet_NaN() : d;
}

// p(x): exact at an exact point (a symbolic number), else in doubles.
RuntimeResult poly_eval(const sym::Poly& p, std::span<const RuntimeValue> args) {
    if (args.empty()) return py::raise(ExceptionKind::Type, "eval() needs a point");
    const RuntimeValue& x = args[0];
    // A float point skips the exact route even when it has an exact fraction, so a float argument
    // gives a float result.
    if (x.kind() != Kind::Float) {
        // A failed conversion here is not an error: the point falls through to the double route,
        // and only a failure there is reported.
        if (const auto point = py::value_to_fraction(x); point && point->is(sym::SymKind::Number)) {
            return py::sym_box(
                sym::SymExpr::number(sym::poly_eval_exact(p.coeffs, point->value())));
        }
    }
    const auto point = py::value_to_float(x);
    if (!point) return std::unexpected(point.error());
    // Horner's rule from the highest power down, with coeffs[i] belonging to x to the i. For
    // coeffs {1, 2, 3} at 2, v goes 3, then 3*2+2 = 8, then 8*2+1 = 17. With no coefficients the
    // result is 0.0.
    double v = 0.0;
    for (auto c = p.coeffs.rbegin(); c != p.coeffs.rend(); ++c)
        v = v * *point + coefficient_double(*c);
    return py::float_value(v);
}

}  // namespace

RuntimeResult sym_method(const RuntimeValue& expr, std::string_view name,
                         std::span<const RuntimeValue> args) {
    if (name == "has") {
        // True as soon as one target occurs in the expression. A target of another kind counts as
        // absent instead of raising, and an empty argument list gives false.
        for (const RuntimeValue& target : args) {
            if (target.is(Kind::Sym) && sym::sym_has(py::sym_of(expr), py::sym_of(target)))
                return py::bool_value(true);
        }
        return py::bool_value(false);
    }
    if (name == "expand") {
        // The expansion is handed charge_steps, so its work counts against the step budget; a
        // stopped expansion comes back as an error, translated below.
        auto expanded = sym::sym_expand(py::sym_of(expr), py::charge_steps);
        if (!expanded)
            return pysym::work_stop_error(expanded.error(), "an expansion", sym::EXPAND_SIZE_BOUND);
        return py::sym_box(std::move(*expanded));
    }
    // Views expr in place as a one-element argument list, which saves building a vector.
    if (name == "evalf") return pysym::invoke_sym("N", std::span<const RuntimeValue>(&expr, 1));
    if (name == "diff") {
        // The receiver becomes the first argument, so e.diff(x) turns into diff(e, x).
        std::vector<RuntimeValue> call_args{expr};
        call_args.insert(call_args.end(), args.begin(), args.end());
        return pysym::invoke_sym("diff", call_args);
    }
    if (name == "subs") {
        auto pairs = subs_pairs(args);
        if (!pairs) return std::unexpected(pairs.error());
        return py::sym_box(sym::sym_subs(py::sym_of(expr), *pairs));
    }
    return py::raise(ExceptionKind::Unsupported, "expression method ." + std::string(name));
}

RuntimeResult poly_method(const RuntimeValue& poly, std::string_view name,
                          std::span<const RuntimeValue> args) {
    const sym::Poly& p = py::poly_of(poly);
    // Must precede the other branches: they read p.coeffs, while a polynomial of this form has its
    // coefficients in sym_coeffs.
    if (p.sym_coeffs) {
        if (name == "degree")
            return RuntimeValue::of_int(static_cast<std::int64_t>(p.sym_coeffs->size()) - 1);
        return py::raise(
            ExceptionKind::Unsupported,
            "method ." + std::string(name) + " of a polynomial with irrational coefficients");
    }
    if (name == "degree") {
        // The zero polynomial stores no coefficients; without this case the formula below would
        // give it degree -1. Three stored coefficients give degree 2.
        if (p.coeffs.empty()) return py::float_value(-std::numeric_limits<double>::infinity());
        return RuntimeValue::of_int(static_cast<std::int64_t>(p.coeffs.size()) - 1);
    }
    if (name == "monic") return py::poly_box(sym::poly_monic(p));
    if (name == "diff") return py::poly_box(sym::poly_diff(p));
    if (name == "eval") return poly_eval(p, args);
    return py::raise(ExceptionKind::Unsupported, "polynomial method ." + std::string(name));
}

}  // namespace ko::pymethods
