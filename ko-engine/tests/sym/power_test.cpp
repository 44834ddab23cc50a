// Powers: the rule order, exact rational powers and roots, and their limits.
#include <gtest/gtest.h>

#include "sym/order.h"
#include "sym_builders.h"

namespace ko::sym {
namespace {

using namespace testing;

SymExpr big_number(const char* digits) {
    return SymExpr::number(mpq_class(mpz_class(digits)));
}

TEST(SymPow, Rules) {
    const SymExpr ZOO = SymExpr::zoo();
    const TextCase cases[] = {
        {"nan to 0", pw(SymExpr::nan(), n(0)), "nan"},
        {"zoo to 0", pw(ZOO, n(0)), "1"},
        {"0 to 0", pw(n(0), n(0)), "1"},
        {"to 1", pw(x, n(1)), "x"},
        {"1 to x", pw(n(1), x), "1"},
        {"E to x", pw(SymExpr::e(), x), "exp(x)"},
        {"E squared", pw(SymExpr::e(), n(2)), "exp(2)"},
        {"zoo to x", pw(ZOO, x), "nan"},
        {"zoo to -1", pw(ZOO, n(-1)), "0"},
        {"zoo squared", pw(ZOO, n(2)), "zoo"},
        {"0 to -1", pw(n(0), n(-1)), "zoo"},
        {"0 to 1/2", pw(n(0), q(1, 2)), "0"},
        {"0 to -1/2", pw(n(0), q(-1, 2)), "zoo"},
        {"2 to -2", pw(n(2), n(-2)), "1/4"},
        {"-2 cubed", pw(n(-2), n(3)), "-8"},
        {"ratio to -2", pw(q(2, 3), n(-2)), "9/4"},
        {"root of -1", pw(n(-1), q(1, 2)), "sqrt(-1)"},
        {"root of 2", pw(n(2), q(1, 2)), "sqrt(2)"},
        {"2 to x", pw(n(2), x), "2**x"},
        {"abs squared", pw(fn(FuncKind::Abs, x), n(2)), "x**2"},
        {"abs cubed", pw(fn(FuncKind::Abs, x), n(3)), "Abs(x)**3"},
        {"root of square", pw(pw(x, n(2)), q(1, 2)), "Abs(x)"},
        {"root of fourth", pw(pw(x, n(4)), q(1, 2)), "x**2"},
        {"root of sixth", pw(pw(x, n(6)), q(1, 2)), "Abs(x)**3"},
        {"root of cube", pw(pw(x, n(3)), q(1, 2)), "sqrt(x**3)"},
        {"root of pi squared", pw(pw(SymExpr::pi(), n(2)), q(1, 2)), "sqrt(pi**2)"},
        {"square of root", pw(pw(x, q(1, 2)), n(2)), "x"},
        {"power of power", pw(pw(x, n(2)), n(3)), "x**6"},
        {"product squared", pw(mul({n(2), x}), n(2)), "4*x**2"},
        {"product reciprocal", pw(mul({x, y}), n(-1)), "1/(x*y)"},
        {"exp squared", pw(fn(FuncKind::Exp, x), n(2)), "exp(2*x)"},
        {"sum squared stays", pw(add({x, n(1)}), n(2)), "(x + 1)**2"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
}

TEST(RationalPow, ExactRoots) {
    const TextCase cases[] = {
        {"8^(1/3)", pw(n(8), q(1, 3)), "2"},
        {"12^(1/2)", pw(n(12), q(1, 2)), "2*sqrt(3)"},
        {"4^(-1/2)", pw(n(4), q(-1, 2)), "1/2"},
        {"2^(3/2)", pw(n(2), q(3, 2)), "2*sqrt(2)"},
        {"(1/8)^(1/2)", pw(q(1, 8), q(1, 2)), "1/(2*sqrt(2))"},
        {"(2/3)^(1/2)", pw(q(2, 3), q(1, 2)), "sqrt(2)/sqrt(3)"},
        {"1024^(1/3)", pw(n(1024), q(1, 3)), "8*2**(1/3)"},
        {"(-8)^(1/3)", pw(n(-8), q(1, 3)), "(-8)**(1/3)"},
        {"72^(1/2)", pw(n(72), q(1, 2)), "6*sqrt(2)"},
        // 100003 is prime and past the last trial divisor; the root test of
        // the whole number fails, so nothing is extracted.
        {"2*100003^2", pw(big_number("20001200018"), q(1, 2)), "sqrt(20001200018)"},
        {"3^100000 exact", pw(pw(n(3), n(100000)), q(1, 100000)), "3"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sym_print(c.e), c.text);
    }
    // (1/8)**(1/2) keeps its parts as computed: 1/2 times 2**(-1/2).
    const SymExpr r = pw(q(1, 8), q(1, 2));
    ASSERT_TRUE(r.is(SymKind::Mul));
    EXPECT_TRUE(sym_eq(r.items()[0], q(1, 2)));
    EXPECT_TRUE(sym_eq(r.items()[1], SymExpr::pow_node(n(2), q(-1, 2))));
}

TEST(RationalPow, SizeBoundKeepsPowerNodes) {
    // 2**4194304 has 4,194,305 bits and is still computed exactly.
    const SymExpr exact = pw(n(2), n(4'194'304));
    ASSERT_TRUE(exact.is(SymKind::Number));
    EXPECT_EQ(mpz_sizeinbase(exact.value().get_num_mpz_t(), 2), 4'194'305U);
    const SymExpr beyond = pw(n(2), n(4'194'305));
    EXPECT_TRUE(beyond.is(SymKind::Pow));
    EXPECT_EQ(sym_print(pw(n(2), SymExpr::number(mpq_class(mpz_class("4611686018427387904"))))),
              "2**4611686018427387904");
    EXPECT_TRUE(pw(n(3), n(100'000)).is(SymKind::Number));
    // The whole part of a fractional exponent is bounded the same way.
    EXPECT_TRUE(pw(n(2), q(8'388'611, 2)).is(SymKind::Pow));
    // Units raise to any exponent without computing.
    EXPECT_EQ(sym_print(pw(n(-1), SymExpr::number(mpq_class(mpz_class("4611686018427387905"))))),
              "-1");
    // An exponent beyond 64 bits stays a power.
    EXPECT_TRUE(pw(n(2), big_number("100000000000000000000")).is(SymKind::Pow));
}

TEST(ExtractPowerFactor, TrialDivisionAndRoot) {
    PowerFactor f = extract_power_factor(72, 2);
    EXPECT_EQ(f.s, 6);
    EXPECT_EQ(f.t, 2);
    f = extract_power_factor(1024, 3);
    EXPECT_EQ(f.s, 8);
    EXPECT_EQ(f.t, 2);
    f = extract_power_factor(mpz_class("10000600009"), 2);  // 100003**2: the root test finds it
    EXPECT_EQ(f.s, 100003);
    EXPECT_EQ(f.t, 1);
    f = extract_power_factor(5, 4'000'000'000UL);
    EXPECT_EQ(f.s, 1);
    EXPECT_EQ(f.t, 5);
}

}  // namespace
}  // namespace ko::sym
