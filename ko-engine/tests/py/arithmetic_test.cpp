// "+", "-", "*", "/", "//", unary minus, abs(), += and the work budget.
#include "py/arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "py/comparison.h"
#include "py/list_value.h"
#include "py/mpf_value.h"
#include "py/poly_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "support/budget_scope.h"
#include "support/value_builders.h"
#include "sym/sum_product.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;

constexpr double INF = std::numeric_limits<double>::infinity();
// NaN is unequal to itself under ==, so rows that expect it rely on matches() and could not be
// written as a plain comparison.
const double NaN = std::nan("");
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();

using BinaryOp = std::function<RuntimeResult(const RuntimeValue&, const RuntimeValue&)>;

// One case of an operator table: the operands in call order and the result they must give. The
// name appears only in failure output, so it spells out the expression in Python notation.
struct BinaryRow {
    const char* name;
    RuntimeValue a;
    RuntimeValue b;
    // Either ok(value) or err(kind, message). Some rows, such as those for zero division and
    // overflow, give the kind alone and leave the message open.
    Expect outcome;
};

// Runs the operator on each row in order. SCOPED_TRACE adds the row's name to a failure, and
// EXPECT_TRUE, unlike an ASSERT, lets the remaining rows run after one has failed.
void check_rows(const BinaryOp& op, std::initializer_list<BinaryRow> rows) {
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(matches(op(row.a, row.b), row.outcome));
    }
}

// The symbol x, and Poly(x + 1, x).
RuntimeValue sym() {
    return sym_box(sym::SymExpr::symbol("x"));
}
RuntimeValue poly() {
    // Both coefficients are 1, so this value does not depend on whether the list starts at the
    // constant term or at the highest power.
    return poly_box(sym::make_poly("x", {mpq_class(1), mpq_class(1)}));
}

// Integer sums change representation with their size: I64_MAX + 1 becomes a big integer, and 2**64
// + -2**64 comes back as a plain 0. Fractions do not collapse in the same way: 1/2 + 1/2 stays the
// Fraction 1/1. A float operand turns a Fraction sum into a float.
TEST(ValueAdd, Rules) {
    // Doubles just above 2**64 are 4096 apart, so adding 0.5 leaves 2**64 unchanged. 2**1100 is
    // past the largest double, about 2**1024, so adding a float to it is an Overflow, while a
    // complex partner gives a Type error instead. Two zeros sum to -0.0 only when both are
    // negative.
    check_rows(value_add,
               {
                   {"2 + 3", I(2), I(3), ok(I(5))},
                   {"True + True is an int", B(true), B(true), ok(I(2))},
                   {"int max + 1 widens", I(I64_MAX), I(1), ok(BIG("9223372036854775808"))},
                   {"int min + -1 widens", I(I64_MIN), I(-1), ok(BIG("-9223372036854775809"))},
                   {"2**64 + -2**64 narrows", POW2(64), int_value_from_big(-pow2(64)), ok(I(0))},
                   {"big + float", POW2(64), F(0.5), ok(F(18446744073709551616.0))},
                   {"1 + 2j", I(1), C(0.0, 2.0), ok(C(1.0, 2.0))},
                   {"Fraction 1/2 + itself is Fraction 1/1", FR(1, 2), FR(1, 2), ok(FR(1, 1))},
                   {"Fraction 1/2 + 1", FR(1, 2), I(1), ok(FR(3, 2))},
                   {"Fraction 1/2 + 0.5 is a float", FR(1, 2), F(0.5), ok(F(1.0))},
                   {"0.1 + 0.2", F(0.1), F(0.2), ok(F(0.30000000000000004))},
                   {"1 + 0.5", I(1), F(0.5), ok(F(1.5))},
                   {"-0.0 + -0.0", F(-0.0), F(-0.0), ok(F(-0.0))},
                   {"0.0 + -0.0", F(0.0), F(-0.0), ok(F(0.0))},
                   {"'ab' + 'c'", S("ab"), S("c"), ok(S("abc"))},
                   {"[1] + [2]", L({I(1)}), L({I(2)}), ok(L({I(1), I(2)}))},
                   {"(1,) + (2,)", T({I(1)}), T({I(2)}), ok(T({I(1), I(2)}))},
                   {"huge big + float overflows", POW2(1100), F(1.0), err(EK::Overflow)},
                   {"complex + huge big has no rule", C(1.0, 0.0), POW2(1100),
                    err(EK::Type, "unsupported operand for +")},
                   {"'a' + 1", S("a"), I(1), err(EK::Type, "unsupported operand for +")},
                   {"[1] + (2,)", L({I(1)}), T({I(2)}), err(EK::Type, "unsupported operand for +")},
                   {"None + None", N(), N(), err(EK::Type, "unsupported operand for +")},
                   {"dict + dict", D({}), D({}), err(EK::Type, "unsupported operand for +")},
                   {"expression + 1", sym(), I(1),
                    ok(sym_box(sym::sym_add2(sym::SymExpr::symbol("x"), sym::SymExpr::integer(1))))},
                   {"expression + 'a'", sym(), S("a"), err(EK::Type, "unsupported operand for +")},
               });
}

