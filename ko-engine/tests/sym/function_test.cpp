// Function application rules and numeric evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sym/evalf.h"
#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;
using enum FuncKind;

// Checks which function calls reduce to simpler expressions when they are built, and what numeric
// evaluation gives for the rest. times_pi supplies angles as rational multiples of pi for the
// first test, which compares printed text. The second test evaluates expressions to doubles and
// separates values, including infinity, from the two failure kinds.
SymExpr times_pi(long num, long den) {
    return mul({q(num, den), SymExpr::pi()});
}

TEST(SymApply, KnownValues) {
    const SymExpr ZOO = SymExpr::zoo();
    // Angles are reduced by whole turns first in effect: sin(-7*pi/4) equals sin(pi/4), so it
    // gives sqrt(2)/2. An angle without a listed value, such as pi/5, stays a call. Odd functions
    // pull the minus out, cos drops it, and acos keeps it because it is neither odd nor even. Abs
    // disappears from x**2 but has to stay on x**3.
    const TextCase cases[] = {
        {"sin zoo", fn(Sin, ZOO), "nan"},
        {"exp zoo", fn(Exp, ZOO), "nan"},
        {"log zoo", fn(Log, ZOO), "zoo"},
        {"abs zoo", fn(Abs, ZOO), "zoo"},
        {"cos nan", fn(Cos, SymExpr::nan()), "nan"},
        {"sin pi", fn(Sin, SymExpr::pi()), "0"},
        {"cos pi", fn(Cos, SymExpr::pi()), "-1"},
        {"sin 7pi/6", fn(Sin, times_pi(7, 6)), "-1/2"},
        {"cos pi/6", fn(Cos, times_pi(1, 6)), "sqrt(3)/2"},
        {"sin -pi/6", fn(Sin, times_pi(-1, 6)), "-1/2"},
        {"cos 2pi/3", fn(Cos, times_pi(2, 3)), "-1/2"},
        {"sin pi/4", fn(Sin, times_pi(1, 4)), "sqrt(2)/2"},
        {"sin -7pi/4", fn(Sin, times_pi(-7, 4)), "sqrt(2)/2"},
        {"tan pi/2", fn(Tan, times_pi(1, 2)), "zoo"},
        {"sec pi/2", fn(Sec, times_pi(1, 2)), "zoo"},
        {"cot 0", fn(Cot, n(0)), "zoo"},
        {"csc pi", fn(Csc, SymExpr::pi()), "zoo"},
        {"tan 0", fn(Tan, n(0)), "0"},
        {"sin pi/5", fn(Sin, times_pi(1, 5)), "sin(pi/5)"},
        {"sin -pi/5", fn(Sin, times_pi(-1, 5)), "-sin(pi/5)"},
        {"cos -x", fn(Cos, sym_neg(x)), "cos(x)"},
        {"sin 2", fn(Sin, n(2)), "sin(2)"},
        {"sin -2", fn(Sin, n(-2)), "-sin(2)"},
        {"acos -1", fn(Acos, n(-1)), "pi"},
        {"acos 0", fn(Acos, n(0)), "pi/2"},
        {"acos -x", fn(Acos, sym_neg(x)), "acos(-x)"},
        {"atan -1", fn(Atan, n(-1)), "-pi/4"},
        {"asin 1", fn(Asin, n(1)), "pi/2"},
        {"sinh -x", fn(Sinh, sym_neg(x)), "-sinh(x)"},
        {"cosh 0", fn(Cosh, n(0)), "1"},
        {"exp log", fn(Exp, fn(Log, x)), "x"},
        {"log exp", fn(Log, fn(Exp, x)), "x"},
        {"log E", fn(Log, SymExpr::e()), "1"},
        {"log 0", fn(Log, n(0)), "zoo"},
        {"log 2", fn(Log, n(2)), "log(2)"},
        {"exp 1", fn(Exp, n(1)), "E"},
        {"abs -3/4", fn(Abs, q(-3, 4)), "3/4"},
        {"abs -x", fn(Abs, sym_neg(x)), "Abs(x)"},
        {"abs x^2", fn(Abs, pw(x, n(2))), "x**2"},
        {"abs x^3", fn(Abs, pw(x, n(3))), "Abs(x**3)"},
        {"abs abs", fn(Abs, fn(Abs, x)), "Abs(x)"},
        {"abs 1 - x", fn(Abs, add({n(1), sym_neg(x)})), "Abs(x - 1)"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
}

TEST(SymEvalf, ValuesAndFailures) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    // No symbol has a value here, so an expression with a free x ends in NoValue.
    const auto ev = [](const SymExpr& e) { return sym_evalf(e, no_symbols); };
    // pi**1000 is about 10**497, far above the double range. For an integer exponent this overflow
    // is a result, infinity, and not a failure.
    EXPECT_EQ(ev(pw(SymExpr::pi(), n(1000))), INF);
    EXPECT_EQ(ev(pw(SymExpr::pi(), n(2147483647))), INF);
    // One past the largest 32-bit signed integer: the same kind of power now fails instead of
    // giving infinity.
    EXPECT_EQ(ev(pw(SymExpr::pi(), SymExpr::number(mpq_class(2147483648L)))).error(),
              EvalFailure::NoValue);
    // The exponent 1000.5 also overflows, but a fractional exponent reports NoValue where 1000
    // gave infinity.
    EXPECT_EQ(ev(pw(SymExpr::pi(), q(2001, 2))).error(), EvalFailure::NoValue);
    // pow_node builds the node directly, so evaluation meets this power without the rules of
    // sym_pow being applied first.
    EXPECT_EQ(ev(SymExpr::pow_node(n(-2), q(1, 2))).error(), EvalFailure::Domain);
    // The real cube root -2 exists, but a negative base with a fractional exponent is still a
    // Domain failure.
    EXPECT_EQ(ev(pw(n(-8), q(1, 3))).error(), EvalFailure::Domain);
    // pw would fold 0**(-1) to zoo; the raw node makes the evaluator handle the zero base itself.
    EXPECT_EQ(ev(SymExpr::pow_node(n(0), n(-1))).error(), EvalFailure::NoValue);
    EXPECT_EQ(ev(add({x, n(1)})).error(), EvalFailure::NoValue);
    EXPECT_EQ(ev(fn(Log, n(-2))).error(), EvalFailure::Domain);
    EXPECT_EQ(ev(fn(Asin, n(2))).error(), EvalFailure::Domain);
    EXPECT_EQ(ev(SymExpr::zoo()).error(), EvalFailure::NoValue);
    // The comparison is exact, so the evaluator must round just as std::sqrt does.
    EXPECT_EQ(*ev(pw(n(2), q(1, 2))), std::sqrt(2.0));
    EXPECT_EQ(*ev(mul({n(2), SymExpr::pi()})), 2 * 3.141592653589793);
    EXPECT_EQ(*ev(q(1, 3)), 1.0 / 3.0);
    EXPECT_EQ(*ev(fn(Abs, fn(Sin, n(-2)))), std::fabs(std::sin(-2.0)));
    // A bound symbol takes its value.
    const SymbolLookup x_is_3 = [](std::string_view name) -> std::optional<double> {
        if (name == "x") return 3.0;
        return std::nullopt;
    };
    EXPECT_EQ(*sym_evalf(add({x, n(1)}), x_is_3), 4.0);
}

}  // namespace
}  // namespace ko::sym
