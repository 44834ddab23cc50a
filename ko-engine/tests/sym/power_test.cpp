// Powers: the rule order, exact rational powers and roots, and their limits.
#include <gtest/gtest.h>

#include <string>

#include "sym/order.h"
#include "sym_builders.h"
#include "support/runaway_guard.h"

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

// The trial division as first written: every divisor from 2 in turn, one
// division per share, then one root test of what remains.
PowerFactor trial_division_factor(mpz_class n, unsigned long q) {
    mpz_class s = 1;
    mpz_class dq;
    for (unsigned long d = 2; d <= 99'999 && mpz_class(d) * d <= n; ++d) {
        if (mpz_divisible_ui_p(n.get_mpz_t(), d) == 0) continue;  // then no power of d divides
        mpz_ui_pow_ui(dq.get_mpz_t(), d, q);
        while (mpz_divisible_p(n.get_mpz_t(), dq.get_mpz_t()) != 0) {
            n /= dq;
            s *= d;
        }
    }
    mpz_class r;
    if (mpz_root(r.get_mpz_t(), n.get_mpz_t(), q) != 0) {
        s *= r;
        n = 1;
    }
    return {s, n};
}

mpz_class power_of(unsigned long base, unsigned long e) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), base, e);
    return r;
}

TEST(ExtractPowerFactor, AgreesWithPlainTrialDivision) {
    // Shares of small and large primes, composite bases, primes past the last
    // trial divisor, and values where the stop at d*d > n falls early.
    const mpz_class values[] = {
        1,
        2,
        4,
        72,
        1024,
        power_of(2, 61) * 3,
        power_of(6, 7) * 5,
        power_of(12, 9) * 35,
        power_of(99'991, 3) * 2,
        power_of(99'989, 2) * power_of(7, 5),
        power_of(100'003, 2) * 2,
        power_of(100'003, 4),
        power_of(100'003, 3) * power_of(99'991, 2),
        mpz_class(99'991) * 99'989 * 7,
        power_of(2, 10) * power_of(3, 7) * power_of(5, 4) * 99'989,
        power_of(30, 12) * 97 * 101 * 103,
        power_of(3, 40) * power_of(99'991, 2) * 100'003,
        mpz_class("340282366920938463463374607431768211457"),  // 2**128 + 1
    };
    for (const mpz_class& n : values) {
        for (const unsigned long q : {2UL, 3UL, 4UL, 5UL, 7UL, 12UL}) {
            SCOPED_TRACE(n.get_str() + " degree " + std::to_string(q));
            const PowerFactor expected = trial_division_factor(n, q);
            const PowerFactor got = extract_power_factor(n, q);
            EXPECT_EQ(got.s, expected.s);
            EXPECT_EQ(got.t, expected.t);
        }
    }
}

TEST(ExtractPowerFactor, HugeValuesEndAtOnce) {
    // 99**262144 has 1.7 million bits: every trial divisor tried in turn with
    // its power took minutes; shares now come out in one division each.
    const mpz_class tower = power_of(99, 262'144);
    const ko::testing::RunawayGuard guard;
    const PowerFactor root = extract_power_factor(tower, 99'991);
    EXPECT_EQ(root.s, power_of(3, 5) * power_of(11, 2));
    EXPECT_EQ(root.t, power_of(3, 524'288 - 5 * 99'991) * power_of(11, 262'144 - 2 * 99'991));
    const PowerFactor square = extract_power_factor(tower, 2);
    EXPECT_EQ(square.s, power_of(99, 131'072));
    EXPECT_EQ(square.t, 1);
    const PowerFactor fifth = extract_power_factor(power_of(2, 4'194'304) * 3, 5);
    EXPECT_EQ(fifth.s, power_of(2, 838'860));
    EXPECT_EQ(fifth.t, 48);
    EXPECT_TRUE(guard.within_bound());
}

}  // namespace
}  // namespace ko::sym
