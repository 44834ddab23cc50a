// "**" and its kernels.
#include "py/power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "py/big_int_value.h"
#include "py/complex_value.h"
#include "py/float_value.h"
#include "py/fraction_value.h"
#include "py/step_budget.h"
#include "py/sym_value.h"
#include "support/value_builders.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;

// The power operator is checked kind by kind, with the expected value or error stated beside each
// pair of operands. The kinds of base and exponent choose the route: exact integers, exact
// fractions, floats or complex numbers, with symbolic operands going to the algebra. Exact routes
// are bounded by result size, and the rows sit on both sides of those bounds. Most tables go
// through one shared checker; a few tests inspect bit lengths, signs or the step budget directly.
// Integer narrowing and float floor division are covered at the end.
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");
// Its magnitude, 2**63, has no positive 64-bit counterpart, which is why (-2) ** 63 stays a small
// int while 2 ** 63 widens.
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();

// The outcome holds either an expected value, built by ok, or an expected error, built by err, so
// one table can mix both.
struct Row {
    const char* name;
    RuntimeValue a;
    RuntimeValue b;
    Expect outcome;
};

// The braced table lives until the end of the call, so the rows can be read here by reference.
void check_pow(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(matches(value_pow(row.a, row.b), row.outcome));
    }
}

// This message covers results too large to compute exactly and also whole numbers that do not fit
// a 64-bit int, as in big_to_i64.
const char* const BEYOND_64 = "an integer beyond 64 bits";

TEST(ValuePow, Integers) {
    // A power is refused when (bit length of the base - 1) * exponent exceeds 4194304. For 4 **
    // 2097153 that is (3 - 1) * 2097153 = 4194306, just past the limit. The bases 0, 1 and -1 do
    // not grow, so they are answered even for exponents above 2**32, with -1 going by parity. A
    // negative exponent leaves the integers: 2 ** -1 is the float 0.5, and 0 ** -1 is a
    // ZeroDivision error.
    check_pow({
        {"2 ** 10", I(2), I(10), ok(I(1024))},
        {"2 ** 62", I(2), I(62), ok(I(std::int64_t{1} << 62))},
        {"2 ** 63 widens", I(2), I(63), ok(BIG("9223372036854775808"))},
        {"(-2) ** 63 stays int", I(-2), I(63), ok(I(I64_MIN))},
        {"(-3) ** 3", I(-3), I(3), ok(I(-27))},
        {"3 ** 0", I(3), I(0), ok(I(1))},
        {"0 ** 0", I(0), I(0), ok(I(1))},
        {"0 ** 5", I(0), I(5), ok(I(0))},
        {"True ** 2", B(true), I(2), ok(I(1))},
        {"2 ** True", I(2), B(true), ok(I(2))},
        {"10 ** 20", I(10), I(20), ok(BIG("100000000000000000000"))},
        {"2 ** -1 is a float", I(2), I(-1), ok(F(0.5))},
        {"-2 ** -3", I(-2), I(-3), ok(F(-0.125))},
        {"0 ** -1", I(0), I(-1), err(EK::ZeroDivision)},
        {"2 ** 4294967296", I(2), I(std::int64_t{1} << 32), err(EK::Unsupported, BEYOND_64)},
        {"(-1) ** 4294967297", I(-1), I((std::int64_t{1} << 32) + 1), ok(I(-1))},
        {"(-1) ** 4294967296", I(-1), I(std::int64_t{1} << 32), ok(I(1))},
        {"1 ** 4294967296", I(1), I(std::int64_t{1} << 32), ok(I(1))},
        {"0 ** 4294967296", I(0), I(std::int64_t{1} << 32), ok(I(0))},
        {"2 ** 4194305", I(2), I(4194305), err(EK::Unsupported, BEYOND_64)},
        {"3 ** 4194305", I(3), I(4194305), err(EK::Unsupported, BEYOND_64)},
        {"4 ** 2097153", I(4), I(2097153), err(EK::Unsupported, BEYOND_64)},
        {"2 ** 4294967295", I(2), I((std::int64_t{1} << 32) - 1), err(EK::Unsupported, BEYOND_64)},
    });
}

