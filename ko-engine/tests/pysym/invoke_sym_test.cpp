// The symbolic module's functions by name.
#include "pysym/invoke_sym.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "py/poly_value.h"
#include "py/power.h"
#include "py/step_budget.h"
#include "py/sym_value.h"
#include "support/budget_scope.h"
#include "support/repr_checks.h"
#include "support/value_builders.h"
#include "sym/expand.h"
#include "sym/order.h"
#include "sym/power.h"
#include "sym/work_bound.h"
#include "support/runaway_guard.h"

namespace ko::pysym {
namespace {

using namespace py::testing;
using py::RuntimeResult;
using py::RuntimeValue;
using EK = py::ExceptionKind;

RuntimeResult call(std::string_view name, std::vector<RuntimeValue> args) {
    return invoke_sym(name, args);
}

// A symbolic value read from maths notation.
RuntimeValue X(std::string_view text) {
    // A failed read is recorded and then yields a default value, so the calling test runs on
    // instead of dereferencing an error.
    auto v = call("S", {S(text)});
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : RuntimeValue();
}

TEST(InvokeSym, NamesAndArguments) {
    // Names are matched exactly, case included, and the lookup fails before the argument matters.
    EXPECT_TRUE(fails_with(call("Sqrt", {I(4)}), EK::Unsupported, "sympy.Sqrt"));
    EXPECT_TRUE(fails_with(call("arcsin", {I(4)}), EK::Unsupported, "sympy.arcsin"));
    EXPECT_TRUE(fails_with(call("sin", {}), EK::Type, "sympy.sin() missing an argument"));
    EXPECT_TRUE(gives(call("sqrt", {I(4)}), "2"));
    // sqrt does not read text as maths: a string has to go through S first.
    EXPECT_TRUE(fails_with(call("sqrt", {S("4")}), EK::Type, "cannot use str as an expression"));
    EXPECT_TRUE(gives(call("sin", {X("x")}), "sin(x)"));
    EXPECT_TRUE(gives(call("Abs", {I(-3)}), "3"));
    EXPECT_TRUE(gives(call("log", {X("e")}), "1"));
}

TEST(InvokeSym, SymbolicValueOfText) {
    EXPECT_TRUE(gives(call("S", {S("x^2")}), "x**2"));
    EXPECT_TRUE(gives(call("S", {I(3)}), "3"));
    EXPECT_TRUE(fails_with(call("S", {S("w")}), EK::Value,
                           "unknown name 'w' (this capability uses x, y, z, t)"));
    const RuntimeValue poly = py::poly_box(sym::make_poly("x", {mpq_class(1)}));
    const auto same = call("S", {poly});
    ASSERT_TRUE(same.has_value());
    // S hands an existing polynomial back in the same box instead of converting it.
    EXPECT_EQ(same->box(), poly.box());
}

TEST(InvokeSym, PowerOfTwoStaysAPower) {
    // 2**(2**62) is far past every exact bound: it stays a power node.
    const auto two = call("S", {I(2)});
    ASSERT_TRUE(two.has_value());
    // The 1 must be 64 bits wide before the shift, since shifting a plain int by 62 is undefined.
    const auto big = call("S", {I(std::int64_t{1} << 62)});
    ASSERT_TRUE(big.has_value());
    // Written out, the result would need 2**62 + 1 bits, so only the exponent is evaluated.
    EXPECT_TRUE(gives(py::sym_binop(*two, *big, "**").value(), "2**4611686018427387904"));
}

TEST(InvokeSym, Derivatives) {
    const RuntimeValue cube = X("x^3");
    EXPECT_TRUE(gives(call("diff", {cube, S("x")}), "3*x**2"));
    EXPECT_TRUE(gives(call("diff", {cube, X("x"), I(2)}), "6*x"));
    // A count of 0 or below leaves the expression as it is, and a float count is cut to a whole
    // number, so 2.9 differentiates twice.
    EXPECT_TRUE(gives(call("diff", {cube, S("x"), I(0)}), "x**3"));
    EXPECT_TRUE(gives(call("diff", {cube, S("x"), I(-4)}), "x**3"));
    EXPECT_TRUE(gives(call("diff", {cube, S("x"), F(2.9)}), "6*x"));
    // A bool is not taken as the count 1; it is read as the next variable and refused.
    EXPECT_TRUE(
        fails_with(call("diff", {cube, S("x"), B(true)}), EK::Type, "a variable is expected"));
    EXPECT_TRUE(fails_with(call("diff", {cube}), EK::Type, "diff() needs a variable"));
    EXPECT_TRUE(gives(call("diff", {X("sin(x)"), S("x")}), "cos(x)"));
    EXPECT_TRUE(gives(call("diff", {X("exp(2x)"), S("x")}), "2*exp(2*x)"));
    // A count belongs to the variable before it: once by x gives y**2, then once by y gives 2*y.
    EXPECT_TRUE(gives(call("diff", {X("xy^2"), S("x"), I(1), S("y")}), "2*y"));
}

TEST(InvokeSym, HugeDerivativeCountsStopAtARepeat) {
    constexpr std::int64_t E18 = 1'000'000'000'000'000'000;
    // The chain 3*x**2, 6*x, 6, 0 stays at 0 from there on, so the remaining steps need no work.
    EXPECT_TRUE(gives(call("diff", {X("x^3"), S("x"), I(E18)}), "0"));
    EXPECT_TRUE(gives(call("diff", {X("exp(x)"), S("x"), I(E18)}), "exp(x)"));
    // The derivatives of sin repeat every four steps and 10**18 is divisible by 4, so the count
    // lands on sin(x) again; one and two more steps give cos(x) and -sin(x).
    EXPECT_TRUE(gives(call("diff", {X("sin(x)"), S("x"), I(E18)}), "sin(x)"));
    EXPECT_TRUE(gives(call("diff", {X("sin(x)"), S("x"), I(E18 + 1)}), "cos(x)"));
    EXPECT_TRUE(gives(call("diff", {X("sin(x)"), S("x"), I(E18 + 2)}), "-sin(x)"));
    // A float count from 2**64 up is the largest count, 2**64 - 1: odd.
    EXPECT_TRUE(gives(call("diff", {X("sinh(x)"), S("x"), F(1e300)}), "cosh(x)"));
    // log(x) never repeats: x**-1, -x**-2, 2*x**-3 ...
    EXPECT_TRUE(fails_with(call("diff", {X("ln(x)"), S("x"), I(E18)}), EK::Unsupported,
                           "a derivative count above 100"));
    // A small count is still worked out in full even though the chain has no repeat.
    EXPECT_TRUE(gives(call("diff", {X("ln(x)"), S("x"), I(3)}), "2/x**3"));
}

TEST(InvokeSym, GrowingDerivativesAreRefusedAtTheirSizeBound) {
    constexpr std::int64_t E18 = 1'000'000'000'000'000'000;
    // Created before the calls, so that the check at the end covers the work of all of them.
    const ko::testing::RunawayGuard guard;
    // Each derivative of x**x is about twice the size of the one before.
    EXPECT_TRUE(fails_with(call("diff", {X("x^x"), S("x"), I(E18)}), EK::Unsupported,
                           "a derivative beyond 20000 parts"));
    EXPECT_TRUE(fails_with(call("diff", {X("exp(x^2)tan(x)"), S("x"), I(E18)}), EK::Unsupported,
                           "a derivative beyond 20000 parts"));
    // With the next line this fixes where the bound falls for x**x: the tenth derivative still
    // fits and the eleventh does not.
    EXPECT_TRUE(fails_with(call("diff", {X("x^x"), S("x"), I(11)}), EK::Unsupported,
                           "a derivative beyond 20000 parts"));
    EXPECT_TRUE(call("diff", {X("x^x"), S("x"), I(10)}).has_value());
    EXPECT_TRUE(guard.within_bound());
}

TEST(InvokeSym, DerivativesChargeTheStepBudgetByTheirSize) {
    // The difference taken below also spans the reading of x^3, 3x^2 and 6x, so the equality holds
    // only while reading text charges nothing.
    const std::uint64_t before = py::step_counter();
    ASSERT_TRUE(gives(call("diff", {X("x^3"), S("x"), I(2)}), "6*x"));
    // Two derivatives are taken, 3*x**2 and then 6*x, and each is charged by its own size. The 100
    // is a cap well above either.
    const std::uint64_t parts = sym::parts_within(py::sym_of(*call("S", {S("3x^2")})), 100) +
                                sym::parts_within(py::sym_of(*call("S", {S("6x")})), 100);
    EXPECT_EQ(py::step_counter() - before, parts);
    // A caller's limit ends a long chain before its size bound does.
    BudgetScope scope(1000);
    // The same call succeeds in the test above without a limit, so the failure here comes from the
    // 1000 steps alone.
    EXPECT_TRUE(fails_with(call("diff", {X("x^x"), S("x"), I(10)}), EK::Unsupported, "work limit"));
    EXPECT_TRUE(py::step_exhausted());
}

TEST(InvokeSym, HugePerfectPowersEndAtOnce) {
    const ko::testing::RunawayGuard guard;
    // 99**262144 = 3**524288 * 11**262144; 3**(5*99991) and 11**(2*99991) come out.
    const auto root = call("S", {S("(((99^64)^64)^64)^(1/99991)")});
    // Whole multiples of 99991 leave the root: 524288 holds five of them and 262144 holds two,
    // which gives the factor 243 * 121 = 29403. The remaining powers stay under the root, so the
    // result is a product with its number first.
    ASSERT_TRUE(root.has_value());
    const sym::SymExpr& r = py::sym_of(*root);
    ASSERT_TRUE(r.is(sym::SymKind::Mul));
    EXPECT_TRUE(sym::is_number(r.items()[0], 29403));  // 3**5 * 11**2
    mpz_class tower;
    // The expected root is 99**131072, half of the exponent 64**3 = 262144, computed by GMP
    // independently of the symbolic code.
    mpz_ui_pow_ui(tower.get_mpz_t(), 99, 131'072);
    const auto square_root = call("S", {S("sqrt(((99^64)^64)^64)")});
    ASSERT_TRUE(square_root.has_value());
    EXPECT_TRUE(sym::sym_eq(py::sym_of(*square_root), sym::SymExpr::number(mpq_class(tower))));
    // (S(2)**4194304)**Fraction(1, 2), through the runtime's power.
    const auto two = call("S", {I(2)});
    ASSERT_TRUE(two.has_value());
    const auto power = py::value_pow(*two, I(4'194'304));
    ASSERT_TRUE(power.has_value());
    // Halving the exponent 4194304 gives the exact power 2**2097152 expected below.
    const auto half = py::value_pow(*power, FR(1, 2));
    ASSERT_TRUE(half.has_value());
    EXPECT_TRUE(sym::sym_eq(py::sym_of(*half), sym::SymExpr::number(mpq_class(pow2(2'097'152)))));
    EXPECT_TRUE(guard.within_bound());
}

TEST(InvokeSym, Polynomials) {
    EXPECT_TRUE(gives(call("Poly", {X("x^2 + 1"), S("x")}), "Poly(x**2 + 1, x, domain='QQ')"));
    // In x the leading coefficient is y, which is no rational number, so the coefficients are kept
    // as symbolic ones: y and 1 for degree one.
    const auto with_y = call("Poly", {X("xy + 1"), S("x")});
    ASSERT_TRUE(with_y.has_value());
    const sym::Poly& p = py::poly_of(*with_y);
    ASSERT_TRUE(p.sym_coeffs.has_value());
    EXPECT_EQ(p.sym_coeffs->size(), 2u);
    EXPECT_TRUE(fails_with(call("Poly", {X("sin(x)"), S("x")}), EK::Other, "PolynomialError"));
    EXPECT_TRUE(fails_with(call("Poly", {X("x")}), EK::Unsupported, "Poly without a generator"));
    const auto in_x = call("Poly", {X("x + 2"), S("x")});
    ASSERT_TRUE(in_x.has_value());
    // A polynomial passed in again has its generator replaced: x + 2 becomes y + 2, not a constant
    // in y.
    EXPECT_TRUE(gives(call("Poly", {*in_x, S("y")}), "Poly(y + 2, y, domain='QQ')"));
}

TEST(InvokeSym, SignProductAndNumericValue) {
    // The sign has to be decidable: pi has a known one, while a free x is refused rather than
    // guessed.
    EXPECT_TRUE(gives(call("sign", {FR(-3, 4)}), "-1"));
    EXPECT_TRUE(gives(call("sign", {X("pi")}), "1"));
    EXPECT_TRUE(fails_with(call("sign", {X("x")}), EK::Unsupported, "sign"));
    EXPECT_TRUE(fails_with(call("sign", {S("a")}), EK::Type, "sign() of this value"));
    // An empty product is 1, the neutral factor.
    EXPECT_TRUE(gives(call("prod", {L({})}), "1"));
    EXPECT_TRUE(gives(call("prod", {L({I(2), I(3)})}), "6"));
    EXPECT_TRUE(gives(call("prod", {L({X("x"), I(3)})}), "3*x"));
    EXPECT_FALSE(call("prod", {I(3)}).has_value());
    EXPECT_TRUE(gives(call("N", {I(2)}), "2.0"));
    EXPECT_TRUE(gives(call("N", {X("pi")}), "3.141592653589793"));
    // A free variable has no numeric value, so N answers nan instead of failing.
    EXPECT_TRUE(gives(call("N", {X("x")}), "nan"));
    EXPECT_TRUE(gives(call("N", {X("log(-1)")}), "(nan+nanj)"));
    // The log(0) node is built directly instead of being read from text or made by calling log.
    const RuntimeValue log_zero =
        py::sym_box(sym::SymExpr::func_node(sym::FuncKind::Log, sym::SymExpr::integer(0)));
    EXPECT_TRUE(gives(call("N", {log_zero}), "-inf"));
    const auto zoo = call("N", {py::sym_box(sym::SymExpr::zoo())});
    ASSERT_TRUE(zoo.has_value());
    // NaN is unequal to itself, so the result is tested with isnan rather than by comparison.
    EXPECT_TRUE(std::isnan(zoo->as_float()));
}

TEST(SymExpandAndHas, Cases) {
    const auto expr = [](std::string_view text) { return py::sym_of(X(text)); };
    const auto expand_text = [&](std::string_view text) {
        return pyfmt::value_repr(py::sym_box(*sym::sym_expand(expr(text))));
    };
    EXPECT_EQ(expand_text("(x+1)^2"), "x**2 + 2*x + 1");
    EXPECT_EQ(expand_text("x(y+1)"), "x*y + x");
    // The power one half is not a whole number, so there is nothing to multiply out and the root
    // stays.
    EXPECT_EQ(expand_text("sqrt(x+1)"), "sqrt(x + 1)");
    // The search looks at whole subexpressions at any depth: x+1 is the base of the power, and x
    // lies inside that base.
    EXPECT_TRUE(sym::sym_has(expr("(x+1)^2"), expr("x+1")));
    EXPECT_TRUE(sym::sym_has(expr("(x+1)^2"), expr("x")));
    EXPECT_TRUE(sym::sym_has(expr("sin(x)"), expr("x")));
    EXPECT_FALSE(sym::sym_has(expr("x+1"), expr("2")));
}

TEST(SymExpand, PowersAbove64StayPowers) {
    auto sum = py::value_to_sym(X("x+1"));
    ASSERT_TRUE(sum.has_value());
    // 65 is the first exponent past the limit in the test's name. Expanded, it would be a sum of
    // 66 terms; instead the power must come back equal to what went in.
    const sym::SymExpr p65 = sym::sym_pow(*sum, sym::SymExpr::integer(65));
    EXPECT_TRUE(sym::sym_eq(*sym::sym_expand(p65), p65));
}

}  // namespace
}  // namespace ko::pysym