// The bit cap that multiplication enforces does not apply to addition. With limit = 2**4194304 -
// 1, the sum is 2**4194305 - 2, which needs 4,194,305 bits, one more than the cap, and must still
// be returned.
TEST(ValueAdd, BigSumsAreUncapped) {
    const RuntimeValue big = int_value_from_big(pow2(4'000'000) - 1);
    const RuntimeValue limit =
        int_value_from_big(pow2(4'194'304) - 1);  // the longest capped integer
    const auto sum = value_add(limit, limit);
    // ASSERT rather than EXPECT, because the next line dereferences the result and that is invalid
    // when it holds an error.
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(bit_length(big_int_of(*sum)), 4'194'305u);
    EXPECT_TRUE(value_add(big, big).has_value());
}

// Besides numbers, subtraction accepts lists and sets in either position and gives a set
// difference. [1, 2, 2, 3] - [2] therefore loses its duplicates and its list type and becomes {1,
// 3}. Members are matched by numeric equality: 1, 1.0 and True collapse into one, and 2.0 is
// removed by the integer 2. Tuples and dicts have no rule.
TEST(ValueSub, Rules) {
    check_rows(
        value_sub,
        {
            {"int min - 1 widens", I(I64_MIN), I(1), ok(BIG("-9223372036854775809"))},
            {"2**63 - 1 narrows", POW2(63), I(1), ok(I(I64_MAX))},
            {"5 - True", I(5), B(true), ok(I(4))},
            {"Fraction 1/2 - 1/3", FR(1, 2), FR(1, 3), ok(FR(1, 6))},
            {"Fraction 1/2 - 0.25", FR(1, 2), F(0.25), ok(F(0.25))},
            {"1j - 1", C(0.0, 1.0), I(1), ok(C(-1.0, 1.0))},
            {"0.0 - 0.0", F(0.0), F(0.0), ok(F(0.0))},
            {"-0.0 - 0.0", F(-0.0), F(0.0), ok(F(-0.0))},
            {"[1, 2, 2, 3] - [2] is a set", L({I(1), I(2), I(2), I(3)}), L({I(2)}),
             ok(SET({I(1), I(3)}))},
            {"{1, 2} - [1]", SET({I(1), I(2)}), L({I(1)}), ok(SET({I(2)}))},
            {"[1, 1.0, True] - set()", L({I(1), F(1.0), B(true)}), SET({}), ok(SET({I(1)}))},
            {"[2.0] - {2}", L({F(2.0)}), SET({I(2)}), ok(SET({}))},
            {"dict - dict", D({}), D({}), err(EK::Type, "unsupported operand for -")},
            {"'a' - 'a'", S("a"), S("a"), err(EK::Type, "unsupported operand for -")},
            {"(1,) - (1,)", T({I(1)}), T({I(1)}), err(EK::Type, "unsupported operand for -")},
        });
}

// The integer range is asymmetric: 2**62 * 2 is 2**63 and must widen, while -2**62 * 2 is exactly
// I64_MIN and stays a plain int. For sequences, a count of zero or less gives an empty result. The
// count has to be a plain int, so True and 2**64 are refused with a Type error. Float overflow is
// no error here: 1e308 * 10.0 is infinity.
TEST(ValueMul, Rules) {
    check_rows(
        value_mul,
        {
            {"6 * 7", I(6), I(7), ok(I(42))},
            {"2**62 * 2 widens", I(std::int64_t{1} << 62), I(2), ok(POW2(63))},
            {"-2**62 * 2 stays int", I(-(std::int64_t{1} << 62)), I(2), ok(I(I64_MIN))},
            {"2**64 * 0 narrows", POW2(64), I(0), ok(I(0))},
            {"(1+2j) * (3-4j)", C(1.0, 2.0), C(3.0, -4.0), ok(C(11.0, 2.0))},
            {"Fraction 2/3 * 3", FR(2, 3), I(3), ok(FR(2, 1))},
            {"Fraction 1/2 * 3.0", FR(1, 2), F(3.0), ok(F(1.5))},
            {"'ab' * 3", S("ab"), I(3), ok(S("ababab"))},
            {"3 * 'ab'", I(3), S("ab"), ok(S("ababab"))},
            {"'ab' * 0", S("ab"), I(0), ok(S(""))},
            {"'ab' * -1", S("ab"), I(-1), ok(S(""))},
            {"[1, 'x'] * 2", L({I(1), S("x")}), I(2), ok(L({I(1), S("x"), I(1), S("x")}))},
            {"2 * [None]", I(2), L({N()}), ok(L({N(), N()}))},
            {"[1] * -5", L({I(1)}), I(-5), ok(L({}))},
            {"'ab' * True", S("ab"), B(true), err(EK::Type, "unsupported operand for *")},
            {"[1] * True", L({I(1)}), B(true), err(EK::Type, "unsupported operand for *")},
            {"(1, 2) * 2", T({I(1), I(2)}), I(2), err(EK::Type, "unsupported operand for *")},
            {"'ab' * 2**64", S("ab"), POW2(64), err(EK::Type, "unsupported operand for *")},
            {"'ab' * 2.0", S("ab"), F(2.0), err(EK::Type, "unsupported operand for *")},
            {"1e308 * 10.0", F(1e308), F(10.0), ok(F(INF))},
        });
}

