// Polynomials: coefficient arithmetic, the expression form, exact evaluation,
// and the exact rational of a double's text.
#include "sym/poly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sym/fraction_text.h"
#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;

// Checks polynomials stored as coefficient lists, with the constant term first and no zeros at the
// top end, so the zero polynomial is an empty list. The tests cover arithmetic, conversion back to
// an expression, exact evaluation, and turning a double into the fraction that its decimal text
// spells.
Coefficients cs(std::initializer_list<long> values) {
    Coefficients out;
    for (long v : values)
        out.emplace_back(v);
    return out;
}

Poly px(std::initializer_list<long> values) {
    return make_poly("x", cs(values));
}

TEST(PolyArithmetic, TrimmedResults) {
    EXPECT_TRUE(poly_add(px({1, 2}), cs({-1, -2})).coeffs.empty());
    EXPECT_EQ(poly_add(px({1}), cs({0, 0, 3})).coeffs, cs({1, 0, 3}));
    // (1 + x) * (-1 + x) = x**2 - 1; the middle zero stays, since zeros are cut at the top end
    // alone.
    EXPECT_EQ(poly_mul(px({1, 1}), cs({-1, 1})).coeffs, cs({-1, 0, 1}));
    EXPECT_TRUE(poly_mul(px({1, 1}), cs({})).coeffs.empty());
    EXPECT_EQ(poly_pow(px({1, 1}), 3).coeffs, cs({1, 3, 3, 1}));
    EXPECT_EQ(poly_pow(px({1, 1}), 0).coeffs, cs({1}));
    // The zero polynomial to the power 0 is 1, while its square on the next line stays empty.
    EXPECT_EQ(poly_pow(px({}), 0).coeffs, cs({1}));
    EXPECT_TRUE(poly_pow(px({}), 2).coeffs.empty());
    EXPECT_EQ(poly_neg(px({1, -2})).coeffs, cs({-1, 2}));
    // Dividing 2 + 4*x by its leading 4 gives 1/2 + x. The zero polynomial has no leading
    // coefficient to divide by and comes back empty.
    EXPECT_EQ(poly_monic(px({2, 4})).coeffs, (Coefficients{mpq_class(1, 2), mpq_class(1)}));
    EXPECT_TRUE(poly_monic(px({})).coeffs.empty());
    EXPECT_TRUE(poly_diff(px({5})).coeffs.empty());
    EXPECT_EQ(poly_diff(px({1, 2, 3})).coeffs, cs({2, 6}));
    EXPECT_EQ(make_poly("x", cs({1, 0, 0})).coeffs, cs({1}));
}

// An empty coeffs list can still travel with symbolic coefficients. poly_monic keeps them for such
// a zero polynomial, whereas poly_neg returns a result without them.
TEST(PolyArithmetic, MonicOfZeroKeepsSymbolicCoefficients) {
    Poly p = make_poly("x", {});
    p.sym_coeffs = std::vector<SymExpr>{n(1), y};
    const Poly m = poly_monic(p);
    ASSERT_TRUE(m.sym_coeffs.has_value());
    EXPECT_EQ(m.sym_coeffs->size(), 2U);
    EXPECT_FALSE(poly_neg(p).sym_coeffs.has_value());
}

TEST(PolyAsExpr, Texts) {
    EXPECT_EQ(sym_print(poly_as_expr(px({1, 0, 3}))), "3*x**2 + 1");
    EXPECT_EQ(sym_print(poly_as_expr(px({0, 1}))), "x");
    EXPECT_EQ(sym_print(poly_as_expr(px({}))), "0");
    EXPECT_EQ(sym_print(poly_as_expr(px({-1, 0, 1}))), "x**2 - 1");
}

TEST(PolyEvalExact, Horner) {
    // 1 + 0*(1/2) + 2*(1/4) = 3/2, with no rounding.
    EXPECT_EQ(poly_eval_exact(cs({1, 0, 2}), mpq_class(1, 2)), mpq_class(3, 2));
    EXPECT_EQ(poly_eval_exact(cs({}), mpq_class(7)), 0);
}

TEST(FractionFromText, DecimalValueOfTheShortestText) {
    const struct {
        double x;
        const char* value;
    } cases[] = {
        {0.1, "1/10"},
        {2.5, "5/2"},
        {123.0, "123"},
        {1e-07, "1/10000000"},
        {1e22, "10000000000000000000000"},
        {-0.0, "0"},
        {-0.75, "-3/4"},
        {0.1 + 0.2, "7500000000000001/25000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto q = fraction_from_text(c.x);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->get_str(), c.value);
    }
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, 323);
    // 5/10**324 reduces to 1/(2*10**323).
    EXPECT_EQ(*fraction_from_text(5e-324), mpq_class(mpz_class(1), 2 * den));
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 299);
    // 1.5e300 is 15*10**299, which keeps the expected value an integer.
    EXPECT_EQ(*fraction_from_text(1.5e300), mpq_class(15 * big));
    EXPECT_FALSE(fraction_from_text(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(fraction_from_text(std::nan("")));
}

}  // namespace
}  // namespace ko::sym