TEST(ValuePow, TheLargestExactPowerIsAllowed) {
    // (2 - 1) * 4194304 is exactly the limit: 2 ** 4194304 has 4,194,305 bits.
    const auto r = value_pow(I(2), I(4194304));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(big_int_of(*r), pow2(4194304));
    // (65 - 1) * 65536 is the limit too.
    const auto big = value_pow(POW2(64), I(65536));
    ASSERT_TRUE(big.has_value());
    // (2**64) ** 65536 is 2**4194304, a one followed by 4194304 zero bits, hence one bit more than
    // the limit figure.
    EXPECT_EQ(bit_length(big_int_of(*big)), 4194305u);
    // The bound is an estimate from below: for 3 it counts (2 - 1) * 2000001 bits, although the
    // real result needs about 3.17 million. The odd exponent must keep the minus sign.
    const auto three = value_pow(I(-3), I(2000001));
    ASSERT_TRUE(three.has_value());
    EXPECT_LT(sgn(big_int_of(*three)), 0);
}

TEST(ValuePow, BigIntegers) {
    // The size rule gives 64 * 65537 = 4194368 for the refused power of 2**64. A big exponent is
    // still fine for 0, 1 and -1. Negative exponents convert the operands to doubles: 2**70 fits
    // and gives 2**-70, but 2**1100 is beyond the largest double, so the conversion itself
    // overflows even though the true answer would be tiny.
    check_pow({
        {"(2**64) ** 2", POW2(64), I(2), ok(POW2(128))},
        {"(2**64) ** 0", POW2(64), I(0), ok(I(1))},
        {"(-2**64) ** 3", int_value_from_big(-pow2(64)), I(3), ok(int_value_from_big(-pow2(192)))},
        {"(2**64) ** 65537", POW2(64), I(65537), err(EK::Unsupported, BEYOND_64)},
        {"0 ** 2**64", I(0), POW2(64), ok(I(0))},
        {"1 ** 2**64", I(1), POW2(64), ok(I(1))},
        {"(-1) ** 2**64", I(-1), POW2(64), ok(I(1))},
        {"(-1) ** (2**64 + 1)", I(-1), POW2(64, 1), ok(I(-1))},
        {"2 ** 2**64", I(2), POW2(64), err(EK::Unsupported, BEYOND_64)},
        {"2 ** 2**63", I(2), POW2(63), err(EK::Unsupported, BEYOND_64)},
        {"2 ** -2**70 through floats", I(2), int_value_from_big(-pow2(70)), ok(F(0.0))},
        {"(2**70) ** -1 through floats", POW2(70), I(-1), ok(F(8.470329472543003e-22))},
        {"(2**1100) ** -1: the base overflows a double", POW2(1100), I(-1), err(EK::Overflow)},
        {"1.5 ** 2**64 overflows", F(1.5), POW2(64), err(EK::Overflow)},
        {"0.5 ** 2**64", F(0.5), POW2(64), ok(F(0.0))},
    });
}