TEST(ValueMul, BigProductsAreCapped) {
    const RuntimeValue big = int_value_from_big(pow2(3'999'999));  // 4,000,000 bits
    // The square would be 2**7999998, which has 7,999,999 bits, far above the cap of 4,194,304.
    EXPECT_TRUE(matches(value_mul(big, big), err(EK::Unsupported, "an integer beyond 64 bits")));
    // 2^2097151 squared has 4,194,303 bits: allowed; times 2 more reaches the cap exactly.
    const RuntimeValue half = int_value_from_big(pow2(2'097'151));
    const auto square = value_mul(half, half);
    ASSERT_TRUE(square.has_value());
    EXPECT_EQ(bit_length(big_int_of(*square)), 4'194'303u);
    EXPECT_TRUE(matches(value_mul(*square, I(2)), ok(POW2(4'194'303))));
    // Multiplying by 4 gives 2**4194304, which has 4,194,305 bits: one bit over the cap, so this
    // and the line before pin the boundary from both sides.
    EXPECT_TRUE(
        matches(value_mul(*square, I(4)), err(EK::Unsupported, "an integer beyond 64 bits")));
}

// A repetition whose size cannot be represented or allocated must come back as an ordinary error
// result, not as a wrapped size or a C++ exception. 'ab' * 2**62 would have 2**63 characters, one
// more than the largest signed 64-bit value. An empty operand stays valid with the same count, so
// the limit has to look at the resulting size and not at the count alone.
TEST(ValueMul, RepetitionBeyondMemoryIsAnException) {
    const std::int64_t near_2_62 = std::int64_t{1} << 62;
    check_rows(value_mul, {
                              {"'ab' * 2**62 (size overflows)", S("ab"), I(near_2_62),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"'a' * 2**62", S("a"), I(near_2_62),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"'a' * (2**62 - 1)", S("a"), I(near_2_62 - 1),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"'a' * int max", S("a"), I(I64_MAX),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"[1] * 2**62", L({I(1)}), I(near_2_62),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"2**62 * [1, 2]", I(near_2_62), L({I(1), I(2)}),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"'' * 2**62 is empty", S(""), I(near_2_62), ok(S(""))},
                              {"[] * 2**62 is empty", L({}), I(near_2_62), ok(L({}))},
                          });
}

// Sizes that fit every size computation but lie beyond any process's address
// space: the allocator's refusal (std::bad_alloc) becomes the same exception,
// and the operands are untouched.
TEST(ValueMul, RepetitionTheAllocatorRefusesIsAnException) {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test body, so it has to stand before the rows that ask for the
    // huge allocations.
    GTEST_SKIP() << "the sanitizer's allocator stops the process instead of refusing";
#endif
    // Kept in a variable, unlike the operands of the other rows, so that its contents and
    // reference count can be inspected after the failed repetition.
    const RuntimeValue list = L({I(1), S("x")});
    // The first two rows both ask for 2**50 characters, once with the count on the right and once
    // on the left. The list row asks for 2**46 elements.
    check_rows(value_mul, {
                              {"'a' * 2**50", S("a"), I(std::int64_t{1} << 50),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"2**49 * 'ab'", I(std::int64_t{1} << 49), S("ab"),
                               err(EK::Unsupported, "a repetition too large for memory")},
                              {"[1, 'x'] * 2**45", list, I(std::int64_t{1} << 45),
                               err(EK::Unsupported, "a repetition too large for memory")},
                          });
    EXPECT_TRUE(matches(list, ok(L({I(1), S("x")}))));
    // The row's copies die with the initializer list at the end of the check_rows statement, which
    // leaves this variable as the sole owner. A higher count would mean that the failing path kept
    // a reference.
    EXPECT_EQ(list.ref_count(), 1u);
}

