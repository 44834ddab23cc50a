/*
 * Carries out the symbolic functions that need argument handling of their own. Each converts its
 * runtime arguments to expressions, symbol names or numbers, hands the mathematics to the sym
 * functions, and boxes the outcome as a runtime value. A failed conversion is passed on with its
 * own error. All of them read args[0] unchecked, so the caller must have made sure that there is
 * one, as invoke_sym does.
 */
#include "pysym/module_procedures.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "py/arithmetic.h"
#include "py/conversions.h"
#include "py/iteration.h"
#include "py/poly_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "pysym/sym_errors.h"
#include "sym/conversion.h"
#include "sym/derivative.h"
#include "sym/numeric.h"
#include "symparse/math_text.h"

namespace ko::pysym {

using py::ExceptionKind;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;
using sym::SymExpr;

namespace {

// A count argument: its value truncated towards zero, nothing below zero (NaN
// included), and everything from 2**64 up the largest count.
std::uint64_t derivative_count(const RuntimeValue& v) {
    if (v.is(Kind::Int)) return v.as_int() < 0 ? 0 : static_cast<std::uint64_t>(v.as_int());
    const double d = std::trunc(v.as_float());
    // Written as a negation because NaN fails every comparison. A value such as -0.5 truncates to
    // zero and also ends here.
    if (!(d > 0)) return 0;
    // This is 2**64. Casting a double of that size or more to a 64-bit integer is undefined, so
    // the test has to come before the cast.
    if (d >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(d);
}

SymExpr sign_number(double d) {
    return SymExpr::integer(d > 0 ? 1 : d < 0 ? -1 : 0);  // NaN: 0
}

}  // namespace

RuntimeResult sym_diff_call(Args args) {
    auto e = py::value_to_sym(args[0]);
    if (!e) return std::unexpected(e.error());
    if (args.size() < 2) return new_type_error("diff() needs a variable");
    SymExpr result = std::move(*e);
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto variable = py::value_to_symbol_name(args[i]);
        if (!variable) return std::unexpected(variable.error());
        std::uint64_t count = 1;
        // A number right after a variable is its count and is consumed with it. For diff(f, x, 2,
        // y), i is 1 at x, takes the 2 and moves to 2, so the loop goes on at 3 with y and a count
        // of 1.
        if (i + 1 < args.size() && (args[i + 1].is(Kind::Int) || args[i + 1].is(Kind::Float))) {
            count = derivative_count(args[i + 1]);
            ++i;
        }
        // Each variable differentiates the result of the one before it. The repeat and size bounds
        // start afresh for each, while the charges go through the same py::charge_steps.
        auto derivative = sym::sym_diff_times(result, *variable, count, py::charge_steps);
        if (!derivative) {
            const sym::WorkStop stop = derivative.error();
            // The bound must match the stop, as it is printed in the message. For Refused the
            // value passed is not used.
            return work_stop_error(
                stop, "a derivative",
                stop == sym::WorkStop::CountBound ? sym::DIFF_REPEAT_BOUND : sym::DIFF_SIZE_BOUND);
        }
        result = std::move(*derivative);
    }
    return py::sym_box(std::move(result));
}

RuntimeResult sym_poly_call(Args args) {
    if (args.size() < 2) return poly_generator_error();
    auto gen = py::value_to_symbol_name(args[1]);
    if (!gen) return std::unexpected(gen.error());
    if (args[0].is(Kind::Poly))
        return new_poly_value(sym::make_poly(*gen, py::poly_of(args[0]).coeffs));
    auto x = py::value_to_sym(args[0]);
    if (!x) return std::unexpected(x.error());
    auto poly = sym::expr_to_poly(*x, *gen);
    if (poly) return new_poly_value(std::move(*poly));
    // The failure left after this test is a coefficient that is not a rational number: a*x + 1 in
    // x has the coefficients 1 and a. Such a polynomial is kept with expressions as coefficients.
    if (poly.error() == sym::PolyFailure::NotPolynomial)
        return py::raise(ExceptionKind::Other, "PolynomialError");
    // expr_to_poly does not hand back its list when it fails, so the coefficients are worked out a
    // second time.
    auto coefficients = sym::poly_coefficients(*x, *gen);
    std::vector<SymExpr> symbolic =
        coefficients ? std::move(*coefficients) : std::vector<SymExpr>{};
    // Trailing zeros are dropped so that the last entry is the leading coefficient: a, 1, 0
    // becomes a, 1. An all-zero list ends up empty.
    while (!symbolic.empty() && sym::is_number(symbolic.back(), 0))
        symbolic.pop_back();
    sym::Poly p;
    p.gen = std::move(*gen);
    p.sym_coeffs = std::move(symbolic);
    return new_poly_value(std::move(p));
}

RuntimeResult sym_sign_call(Args args) {
    const auto x = py::value_to_fraction(args[0]);
    if (!x) return new_type_error("sign() of this value");
    // Taken from the exact rational, so a fraction too small for a double still gets its true sign
    // instead of 0.
    if (x->is(sym::SymKind::Number)) return py::sym_box(SymExpr::integer(sgn(x->value())));
    const sym::NumericResult value = sym::sym_numeric(*x, sym::no_symbols);
    if (!value) return sign_error();
    return py::sym_box(sign_number(*value));
}

RuntimeResult sym_prod_call(Args args) {
    auto items = py::value_iter(args[0]);
    if (!items) return std::unexpected(items.error());
    // An empty iterable therefore gives the symbolic 1, and the first product that fails ends the
    // loop with its error.
    RuntimeValue running = py::sym_box(SymExpr::integer(1));
    for (const RuntimeValue& item : *items) {
        auto product = py::value_mul(running, item);
        if (!product) return product;
        running = std::move(*product);
    }
    return running;
}

RuntimeResult sym_numeric_call(Args args) {
    if (args[0].is(Kind::Int) || args[0].is(Kind::Float)) {
        auto d = py::value_to_float(args[0]);
        if (!d) return std::unexpected(d.error());
        return py::float_value(*d);
    }
    auto x = py::value_to_sym(args[0]);
    if (!x) return std::unexpected(x.error());
    const sym::NumericResult value = sym::sym_numeric(*x, sym::no_symbols);
    if (value) return py::float_value(*value);
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // A failed evaluation is answered with a NaN and not an exception. Only the conversions above
    // can raise.
    if (value.error() == sym::NumericFailure::Domain) return py::complex_value(NaN, NaN);
    return py::float_value(NaN);
}

RuntimeResult sym_value_call(Args args) {
    const RuntimeValue& v = args[0];
    if (v.is(Kind::Str)) {
        auto read = symparse::parse_math_text(py::str_bytes(v));
        // The parser's result holds either an error message or the expression, so the string
        // alternative means that the text could not be read.
        if (auto* message = std::get_if<std::string>(&read))
            return py::raise(ExceptionKind::Value, std::move(*message));
        return py::sym_box(std::get<SymExpr>(std::move(read)));
    }
    // Tested before the conversion below, whose result is boxed as an expression, so that the
    // argument stays a Poly.
    if (v.is(Kind::Poly)) return v;
    auto x = py::value_to_sym(v);
    if (!x) return std::unexpected(x.error());
    return py::sym_box(std::move(*x));
}

}  // namespace ko::pysym
