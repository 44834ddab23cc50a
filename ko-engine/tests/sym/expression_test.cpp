// The total order, structural equality, free symbols and the text of expressions.
#include <gtest/gtest.h>

#include "sym/order.h"
#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;

// Pins down how expressions are ordered, compared, searched for symbols and printed. The order
// test walks a sorted list and compares neighbours in both directions. The equality and symbol
// tests work on the structure of the tree, while the last test compares text. These are linked:
// the printer falls back on the stored order of terms when their degrees are equal.
TEST(SymOrder, RanksThenContent) {
    // Ascending: each strictly less than the next.
    const std::vector<SymExpr> ascending = {q(1, 2),
                                            n(1),
                                            SymExpr::pi(),
                                            SymExpr::e(),
                                            sym("a"),
                                            sym("ab"),
                                            sym("b"),
                                            add({x, n(1)}),
                                            add({x, n(2)}),
                                            mul({x, y}),
                                            pw(x, n(2)),
                                            fn(FuncKind::Sin, x),
                                            fn(FuncKind::Cos, x),
                                            SymExpr::zoo(),
                                            SymExpr::nan()};
    // The bound is written as i + 1 < size so that ascending[i + 1] stays inside the list.
    // Neighbours alone are compared; the order of distant entries follows if sym_order is
    // transitive.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE(sym_print(ascending[i]));
        EXPECT_TRUE(sym_order(ascending[i], ascending[i + 1]) < 0);
        // The reversed call must agree with the one above, otherwise a sort using this order could
        // give different results for the same terms.
        EXPECT_TRUE(sym_order(ascending[i + 1], ascending[i]) > 0);
        EXPECT_TRUE(sym_order(ascending[i], ascending[i]) == 0);
    }
}

TEST(SymEq, StructuralEquality) {
    // Unlike a floating-point NaN, the nan expression equals itself, because the comparison is
    // about structure and not about value.
    EXPECT_TRUE(sym_eq(SymExpr::nan(), SymExpr::nan()));
    // 2/4 and 1/2 must count as the same number, whichever form they were built from.
    EXPECT_TRUE(sym_eq(q(2, 4), q(1, 2)));
    EXPECT_TRUE(sym_eq(pw(x, n(2)), pw(sym("x"), n(2))));
    EXPECT_FALSE(sym_eq(pw(x, n(2)), pw(x, n(3))));
    EXPECT_FALSE(sym_eq(x, y));
    EXPECT_FALSE(sym_eq(n(0), SymExpr::zoo()));
}

TEST(SymFreeSymbols, FirstSeenOrderOnce) {
    std::vector<std::string> names;
    // x occurs in the product and again inside sin, but is listed once, at its first place.
    sym_free_symbols(add({mul({x, y}), pw(fn(FuncKind::Sin, x), z)}), names);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));
    names.clear();
    // pi is a constant, not a symbol, so 2*pi adds no name.
    sym_free_symbols(mul({n(2), SymExpr::pi()}), names);
    EXPECT_TRUE(names.empty());
}

TEST(SymPrint, Texts) {
    // Terms print by falling degree with the number last, although the number is stored first: 1 -
    // 2*x + x**2 gives x**2 - 2*x + 1. Negative powers in a product move below the fraction bar,
    // so 2*x**(-2) gives 2/x**2, while x**(-2) alone keeps its exponent in brackets.
    const TextCase cases[] = {
        {"integer", n(5), "5"},
        {"negative ratio", q(-3, 4), "-3/4"},
        {"zero", n(0), "0"},
        {"constants", add({SymExpr::pi(), SymExpr::e()}), "pi + E"},
        {"equal degrees keep stored order", add({y, mul({n(2), x})}), "y + 2*x"},
        {"by degree", add({n(1), mul({n(-2), x}), pw(x, n(2))}), "x**2 - 2*x + 1"},
        {"number last", add({n(1), mul({n(-1), x})}), "-x + 1"},
        {"minus one", add({n(-1), x}), "x - 1"},
        {"ascending powers", add({n(1), x, pw(x, n(2))}), "x**2 + x + 1"},
        {"product", mul({n(2), x, y}), "2*x*y"},
        {"negated", mul({n(-1), x}), "-x"},
        {"half", mul({q(1, 2), x}), "x/2"},
        {"over product", mul({q(2, 3), pw(x, n(-1))}), "2/(3*x)"},
        {"negative over product", mul({q(-3, 2), pw(x, n(-1))}), "-3/(2*x)"},
        {"reciprocals", mul({pw(x, n(-1)), pw(y, n(-1))}), "1/(x*y)"},
        {"over sum", mul({x, pw(add({y, n(1)}), n(-1))}), "x/(y + 1)"},
        {"coefficient power", mul({n(3), pw(x, n(2))}), "3*x**2"},
        {"over square", mul({n(2), pw(x, n(-2))}), "2/x**2"},
        {"over root", mul({y, pw(x, q(-1, 2))}), "y/sqrt(x)"},
        {"symbol before power", mul({pw(x, n(2)), y}), "y*x**2"},
        {"square", pw(x, n(2)), "x**2"},
        {"sum squared", pw(add({x, n(1)}), n(2)), "(x + 1)**2"},
        {"root of sum", pw(add({x, n(1)}), q(1, 2)), "sqrt(x + 1)"},
        {"reciprocal", pw(x, n(-1)), "1/x"},
        {"reciprocal of sum", pw(add({x, n(1)}), n(-1)), "1/(x + 1)"},
        {"reciprocal root", pw(x, q(-1, 2)), "1/sqrt(x)"},
        {"negative power", pw(x, n(-2)), "x**(-2)"},
        {"cube root", pw(x, q(1, 3)), "x**(1/3)"},
        {"negative base", pw(n(-2), x), "(-2)**x"},
        {"ratio base", pw(q(1, 2), x), "(1/2)**x"},
        {"symbol exponent", pw(x, y), "x**y"},
        {"sum exponent", pw(x, add({y, n(1)})), "x**(y + 1)"},
        {"function exponent", pw(x, fn(FuncKind::Sin, y)), "x**(sin(y))"},
        {"abs of sum", fn(FuncKind::Abs, add({x, n(1)})), "Abs(x + 1)"},
        {"zoo", SymExpr::zoo(), "zoo"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
}

}  // namespace
}  // namespace ko::sym