// A float with a float or an int takes the operators' common road: the int is
// rounded to the nearest double, a zero divisor of either kind is refused, and
// a bool still goes the general way.
TEST(FloatWithInt, EveryOperatorRoundsTheIntToNearest) {
    // 2**53 + 1 lies exactly halfway between the doubles 2**53 and 2**53 + 2, and ties go to the
    // even significand, which is 2**53.
    const std::int64_t two_53_plus_1 = (std::int64_t{1} << 53) + 1;  // rounds to 2^53
    // In the last row the int 0 becomes +0.0, so the sum loses the minus sign of the left operand.
    check_rows(value_add,
               {
                   {"(2**53 + 1) + 0.0", I(two_53_plus_1), F(0.0), ok(F(9007199254740992.0))},
                   {"0.5 + True", F(0.5), B(true), ok(F(1.5))},
                   {"-0.0 + 0", F(-0.0), I(0), ok(F(0.0))},
               });
    // I64_MAX rounds up to 2**63 when converted. Doubles just below 2**63 are 1024 apart, so
    // taking away 1.0 rounds back to 2**63.
    check_rows(value_sub, {
                              {"0.5 - 1", F(0.5), I(1), ok(F(-0.5))},
                              {"int max - 1.0", I(I64_MAX), F(1.0), ok(F(9223372036854775808.0))},
                          });
    check_rows(value_mul, {
                              {"2 * 0.1", I(2), F(0.1), ok(F(0.2))},
                              {"-0.0 * 5", F(-0.0), I(5), ok(F(-0.0))},
                              {"int min * 1.0", I(I64_MIN), F(1.0), ok(F(-9223372036854775808.0))},
                          });
    // The zero test has to see an int 0 and a False as well as 0.0, since IEEE division would
    // otherwise give infinity. A zero dividend is fine and takes its sign from the operands: 0 /
    // -2.0 is -0.0.
    check_rows(value_div,
               {
                   {"1.0 / 0", F(1.0), I(0), err(EK::ZeroDivision)},
                   {"0 / -2.0", I(0), F(-2.0), ok(F(-0.0))},
                   {"(2**53 + 1) / 1.0", I(two_53_plus_1), F(1.0), ok(F(9007199254740992.0))},
                   {"1.0 / 3", F(1.0), I(3), ok(F(1.0 / 3.0))},
                   {"1.0 / False", F(1.0), B(false), err(EK::ZeroDivision)},
               });
}

// Two plain ints are converted to doubles before dividing. 2**53 + 1 first rounds to 2**53, and a
// third of that rounds to 3002399751580330.5, although the exact answer is 3002399751580331. Once
// a big integer meets another integer, the exact quotient is rounded once instead, so 2**1100 /
// 2**1000 gives 2**100 even though neither operand fits a double.
TEST(ValueDiv, Rules) {
    // The order of checks matters for 2**1100 / 0.0: the divisor is tested before the dividend is
    // converted, so the result is ZeroDivision and not Overflow. In the row with 3 * 2**53 + 1,
    // the exact quotient is 27021597764222977. Doubles there are 4 apart, so it rounds down to
    // 27021597764222976. For the complex row, (1+2j)(3+4j) / 25 = (-5+10j) / 25 = -0.2+0.4j.
    check_rows(
        value_div,
        {
            {"1 / 2", I(1), I(2), ok(F(0.5))},
            {"(2**53 + 1) / 3 through doubles", I((std::int64_t{1} << 53) + 1), I(3),
             ok(F(3002399751580330.5))},
            {"-1 / 3", I(-1), I(3), ok(F(-1.0 / 3.0))},
            {"0 / -5", I(0), I(-5), ok(F(-0.0))},
            {"1 / 0", I(1), I(0), err(EK::ZeroDivision)},
            {"1.0 / 0.0", F(1.0), F(0.0), err(EK::ZeroDivision)},
            {"1.0 / -0.0", F(1.0), F(-0.0), err(EK::ZeroDivision)},
            {"huge big / 0.0: the divisor first", POW2(1100), F(0.0), err(EK::ZeroDivision)},
            {"huge big / 2.0 overflows", POW2(1100), F(2.0), err(EK::Overflow)},
            {"(2**64 + 1) / 3 exactly", POW2(64, 1), I(3),
             ok(F(6148914691236517205.0 + 1.0 / 3.0))},
            {"(2**53 * 3 + 1) * 2**64 / 2**64: exact quotient rounds",
             int_value_from_big((mpz_class(3) * pow2(53) + 1) * pow2(64)), POW2(64),
             ok(F(27021597764222976.0))},
            {"2**1100 / 2**1000", POW2(1100), POW2(1000), ok(F(1267650600228229401496703205376.0))},
            {"2**1100 / 3 overflows", POW2(1100), I(3), err(EK::Overflow)},
            {"2**64 / 0", POW2(64), I(0), err(EK::ZeroDivision)},
            {"2**64 / -2**65", POW2(64), int_value_from_big(-pow2(65)), ok(F(-0.5))},
            // The big-int rule rounds the exact rational quotient: a zero quotient
            // is the rational 0 (unsigned), a negative one underflows to -0.0.
            {"0 / -2**64 is the rational 0", I(0), int_value_from_big(-pow2(64)), ok(F(0.0))},
            {"1 / -2**2000 underflows with its sign", I(1), int_value_from_big(-pow2(2000)),
             ok(F(-0.0))},
            {"(1+2j) / (3-4j)", C(1.0, 2.0), C(3.0, -4.0), ok(C(-0.2, 0.4))},
            {"(1+2j) / 0j", C(1.0, 2.0), C(0.0, 0.0), err(EK::ZeroDivision)},
            {"1j / 2", C(0.0, 1.0), I(2), ok(C(0.0, 0.5))},
            {"1 / (0+2j)", I(1), C(0.0, 2.0), ok(C(0.0, -0.5))},
            {"1j / complex(nan, 1)", C(0.0, 1.0), C(NaN, 1.0), ok(C(NaN, NaN))},
            {"Fraction 1/2 / 3", FR(1, 2), I(3), ok(FR(1, 6))},
            {"Fraction 1/2 / 0", FR(1, 2), I(0), err(EK::ZeroDivision)},
            {"Fraction 1/2 / 0.25", FR(1, 2), F(0.25), ok(F(2.0))},
            {"Fraction 1/2 / 0.0", FR(1, 2), F(0.0), err(EK::ZeroDivision)},
            {"'a' / 1", S("a"), I(1), err(EK::Type, "unsupported operand for /")},
            {"1 / None", I(1), N(), err(EK::Type, "unsupported operand for /")},
        });
}