TEST(ValuePow, Fractions) {
    // With a Fraction base and a whole exponent the result stays a Fraction, even when it is
    // whole, as in 4/1. A negative exponent swaps the two parts: (-2/3) ** -3 is (-3/2) ** 3 =
    // -27/8, with the sign in the numerator. The exponent may reach 100000 in either direction. An
    // int base with a whole Fraction exponent gives an int for 3/1 but a Fraction for -1/1. An
    // exponent such as 1/2 goes through floats.
    check_pow({
        {"Fraction 1/2 ** 3", FR(1, 2), I(3), ok(FR(1, 8))},
        {"Fraction 1/2 ** -2", FR(1, 2), I(-2), ok(FR(4, 1))},
        {"Fraction -2/3 ** -3", FR(-2, 3), I(-3), ok(FR(-27, 8))},
        {"Fraction 5/7 ** 0", FR(5, 7), I(0), ok(FR(1, 1))},
        {"Fraction 1/2 ** True", FR(1, 2), B(true), ok(FR(1, 2))},
        {"Fraction 1/2 ** Fraction 2/1", FR(1, 2), FR(2, 1), ok(FR(1, 4))},
        {"Fraction 1/2 ** 100000", FR(1, 2), I(100000),
         ok(new_fraction_value(mpq_class(mpz_class(1), pow2(100000))))},
        {"Fraction 1/2 ** 100001", FR(1, 2), I(100001),
         err(EK::Unsupported, "an exact power beyond 100000")},
        {"Fraction 1/2 ** -100001", FR(1, 2), I(-100001),
         err(EK::Unsupported, "an exact power beyond 100000")},
        {"Fraction 0 ** -1", FR(0, 1), I(-1), err(EK::ZeroDivision)},
        {"Fraction 0 ** 0", FR(0, 1), I(0), ok(FR(1, 1))},
        {"2 ** Fraction 3/1 is an int", I(2), FR(3, 1), ok(I(8))},
        {"2 ** Fraction -1/1 is a Fraction", I(2), FR(-1, 1), ok(FR(1, 2))},
        {"(2**64) ** Fraction -1/1", POW2(64), FR(-1, 1),
         ok(new_fraction_value(mpq_class(mpz_class(1), pow2(64))))},
        {"0 ** Fraction -1/1", I(0), FR(-1, 1), err(EK::ZeroDivision)},
        {"4 ** Fraction 1/2 is a float", I(4), FR(1, 2), ok(F(2.0))},
        {"2.0 ** Fraction 2/1 through floats", F(2.0), FR(2, 1), ok(F(4.0))},
        {"Fraction 1/4 ** 0.5", FR(1, 4), F(0.5), ok(F(0.5))},
        {"Fraction 1/2 ** 2**70 through floats", FR(1, 2), POW2(70), ok(F(0.0))},
        {"Fraction 1/2 ** Fraction (2**70)/1", FR(1, 2), new_fraction_value(mpq_class(pow2(70))),
         err(EK::Unsupported, BEYOND_64)},
        {"Fraction 1/2 ** 'x'", FR(1, 2), S("x"), err(EK::Type, "a number is required")},
        {"'x' ** Fraction 1/2", S("x"), FR(1, 2), err(EK::Type, "unsupported operand for **")},
        {"'x' ** Fraction 2/1", S("x"), FR(2, 1), err(EK::Type, "unsupported operand for **")},
        {"Fraction 1/2 ** 1j", FR(1, 2), C(0.0, 1.0),
         ok(C(0.7692389013639721, -0.6389612763136348))},
    });
}

TEST(ValuePow, FractionPowersStayWithinTheExactIntegerLimit) {
    // A numerator of 65 bits to the power 100000 would need 6.4 million bits.
    const RuntimeValue big_num = new_fraction_value(mpq_class(pow2(64) + 1, mpz_class(3)));
    EXPECT_TRUE(matches(value_pow(big_num, I(100000)), err(EK::Unsupported, BEYOND_64)));
    // With a negative exponent the large numerator becomes the denominator, so the size limit has
    // to cover both parts of the fraction.
    EXPECT_TRUE(matches(value_pow(big_num, I(-100000)), err(EK::Unsupported, BEYOND_64)));
    EXPECT_TRUE(value_pow(big_num, I(60000)).has_value());  // 64 * 60000 bits fits
}

