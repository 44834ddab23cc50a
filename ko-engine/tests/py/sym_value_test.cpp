// Symbolic and Poly values under the runtime's operators: the polynomial path,
// the expression path, conversions, truth, negation and equality.
#include "py/sym_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "py/arithmetic.h"
#include "py/comparison.h"
#include "py/poly_value.h"
#include "py/power.h"
#include "support/value_builders.h"
#include "sym/print.h"
#include "sym/sum_product.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;
using sym::SymExpr;

// Each call of X() or Y() boxes one of these two shared symbols, so operands made by separate
// calls still name the same variable and can cancel, as X() - X() does below.
const SymExpr x = SymExpr::symbol("x");
const SymExpr y = SymExpr::symbol("y");

RuntimeValue X() {
    return sym_box(x);
}
RuntimeValue Y() {
    return sym_box(y);
}

// Poly(x + 1, x).
RuntimeValue P() {
    return poly_box(sym::make_poly("x", {mpq_class(1), mpq_class(1)}));
}

// Poly(x*y + 1, x): its coefficients 1 and y are not all rational.
RuntimeValue P_with_y() {
    // The rational coefficient list is left empty and the real coefficients go into sym_coeffs,
    // lowest power first: 1 for x**0 and y for x**1, which prints as x*y + 1.
    sym::Poly p = sym::make_poly("x", {});
    p.sym_coeffs = std::vector<SymExpr>{SymExpr::integer(1), y};
    return poly_box(std::move(p));
}

// "expr <text>", "Poly <text> in <gen>", or the exception.
std::string shown(const RuntimeResult& r) {
    // Only the message is kept for a failure, so the tables below check the wording of an error
    // but not its ExceptionKind.
    if (!r) return "error " + r.error().message;
    if (r->kind() == Kind::Sym) return "expr " + sym::sym_print(sym_of(*r));
    if (r->kind() == Kind::Poly) {
        // The generator is part of the text so that a result that stayed a polynomial cannot pass
        // for an expression that prints the same: "Poly 1 in x" differs from "expr 1".
        return "Poly " + sym::sym_print(sym::poly_as_expr(poly_of(*r))) + " in " + poly_of(*r).gen;
    }
    return "other kind";
}

struct OpCase {
    const char* name;
    // The operator has already run when the table is built; check() only compares the stored
    // result, so the trace names the row but does not surround the operation itself.
    RuntimeResult got;
    const char* want;
};

void check(std::initializer_list<OpCase> cases) {
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(c.got), c.want);
    }
}

TEST(SymBinop, OtherPairsAreNotHandled) {
    // With neither a Sym nor a Poly among the operands sym_binop gives no value, even for numbers
    // it could add.
    EXPECT_FALSE(sym_binop(I(1), F(2.0), "+").has_value());
    EXPECT_FALSE(sym_binop(S("a"), L({}), "*").has_value());
}

TEST(SymBinop, ExpressionPath) {
    const RuntimeValue two =
        *value_sub(*value_add(X(), I(2)), X());  // the number 2 as an expression
    // A finite float enters an expression at its exact binary value. 0.5 is exactly 1/2 and gives
    // x/2, while 0.1 is 3602879701896397 / 2**55, hence the long fraction. NaN has no such ratio
    // and is refused. Division by zero is not an error here but gives zoo, for the float 0.0 as
    // for the integer 0.
    check({
        {"x + 1", value_add(X(), I(1)), "expr x + 1"},
        {"1 - x", value_sub(I(1), X()), "expr -x + 1"},
        {"x / 0", value_div(X(), I(0)), "expr zoo"},
        {"x / 0.0", value_div(X(), F(0.0)), "expr zoo"},
        {"2 * x", value_mul(I(2), X()), "expr 2*x"},
        {"0.5 * x", value_mul(F(0.5), X()), "expr x/2"},
        {"0.1 * x is the binary value", value_mul(F(0.1), X()),
         "expr 3602879701896397*x/36028797018963968"},
        {"Fraction * x", value_mul(FR(2, 3), X()), "expr 2*x/3"},
        {"x ** y", value_pow(X(), Y()), "expr x**y"},
        {"x * nan", value_mul(X(), F(std::nan(""))), "error unsupported operand for *"},
        {"x + str", value_add(X(), S("a")), "error unsupported operand for +"},
        {"-x", value_neg(X()), "expr -x"},
        // 2**(2**62) stays a power: no exact result that large is computed.
        {"2 ** 2**62", value_pow(two, I(std::int64_t{1} << 62)), "expr 2**4611686018427387904"},
        {"2 ** 4194305", value_pow(two, I(4'194'305)), "expr 2**4194305"},
    });
}