// Quotients round toward negative infinity, where C++ integer division truncates toward zero: 7 //
// -2 is -4, not -3. I64_MIN // -1 needs 2**63, which does not fit in 64 bits, so it has to widen
// rather than reach the native division. A Fraction floored by an int or another Fraction gives an
// int; with a float it gives a float.
TEST(ValueFloorDiv, Rules) {
    // 1.0 // 0.1 is 9.0 because the double 0.1 is slightly more than a tenth, so ten of them do
    // not fit into 1.0; flooring the rounded quotient 10.0 would give the wrong answer. -1.0 //
    // inf is -1.0, the floor of a vanishingly small negative quotient. Zero results keep the sign
    // of the true quotient, as in 0.0 // -5.0.
    check_rows(
        value_floordiv,
        {
            {"7 // 2", I(7), I(2), ok(I(3))},
            {"7 // -2", I(7), I(-2), ok(I(-4))},
            {"-7 // 2", I(-7), I(2), ok(I(-4))},
            {"-8 // 2", I(-8), I(2), ok(I(-4))},
            {"int min // -1", I(I64_MIN), I(-1), ok(BIG("9223372036854775808"))},
            {"1 // 0", I(1), I(0), err(EK::ZeroDivision)},
            {"True // True", B(true), B(true), ok(I(1))},
            {"-2**64 // 3", int_value_from_big(-pow2(64)), I(3), ok(BIG("-6148914691236517206"))},
            {"2**64 // 0", POW2(64), I(0), err(EK::ZeroDivision)},
            {"2**64 // 2**64", POW2(64), POW2(64), ok(I(1))},
            {"Fraction 7/2 // 1 is an int", FR(7, 2), I(1), ok(I(3))},
            {"Fraction -7/2 // 1", FR(-7, 2), I(1), ok(I(-4))},
            {"1 // Fraction -2/3", I(1), FR(-2, 3), ok(I(-2))},
            {"Fraction 1/2 // 0", FR(1, 2), I(0), err(EK::ZeroDivision)},
            {"Fraction 7/2 // 2.0", FR(7, 2), F(2.0), ok(F(1.0))},
            {"-7.0 // 2", F(-7.0), I(2), ok(F(-4.0))},
            {"7.0 // -2.0", F(7.0), F(-2.0), ok(F(-4.0))},
            {"5.0 // 0.0", F(5.0), F(0.0), err(EK::ZeroDivision)},
            {"0.0 // 5.0", F(0.0), F(5.0), ok(F(0.0))},
            {"-0.0 // 5.0", F(-0.0), F(5.0), ok(F(-0.0))},
            {"0.0 // -5.0", F(0.0), F(-5.0), ok(F(-0.0))},
            {"1.0 // 0.1", F(1.0), F(0.1), ok(F(9.0))},
            {"-1.0 // inf", F(-1.0), F(INF), ok(F(-1.0))},
            {"1.0 // inf", F(1.0), F(INF), ok(F(0.0))},
            {"inf // 1.0", F(INF), F(1.0), ok(F(NaN))},
            {"nan // 1.0", F(NaN), F(1.0), ok(F(NaN))},
            {"huge big // 2.0 overflows", POW2(1100), F(2.0), err(EK::Overflow)},
            {"1j // 1", C(0.0, 1.0), I(1), err(EK::Type, "unsupported operand for //")},
            {"expression // 1", sym(), I(1), err(EK::Type, "unsupported operand for //")},
            {"Poly // 1", poly(), I(1), err(EK::Type, "unsupported operand for //")},
            {"'a' // 1", S("a"), I(1), err(EK::Type, "unsupported operand for //")},
        });
}

