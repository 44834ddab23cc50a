// Expressions as polynomials, coefficient lists, and substitution.
#include "sym/conversion.h"

#include <gtest/gtest.h>

#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;

// Checks how expressions turn into coefficient lists and how symbols in them are replaced. Lists
// run from the constant term upwards, so cs({0, 2, 1}) stands for x**2 + 2*x. The first test wants
// rational coefficients, the second lets them be expressions, and the third compares the printed
// results of substitution.
Coefficients cs(std::initializer_list<long> values) {
    Coefficients out;
    for (long v : values)
        out.emplace_back(v);
    return out;
}

TEST(ExprToPoly, RationalCoefficients) {
    auto p = expr_to_poly(add({pw(x, n(2)), mul({n(2), x})}), "x");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->coeffs, cs({0, 2, 1}));
    EXPECT_EQ(p->gen, "x");
    EXPECT_EQ(expr_to_poly(mul({x, y}), "x").error(), PolyFailure::NonRationalCoefficient);
    EXPECT_EQ(expr_to_poly(fn(FuncKind::Sin, x), "x").error(), PolyFailure::NotPolynomial);
    // x**513 is a polynomial on paper, yet the conversion refuses it, so callers must expect
    // NotPolynomial for large exponents too.
    EXPECT_EQ(expr_to_poly(pw(x, n(513)), "x").error(), PolyFailure::NotPolynomial);
    EXPECT_EQ(expr_to_poly(pw(x, n(-1)), "x").error(), PolyFailure::NotPolynomial);
    EXPECT_EQ(expr_to_poly(n(3), "x")->coeffs, cs({3}));
    // Zero gives an empty list, not a list holding one 0.
    EXPECT_TRUE(expr_to_poly(n(0), "x")->coeffs.empty());
    // (x + 1)**2 * (x - 1) expands through the coefficient lists.
    EXPECT_EQ(expr_to_poly(mul({pw(add({x, n(1)}), n(2)), add({x, n(-1)})}), "x")->coeffs,
              cs({-1, -1, 1, 1}));
}

TEST(PolyCoefficients, SymbolicCoefficients) {
    const auto c = poly_coefficients(add({mul({x, y}), n(1)}), "x");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 2U);
    EXPECT_EQ(sym_print((*c)[0]), "1");
    EXPECT_EQ(sym_print((*c)[1]), "y");
    const auto product =
        coefficient_product(std::vector<SymExpr>{n(1), y}, std::vector<SymExpr>{y, n(1)});
    // (1 + y*x) * (y + x) = y + (y**2 + 1)*x + y*x**2, so index 1 holds y**2 + 1.
    ASSERT_EQ(product.size(), 3U);
    EXPECT_EQ(sym_print(product[1]), "y**2 + 1");
}

TEST(SymSubs, SimultaneousAndSimplified) {
    const std::vector<Substitution> x_to_1 = {{"x", n(1)}};
    EXPECT_EQ(sym_print(sym_subs(add({x, y}), x_to_1)), "y + 1");
    // Replacing one symbol after the other would turn x + 2*y into 3*y and then 3*x. Both
    // replacements have to read the original expression.
    const std::vector<Substitution> swap = {{"x", y}, {"y", x}};
    EXPECT_EQ(sym_print(sym_subs(add({x, mul({n(2), y})}), swap)), "y + 2*x");
    const std::vector<Substitution> x_to_0 = {{"x", n(0)}};
    EXPECT_EQ(sym_print(sym_subs(fn(FuncKind::Sin, x), x_to_0)), "0");
    EXPECT_EQ(sym_print(sym_subs(pw(x, y), x_to_0)), "0**y");
    EXPECT_EQ(sym_print(sym_subs(mul({x, y}), x_to_0)), "0");
    EXPECT_TRUE(contains_symbol(fn(FuncKind::Sin, x), "x"));
    EXPECT_FALSE(contains_symbol(fn(FuncKind::Sin, x), "xy"));
}

}  // namespace
}  // namespace ko::sym
