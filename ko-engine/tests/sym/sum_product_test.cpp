// Sums and products: flattening, zoo and nan, collection, coefficients.
#include <gtest/gtest.h>

#include "sym/order.h"
#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;

// Checks what sums and products become when they are built: like terms and equal bases merge,
// nested sums flatten, and zoo and nan follow their own rules. The tables compare printed text,
// and the checks after them look at the stored operands, whose order differs from the printed one.
// The last two tests read a coefficient or a sign back out of such results.
const SymExpr ZOO = SymExpr::zoo();
const SymExpr NAN_ = SymExpr::nan();

// Terms that differ in their numeric factor alone are merged: 2*x + 3*x gives 5*x, and x - x
// leaves 0. One zoo absorbs x, but two of them give nan.
TEST(SymAdd, Collects) {
    const TextCase cases[] = {
        {"empty", add({}), "0"},
        {"one", add({x}), "x"},
        {"cancels", add({x, mul({n(-1), x})}), "0"},
        {"numbers", add({n(1), n(2)}), "3"},
        {"like terms", add({x, n(1), x}), "2*x + 1"},
        {"coefficients", add({mul({n(2), x}), mul({n(3), x})}), "5*x"},
        {"products", add({mul({x, y}), mul({n(2), x, y})}), "3*x*y"},
        {"nested sums", add({add({x, n(1)}), add({y, n(-1)})}), "x + y"},
        {"one zoo", add({x, ZOO}), "zoo"},
        {"two zoo", add({ZOO, ZOO}), "nan"},
        {"nan and zoo", add({NAN_, ZOO}), "nan"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
    // The number term comes first in stored order.
    const SymExpr s = add({x, n(1), x});
    // items() is read next, so the test has to stop here if the result is not a sum.
    ASSERT_TRUE(s.is(SymKind::Add));
    EXPECT_TRUE(is_number(s.items()[0], 1));
}

// Exponents of an equal base add up, so x**2 * x**(-2) gives 1 and sqrt(2)*sqrt(2) gives 2. Zero
// does not win over zoo or nan: both products are nan.
TEST(SymMul, Collects) {
    const TextCase cases[] = {
        {"empty", mul({}), "1"},
        {"square", mul({x, x}), "x**2"},
        {"numbers", mul({n(2), n(3)}), "6"},
        {"zero", mul({n(0), x}), "0"},
        {"zoo times 2", mul({ZOO, n(2)}), "zoo"},
        {"zero times zoo", mul({n(0), ZOO}), "nan"},
        {"nan times zero", mul({NAN_, n(0)}), "nan"},
        {"distributes", mul({n(2), add({x, n(1)})}), "2*x + 2"},
        {"exp merges", mul({fn(FuncKind::Exp, x), fn(FuncKind::Exp, y)}), "exp(x + y)"},
        {"E squared", mul({SymExpr::e(), SymExpr::e()}), "exp(2)"},
        {"E exp", mul({SymExpr::e(), fn(FuncKind::Exp, x)}), "exp(x + 1)"},
        {"cancel powers", mul({pw(x, n(2)), pw(x, n(-2))}), "1"},
        {"roots merge", mul({pw(x, q(1, 2)), pw(x, q(1, 2))}), "x"},
        {"number roots merge", mul({pw(n(2), q(1, 2)), pw(n(2), q(1, 2))}), "2"},
        {"div self", sym_div(x, x), "1"},
        {"div", sym_div(n(1), x), "1/x"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
    const SymExpr yx = mul({y, x});
    ASSERT_TRUE(yx.is(SymKind::Mul));
    // The factors were given as y, x; the stored order does not depend on that.
    EXPECT_EQ(yx.items()[0].name(), "x");
    const SymExpr neg = mul({n(-1), x});
    ASSERT_TRUE(neg.is(SymKind::Mul));
    // Negation has no node of its own: -x is a product whose first factor is -1.
    EXPECT_TRUE(is_number(neg.items()[0], -1));
}

// Coefficient times rest gives the input back: -3*x*y splits into -3 and x*y, x into 1 and x, and
// 5 into 5 and 1.
TEST(SplitCoefficient, NumberAndRest) {
    Split s = split_coefficient(mul({n(-3), x, y}));
    EXPECT_EQ(s.coefficient, -3);
    EXPECT_TRUE(sym_eq(s.rest, mul({x, y})));
    s = split_coefficient(x);
    EXPECT_EQ(s.coefficient, 1);
    EXPECT_TRUE(sym_eq(s.rest, x));
    s = split_coefficient(n(5));
    EXPECT_EQ(s.coefficient, 5);
    EXPECT_TRUE(sym_is_one(s.rest));
}

TEST(LooksNegative, ReadsStoredOrder) {
    EXPECT_TRUE(looks_negative(sym_neg(x)));
    // The number is stored first in both sums, yet 1 - x counts as negative and x - 1 does not, so
    // the sign of the x term decides.
    EXPECT_TRUE(looks_negative(add({n(1), sym_neg(x)})));  // 1 - x
    EXPECT_FALSE(looks_negative(add({x, n(-1)})));         // x - 1
    EXPECT_FALSE(looks_negative(n(3)));
    EXPECT_TRUE(looks_negative(n(-3)));
}

}  // namespace
}  // namespace ko::sym