// Negation crosses the 64-bit boundary in both directions: -(I64_MIN) is 2**63 and widens, while
// -(2**63) is I64_MIN and narrows. For floats the sign itself must flip, since computing 0 - x
// would turn 0.0 into 0.0 instead of -0.0. A bool gives an int.
TEST(ValueNeg, Table) {
    struct Row {
        const char* name;
        RuntimeValue a;
        Expect outcome;
    };
    const Row rows[] = {
        {"-True", B(true), ok(I(-1))},
        {"-False", B(false), ok(I(0))},
        {"-5", I(5), ok(I(-5))},
        {"-(int min) widens", I(I64_MIN), ok(BIG("9223372036854775808"))},
        {"-(2**63) narrows", POW2(63), ok(I(I64_MIN))},
        {"-(2**64)", POW2(64), ok(int_value_from_big(-pow2(64)))},
        {"-0.0", F(0.0), ok(F(-0.0))},
        {"-(-0.0)", F(-0.0), ok(F(0.0))},
        {"-(1-0j)", C(1.0, -0.0), ok(C(-1.0, 0.0))},
        {"-Fraction 1/2", FR(1, 2), ok(FR(-1, 2))},
        {"-'a'", S("a"), err(EK::Type, "unsupported operand for unary -")},
        {"-None", N(), err(EK::Type, "unsupported operand for unary -")},
        {"-[1]", L({I(1)}), err(EK::Type, "unsupported operand for unary -")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(matches(value_neg(row.a), row.outcome));
    }
    // NaN keeps its payload; only the sign bit flips.
    const double payload = std::bit_cast<double>(std::uint64_t{0x7ff8000000000123});
    const auto neg = value_neg(F(payload));
    ASSERT_TRUE(neg.has_value());
    // The bits are compared because NaN never equals anything. Going from 0x7ff8... to 0xfff8...
    // changes the top bit alone, and the low digits 123 must survive.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(neg->as_float()), 0xfff8000000000123u);
}

// The absolute value of a complex number is a float. An infinite part gives infinity even when the
// other part is NaN, and a NaN with a finite part gives NaN. Ints, bools and Fractions stay exact,
// and I64_MIN has to widen because its magnitude is 2**63.
TEST(ValueAbs, Table) {
    struct Row {
        const char* name;
        RuntimeValue a;
        Expect outcome;
    };
    // The complex rows probe both ends of the double range. For 1e308 and 1.5e308 the length is
    // about 1.803e308, above the largest double (about 1.798e308), hence Overflow, while two parts
    // of 1e308 give about 1.414e308 and fit. At the small end, squaring 5e-324 directly would
    // underflow to zero; the true length, about 1.41 times the smallest subnormal, rounds back to
    // 5e-324.
    const Row rows[] = {
        {"abs(True)", B(true), ok(I(1))},
        {"abs(-3)", I(-3), ok(I(3))},
        {"abs(int min) widens", I(I64_MIN), ok(BIG("9223372036854775808"))},
        {"abs(-2**64)", int_value_from_big(-pow2(64)), ok(POW2(64))},
        {"abs(-0.0)", F(-0.0), ok(F(0.0))},
        {"abs(-inf)", F(-INF), ok(F(INF))},
        {"abs(3+4j)", C(3.0, 4.0), ok(F(5.0))},
        {"abs(complex(inf, nan))", C(INF, NaN), ok(F(INF))},
        {"abs(complex(nan, -inf))", C(NaN, -INF), ok(F(INF))},
        {"abs(complex(nan, 1))", C(NaN, 1.0), ok(F(NaN))},
        {"abs(1e308+1.5e308j) overflows", C(1e308, 1.5e308), err(EK::Overflow)},
        {"abs(1e308+1e308j) does not", C(1e308, 1e308), ok(F(1.4142135623730951e308))},
        {"abs(1e-320+1e-320j)", C(1e-320, 1e-320), ok(F(1.414e-320))},
        {"abs(5e-324+5e-324j) is rescaled first", C(5e-324, 5e-324), ok(F(5e-324))},
        {"abs(3e-310+4e-310j)", C(3e-310, 4e-310), ok(F(5e-310))},
        {"abs(-0j)", C(-0.0, -0.0), ok(F(0.0))},
        {"abs(Fraction -1/2)", FR(-1, 2), ok(FR(1, 2))},
        {"abs of an expression", sym(), err(EK::Type, "unsupported operand for abs")},
        {"abs of a Poly", poly(), err(EK::Type, "unsupported operand for abs")},
        {"abs('a')", S("a"), err(EK::Type, "unsupported operand for abs")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(matches(value_abs(row.a), row.outcome));
    }
}

// In-place addition changes the shared box, so every handle to the list sees the new items. Adding
// a list to itself is the delicate case: source and target are the same storage, and the append
// must take just the two items present at the start, giving four and not an endless or invalidated
// walk.
TEST(ValueIadd, ListsGrowInPlace) {
    const RuntimeValue list = L({I(1), I(2)});
    const RuntimeValue alias = list;
    const auto doubled = value_iadd(list, list);
    ASSERT_TRUE(doubled.has_value());
    // Comparing box pointers shows that the same object came back, which equal contents alone
    // would not prove.
    EXPECT_EQ(doubled->box(), list.box());
    EXPECT_TRUE(matches(alias, ok(L({I(1), I(2), I(1), I(2)}))));
    // A list accepts a tuple here, although [1] + (2,) is a Type error under plain addition. This
    // adds the fifth item counted below.
    ASSERT_TRUE(value_iadd(list, T({S("t")})).has_value());
    EXPECT_EQ(list_box(alias).items.size(), 5u);
}

// For a left operand that is not a list, the result matches plain addition, down to the "+" in the
// error message. A tuple's other handles therefore keep the old value. A string is not taken apart
// into characters when added to a list, which differs from standard Python.
TEST(ValueIadd, OtherKindsMakeANewValue) {
    const RuntimeValue tuple = T({I(1)});
    const RuntimeValue alias = tuple;
    EXPECT_TRUE(matches(value_iadd(tuple, T({I(2)})), ok(T({I(1), I(2)}))));
    EXPECT_TRUE(matches(alias, ok(T({I(1)}))));
    EXPECT_TRUE(matches(value_iadd(tuple, L({I(2)})), err(EK::Type, "unsupported operand for +")));
    EXPECT_TRUE(matches(value_iadd(I(1), F(0.5)), ok(F(1.5))));
    EXPECT_TRUE(matches(value_iadd(L({}), S("ab")), err(EK::Type, "unsupported operand for +")));
}

TEST(StepBudget, TwoAdditionsSucceedTheThirdFails) {
    BudgetScope scope(2);
    EXPECT_TRUE(matches(value_add(I(1), I(1)), ok(I(2))));
    EXPECT_TRUE(matches(value_add(I(1), I(1)), ok(I(2))));
    // Spending the budget to its last step does not count as exhaustion; the flag is set by the
    // first step that is refused.
    EXPECT_FALSE(step_exhausted());
    EXPECT_TRUE(matches(value_add(I(1), I(1)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(step_exhausted());
    // The flag stays set; refused operations keep being refused.
    EXPECT_TRUE(matches(value_sub(I(1), I(1)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(step_exhausted());
}

// With a budget of zero, each call must report the work limit even where its operands would fail
// on their own: 'a' * None would be a Type error and 1 / 0 a ZeroDivision. Charging after the
// operand checks would let those errors through.
TEST(StepBudget, TheStepComesBeforeTheOperands) {
    BudgetScope scope(0);
    EXPECT_TRUE(matches(value_mul(S("a"), N()), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(matches(value_div(I(1), I(0)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(fails_with(value_lt(I(1), I(2)), EK::Unsupported, "work limit"));
    EXPECT_TRUE(fails_with(value_le(I(1), I(2)), EK::Unsupported, "work limit"));
    // Two floats take a shorter road, behind the same step.
    EXPECT_TRUE(matches(value_add(F(1.0), F(2.0)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(matches(value_sub(F(1.0), F(2.0)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(matches(value_mul(F(1.0), F(2.0)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(matches(value_div(F(1.0), F(0.0)), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(fails_with(value_lt(F(1.0), F(2.0)), EK::Unsupported, "work limit"));
    EXPECT_TRUE(fails_with(value_le(F(1.0), F(2.0)), EK::Unsupported, "work limit"));
}

TEST(StepBudget, TwoFloatsChargeOneStepAndDivideByZeroAsAnyPair) {
    // No BudgetScope is active here and the counter is not reset, so only the difference from this
    // reading is meaningful.
    const std::uint64_t before = step_counter();
    EXPECT_TRUE(matches(value_add(F(0.5), F(0.25)), ok(F(0.75))));
    EXPECT_TRUE(matches(value_sub(F(0.5), F(0.25)), ok(F(0.25))));
    EXPECT_TRUE(matches(value_mul(F(0.5), F(0.25)), ok(F(0.125))));
    EXPECT_TRUE(matches(value_div(F(0.5), F(0.25)), ok(F(2.0))));
    EXPECT_TRUE(matches(value_div(F(0.5), F(-0.0)), err(EK::ZeroDivision)));
    EXPECT_EQ(value_lt(F(0.5), F(0.25)), false);
    EXPECT_EQ(value_le(F(0.25), F(0.25)), true);
    // One step for each of the seven calls above, including the division by -0.0 that ends in an
    // error.
    EXPECT_EQ(step_counter() - before, 7u);
}

TEST(StepBudget, ManyStepsAtOnce) {
    {
        // The inner block ends this scope before the thread part starts. The charges 4 + 6 reach
        // the limit of 10 exactly and are accepted, a charge of 0 is still accepted there, and one
        // more step would make 11 and is refused.
        BudgetScope scope(10);
        EXPECT_TRUE(charge_steps(4));
        EXPECT_TRUE(charge_steps(6));  // up to the limit itself
        EXPECT_TRUE(charge_steps(0));
        EXPECT_FALSE(step_exhausted());
        EXPECT_FALSE(charge_steps(1));
        EXPECT_TRUE(step_exhausted());
        EXPECT_TRUE(matches(value_add(I(1), I(1)), err(EK::Unsupported, "work limit")));
    }
    // A fresh thread, so no other test's counter is touched: a charge past the
    // counter's range leaves it at its largest value, never wrapped round.
    std::thread([] {
        EXPECT_TRUE(charge_steps(5));
        // Unsigned addition would wrap 5 + (2**64 - 1) round to 4, making a huge amount of work
        // look tiny. The charge itself succeeds, since this thread has set no limit.
        EXPECT_TRUE(charge_steps(std::numeric_limits<std::uint64_t>::max()));
        EXPECT_EQ(step_counter(), std::numeric_limits<std::uint64_t>::max());
        EXPECT_FALSE(step_exhausted());
    }).join();
}

// Floor division, negation, absolute value and list += list take no step, so they work even with a
// limit of zero and leave the exhausted flag clear.
TEST(StepBudget, UnchargedOperatorsNeverFailForTheBudget) {
    BudgetScope scope(0);
    EXPECT_TRUE(matches(value_floordiv(I(7), I(2)), ok(I(3))));
    EXPECT_TRUE(matches(value_neg(I(7)), ok(I(-7))));
    EXPECT_TRUE(matches(value_abs(I(-7)), ok(I(7))));
    EXPECT_TRUE(matches(value_iadd(L({}), L({I(1)})), ok(L({I(1)}))));
    EXPECT_FALSE(step_exhausted());
}

// Pins the price of each operation. A Fraction combined with a float costs two steps in addition,
// multiplication and division, but nothing in floor division. An int += int costs one, like the
// plain addition, while extending a list costs none.
TEST(StepBudget, StepsCharged) {
    struct Row {
        const char* name;
        // A callable and not a ready result, so that the operation runs between the two counter
        // readings and not while the table is being built.
        std::function<RuntimeResult()> op;
        std::uint64_t steps;
    };
    const Row rows[] = {
        {"int + int", [] { return value_add(I(1), I(2)); }, 1},
        {"Fraction + float charges two", [] { return value_add(FR(1, 2), F(0.5)); }, 2},
        {"float * Fraction charges two", [] { return value_mul(F(0.5), FR(1, 2)); }, 2},
        {"Fraction / float charges two", [] { return value_div(FR(1, 2), F(0.5)); }, 2},
        {"Fraction - Fraction", [] { return value_sub(FR(1, 2), FR(1, 3)); }, 1},
        {"a failing operation", [] { return value_add(S("a"), I(1)); }, 1},
        {"Fraction // float", [] { return value_floordiv(FR(1, 2), F(0.5)); }, 0},
        {"list += list", [] { return value_iadd(L({}), L({})); }, 0},
        {"int += int", [] { return value_iadd(I(1), I(1)); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::uint64_t before = step_counter();
        (void)row.op();
        EXPECT_EQ(step_counter() - before, row.steps);
    }
}

// The zero budget set on this thread must not bind the worker, whose addition succeeds.
TEST(StepBudget, IsPerThread) {
    BudgetScope scope(0);
    // Starts as an error, so the final check cannot pass unless the worker has really stored its
    // sum.
    RuntimeResult other = unsupported_operand("none");
    std::thread worker([&] { other = value_add(I(1), I(1)); });
    // The worker writes through a reference to a local variable, so the join must come before that
    // variable is read or goes out of scope.
    worker.join();
    EXPECT_TRUE(matches(other, ok(I(2))));
}

}  // namespace
}  // namespace ko::py