TEST(ValuePow, Floats) {
    // value_pow turns two kernel results into errors when the operands are finite: 10.0 ** 400 is
    // an Overflow and 0.0 ** -1.0 a ZeroDivision. With an infinite operand the infinity stands as
    // the answer. A negative base with a finite fractional exponent gives a complex result, and
    // the tiny real part of (-1.0) ** 0.5 is what the cosine of pi/2 rounds to in doubles.
    check_pow({
        {"2.0 ** 0.5", F(2.0), F(0.5), ok(F(1.4142135623730951))},
        {"(-8.0) ** 2.0", F(-8.0), F(2.0), ok(F(64.0))},
        {"(-8.0) ** 3", F(-8.0), I(3), ok(F(-512.0))},
        {"(-8.0) ** (1/3) is complex", F(-8.0), F(1.0 / 3.0),
         ok(C(1.0000000000000002, 1.7320508075688772))},
        {"(-1.0) ** 0.5", F(-1.0), F(0.5), ok(C(6.123233995736766e-17, 1.0))},
        {"nan ** 0", F(NaN), I(0), ok(F(1.0))},
        {"nan ** -0.0", F(NaN), F(-0.0), ok(F(1.0))},
        {"1.0 ** nan", F(1.0), F(NaN), ok(F(1.0))},
        {"2.0 ** nan", F(2.0), F(NaN), ok(F(NaN))},
        {"nan ** 1.0", F(NaN), F(1.0), ok(F(NaN))},
        {"0.0 ** -1.0", F(0.0), F(-1.0), err(EK::ZeroDivision)},
        {"-0.0 ** -2", F(-0.0), I(-2), err(EK::ZeroDivision)},
        {"0.0 ** -inf (not finite: no error)", F(0.0), F(-INF), ok(F(INF))},
        {"-0.0 ** 3", F(-0.0), I(3), ok(F(-0.0))},
        {"-0.0 ** 0.5", F(-0.0), F(0.5), ok(F(0.0))},
        {"10.0 ** 400", F(10.0), I(400), err(EK::Overflow)},
        {"(-10.0) ** 401", F(-10.0), I(401), err(EK::Overflow)},
        {"inf ** 2", F(INF), I(2), ok(F(INF))},
        {"(-inf) ** 3", F(-INF), I(3), ok(F(-INF))},
        {"(-0.5) ** inf", F(-0.5), F(INF), ok(F(0.0))},
        {"(-2.0) ** inf", F(-2.0), F(INF), ok(F(INF))},
        {"(-1.0) ** inf", F(-1.0), F(INF), ok(F(1.0))},
        // -inf is a negative base: a finite fractional exponent takes the complex rule.
        {"(-inf) ** 0.5 is complex", F(-INF), F(0.5), ok(C(INF, INF))},
        {"(-inf) ** -0.5 is complex", F(-INF), F(-0.5), ok(C(0.0, -0.0))},
        {"2.0 ** -1075", F(2.0), I(-1075), ok(F(0.0))},
        {"1.5 ** -1074.5", F(1.5), F(-1074.5), ok(F(6.165128665075989e-190))},
        {"2 ** 0.5 (int base)", I(2), F(0.5), ok(F(1.4142135623730951))},
        {"True ** -1.0", B(true), F(-1.0), ok(F(1.0))},
        {"'a' ** 2", S("a"), I(2), err(EK::Type, "unsupported operand for **")},
        {"2 ** None", I(2), N(), err(EK::Type, "unsupported operand for **")},
        {"[1] ** 2", L({I(1)}), I(2), err(EK::Type, "unsupported operand for **")},
    });
}

TEST(ValuePow, Complex) {
    // Whole exponents up to 100 go by repeated squaring, so (1+1j) ** 2 is exactly 2j; 101 takes
    // the polar route, whose rounding differs. Negative ones invert the positive power: (1+1j) **
    // -2 is 1/(2j) = -0.5j. A zero base accepts an exponent of 0 or a positive real, and fails
    // when the exponent is negative or has an imaginary part, NaN included. The exponent 2**1100
    // fits no double, so it is reported as a type error.
    check_pow({
        {"(1+1j) ** 2 by squaring", C(1.0, 1.0), I(2), ok(C(0.0, 2.0))},
        {"(1+1j) ** -2", C(1.0, 1.0), I(-2), ok(C(0.0, -0.5))},
        {"(1+2j) ** -3", C(1.0, 2.0), I(-3), ok(C(-0.08800000000000001, 0.016))},
        {"(2+0j) ** -1 (the zero keeps the formula's sign)", C(2.0, 0.0), I(-1), ok(C(0.5, -0.0))},
        {"(1+2j) ** 100 by squaring", C(1.0, 2.0), I(100),
         ok(C(-6.443164690985892e+34, -6.113241307762508e+34))},
        {"(1+2j) ** 101 polar", C(1.0, 2.0), I(101),
         ok(C(5.783317924538885e+34, -1.8999570689734468e+35))},
        {"(1+2j) ** 0", C(1.0, 2.0), I(0), ok(C(1.0, 0.0))},
        {"0j ** -1", C(0.0, 0.0), I(-1), err(EK::ZeroDivision)},
        {"0j ** 0.5", C(0.0, 0.0), F(0.5), ok(C(0.0, 0.0))},
        {"0j ** 0", C(0.0, 0.0), I(0), ok(C(1.0, 0.0))},
        {"0j ** 1j", C(0.0, 0.0), C(0.0, 1.0), err(EK::ZeroDivision)},
        {"0j ** -0.5", C(0.0, 0.0), F(-0.5), err(EK::ZeroDivision)},
        {"0j ** complex(1, nan)", C(0.0, 0.0), C(1.0, NaN), err(EK::ZeroDivision)},
        {"2 ** 1j", I(2), C(0.0, 1.0), ok(C(0.7692389013639721, 0.6389612763136348))},
        {"1j ** 1j", C(0.0, 1.0), C(0.0, 1.0), ok(C(0.20787957635076193, 0.0))},
        {"(0.5+0.5j) ** (2+1j)", C(0.5, 0.5), C(2.0, 1.0),
         ok(C(0.07743587623212343, 0.214414503147184))},
        {"(1+1j) ** -2.5", C(1.0, 1.0), F(-2.5), ok(C(-0.16089856322639562, -0.38844349350750923))},
        {"(3+4j) ** 0.5", C(3.0, 4.0), F(0.5), ok(C(2.0, 1.0))},
        {"(1e200+1e200j) ** 2 overflows", C(1e200, 1e200), I(2), err(EK::Overflow)},
        {"(1+1j) ** 1e10 overflows", C(1.0, 1.0), F(1e10), err(EK::Overflow)},
        {"complex(inf, 0) ** 2 (not finite: no error)", C(INF, 0.0), I(2), ok(C(NaN, NaN))},
        {"1j ** 'a'", C(0.0, 1.0), S("a"), err(EK::Type, "unsupported operand for **")},
        {"1j ** 2**1100 has no complex value", C(0.0, 1.0), POW2(1100),
         err(EK::Type, "unsupported operand for **")},
    });
}