TEST(SymBinop, PolynomialPath) {
    // A result stays a Poly while it is a polynomial in the same generator with rational
    // coefficients. Adding y, a negative exponent, a Poly as exponent and every division shown
    // here leave for the expression path, even P / 2. Exponent 2 is multiplied out, but 513 is
    // kept as an unexpanded power. A bad operand next to a Poly is named by its type, unlike the
    // "unsupported operand" message of the expression path.
    check({
        {"P + 1", value_add(P(), I(1)), "Poly x + 2 in x"},
        {"1 + P", value_add(I(1), P()), "Poly x + 2 in x"},
        {"P - x", value_sub(P(), X()), "Poly 1 in x"},
        {"P + y", value_add(P(), Y()), "expr x + y + 1"},
        {"P * P", value_mul(P(), P()), "Poly x**2 + 2*x + 1 in x"},
        {"P ** 2", value_pow(P(), I(2)), "Poly x**2 + 2*x + 1 in x"},
        {"P ** 0", value_pow(P(), I(0)), "Poly 1 in x"},
        {"P ** 513", value_pow(P(), I(513)), "expr (x + 1)**513"},
        {"P ** -1", value_pow(P(), I(-1)), "expr 1/(x + 1)"},
        {"2 ** P", value_pow(I(2), P()), "expr 2**(x + 1)"},
        {"P / 2", value_div(P(), I(2)), "expr x/2 + 1/2"},
        {"P / 0", value_div(P(), I(0)), "expr zoo"},
        {"P + str", value_add(P(), S("a")), "error cannot use str as an expression"},
        {"P * None", value_mul(P(), N()), "error cannot use NoneType as an expression"},
    });
}

TEST(SymBinop, PolynomialsOfDifferentGeneratorsGoByExpressions) {
    // Coefficients run from the lowest power up, so {0, 1} is 0 + 1*y. Neither operand fits the
    // other's generator; the sum is flattened, but the product keeps its factor (x + 1)
    // unexpanded.
    const RuntimeValue py = poly_box(sym::make_poly("y", {mpq_class(0), mpq_class(1)}));
    check({
        {"Poly(x + 1, x) + Poly(y, y)", value_add(P(), py), "expr x + y + 1"},
        {"Poly(y, y) * Poly(x + 1, x)", value_mul(py, P()), "expr y*(x + 1)"},
    });
}

TEST(SymBinop, SymbolicCoefficientsAreNotZero) {
    // The rational list of this value is empty, so code that looked at nothing else would take it
    // for zero and make P + 1 equal to 1. Negation has to reach the symbolic coefficients too: -P
    // is -x*y - 1, and adding 1 leaves -x*y.
    const RuntimeValue p = P_with_y();
    check({
        {"P + 1", value_add(p, I(1)), "expr x*y + 2"},
        {"-P + 1", value_add(*value_neg(p), I(1)), "expr -x*y"},
        {"P * 2", value_mul(p, I(2)), "expr 2*x*y + 2"},
    });
    EXPECT_TRUE(value_truth(p));
    // Equality must compare the symbolic coefficients, since P and -P differ only there in sign.
    EXPECT_FALSE(value_eq(p, *value_neg(p)));
    EXPECT_TRUE(value_eq(p, P_with_y()));
}

TEST(SymValues, TruthEqualityAndFloat) {
    EXPECT_TRUE(value_truth(X()));
    // x - x cancels to the expression 0, which is false like the number; the zero polynomial P - P
    // below behaves the same way.
    EXPECT_FALSE(value_truth(*value_sub(X(), X())));
    EXPECT_TRUE(value_truth(P()));
    EXPECT_FALSE(value_truth(*value_sub(P(), P())));
    // (x + 2) - x cancels to an expression holding 2, and that equals the plain integer 2 across
    // kinds.
    EXPECT_TRUE(value_eq(*value_sub(*value_add(X(), I(2)), X()), I(2)));
    EXPECT_TRUE(value_eq(*value_mul(X(), F(0.5)), *value_div(X(), I(2))));
    EXPECT_FALSE(value_eq(X(), Y()));
    // A symbol is not equal to a text that spells its name.
    EXPECT_FALSE(value_eq(X(), S("x")));
    EXPECT_TRUE(value_eq(P(), *value_add(P(), I(0))));
    // The coefficients match those of P, so only the generator can make these two unequal.
    EXPECT_FALSE(value_eq(P(), poly_box(sym::make_poly("y", {mpq_class(1), mpq_class(1)}))));
    EXPECT_EQ(*sym_to_f64(sym_box(sym::sym_div(SymExpr::integer(1), SymExpr::integer(3)))),
              1.0 / 3.0);
    EXPECT_FALSE(sym_to_f64(X()).has_value());
}

TEST(SymValues, Conversions) {
    EXPECT_EQ(sym::sym_print(*value_to_sym(P_with_y())), "x*y + 1");
    EXPECT_EQ(sym::sym_print(*value_to_sym(B(true))), "1");
    // Finite floats convert, but infinity has no exact rational value; the error names the type,
    // not the value.
    EXPECT_TRUE(
        fails_with(value_to_sym(F(INFINITY)), EK::Type, "cannot use float as an expression"));
    EXPECT_TRUE(fails_with(value_to_sym(L({})), EK::Type, "cannot use list as an expression"));
    EXPECT_EQ(*value_to_symbol_name(S("t")), "t");
    EXPECT_EQ(*value_to_symbol_name(X()), "x");
    // Being an expression is not enough for a variable name: the constant 1 is a Sym but not a
    // symbol.
    EXPECT_TRUE(fails_with(value_to_symbol_name(sym_box(SymExpr::integer(1))), EK::Type,
                           "a variable is expected"));
    EXPECT_FALSE(value_to_poly("x", S("a")).has_value());
    // Seen as a polynomial in x, x*y has the coefficient y, which is not rational, so the
    // conversion gives nothing.
    EXPECT_FALSE(value_to_poly("x", sym_box(sym::sym_mul2(x, y))).has_value());
    EXPECT_EQ(value_to_poly("x", I(3))->coeffs, sym::Coefficients{mpq_class(3)});
}

}  // namespace
}  // namespace ko::py