TEST(ValuePow, NeverChargesAStep) {
    // Setting the limit to the current count leaves no steps to spend, so a single charge inside
    // value_pow would show up as exhaustion.
    set_step_limit(step_counter());
    EXPECT_TRUE(matches(value_pow(I(2), I(10)), ok(I(1024))));
    EXPECT_TRUE(matches(value_pow(F(2.0), F(0.5)), ok(F(1.4142135623730951))));
    EXPECT_FALSE(step_exhausted());
    // The limit is shared state; lifting it again keeps later tests from running on a spent
    // budget.
    set_step_limit(std::numeric_limits<std::uint64_t>::max());
}

TEST(ValuePow, SymbolicOperandsGoToTheAlgebra) {
    // The expected result is a power node built from x and 2, so the expression stays symbolic and
    // nothing is evaluated.
    const RuntimeValue x = sym_box(sym::SymExpr::symbol("x"));
    EXPECT_TRUE(matches(value_pow(x, I(2)),
                        ok(sym_box(sym::SymExpr::pow_node(sym::SymExpr::symbol("x"), sym::SymExpr::integer(2))))));
    // A symbolic base does not make a text acceptable; the error is the same one that numeric
    // bases give.
    EXPECT_TRUE(matches(value_pow(x, S("a")), err(EK::Type, "unsupported operand for **")));
}

TEST(BigToI64, The64BitRange) {
    // -2**63 is the lowest value that fits, and 2**63 is one above the highest, so the two checks
    // sit right at the ends of the range.
    EXPECT_EQ(*big_to_i64(-pow2(63)), I64_MIN);
    EXPECT_TRUE(fails_with(big_to_i64(pow2(63)), EK::Unsupported, BEYOND_64));
}

TEST(FloatFloorDiv, ZeroRemainderTakesTheSignOfTheTrueQuotient) {
    struct FRow {
        double x, y, q;
    };
    // Floor rounds downward: -7 / 2 is -3.5 and gives -4, where truncation would give -3. 5 over
    // -inf is a vanishingly small negative quotient, so its floor is -1, while -5 over -inf is on
    // the positive side and gives 0. A quotient too large for a double comes back as infinity, not
    // as an error.
    const FRow rows[] = {
        {-7.0, 2.0, -4.0}, {7.0, 2.0, 3.0},      {-0.0, 3.0, -0.0}, {0.0, -3.0, -0.0},
        {-0.0, -3.0, 0.0}, {1e308, 1e-308, INF}, {5.0, -INF, -1.0}, {-5.0, -INF, 0.0},
    };
    for (const FRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + " // " + std::to_string(row.y));
        const auto q = float_floor_div(row.x, row.y);
        ASSERT_TRUE(q.has_value());
        // A plain == would take 0.0 for -0.0 and miss the sign that several of these rows are
        // about.
        EXPECT_TRUE(same_double(q->as_float(), row.q));
    }
}

}  // namespace
}  // namespace ko::py
