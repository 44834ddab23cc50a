// The maths module on runtime values: the big-int and Fraction rules, the
// order of conversion and name lookup, the kinds of results, the exceptions,
// and comb and hypot.
#include "pymath/math_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/value_builders.h"

namespace ko::pymath {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;
using EK = py::ExceptionKind;

constexpr double INF = std::numeric_limits<double>::infinity();
// Plain const, because std::nan is not a constant expression in the standard library as infinity()
// is.
const double NaN = std::nan("");
// The trailing underscore keeps the name apart from the INT64_MAX macro of <cstdint>, which the
// preprocessor would otherwise substitute here.
constexpr std::int64_t INT64_MAX_ = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT64_MIN_ = std::numeric_limits<std::int64_t>::min();

const char* const DOMAIN = "math domain error";
const char* const NAN_TO_INT = "cannot convert float NaN to integer";

RuntimeValue big(const mpz_class& n) {
    return py::int_value_from_big(n);
}

// Powers of ten past 10^308 exceed the double range, so ten_to(400) serves as an integer with no
// finite double.
RuntimeValue ten_to(unsigned e) {
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 10, e);
    return big(n);
}

// Canonicalizing matters here as well, because mpq_class keeps the pair as given and GMP
// arithmetic and comparison assume lowest terms. The denominator must not be zero.
RuntimeValue fraction(const mpz_class& num, const mpz_class& den) {
    mpq_class q(num, den);
    q.canonicalize();
    return py::new_fraction_value(q);
}

// One call by name with a single argument; want holds either a value or an exception kind, some
// with a message.
struct MathRow {
    const char* what;
    const char* name;
    RuntimeValue arg;
    Expect want;
};

void check_rows(const std::initializer_list<MathRow>& rows) {
    for (const MathRow& row : rows) {
        // The label is needed because many rows repeat the same function name and all of them fail
        // at one shared line.
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(invoke_math(row.name, row.arg), row.want));
    }
}

// Rounding an integer has nothing to do, so the argument itself must come back. Going through a
// double would lose low digits of most big integers and fail outright for 10^400.
TEST(InvokeMath, RoundingABigIntGivesTheSameInteger) {
    for (const char* name : {"floor", "ceil", "trunc"}) {
        SCOPED_TRACE(name);
        const RuntimeValue n = POW2(70);
        const RuntimeValue negative = big(-pow2(64));
        // Taken before the call, so that the later comparison counts only what the result adds.
        const std::uint64_t refs_before = n.ref_count();
        const py::RuntimeResult r = invoke_math(name, n);
        ASSERT_TRUE(matches(r, ok(POW2(70))));
        EXPECT_EQ(r->box(), n.box()) << "a shared copy, not a new box";
        // Exactly one more reference, the one held by r; a higher count would point to a leaked
        // reference, and an unchanged one to a result that does not own its share.
        EXPECT_EQ(n.ref_count(), refs_before + 1);
        EXPECT_TRUE(matches(invoke_math(name, negative), ok(big(-pow2(64)))));
        // Even a big int past the double range: no conversion is made.
        EXPECT_TRUE(matches(invoke_math(name, ten_to(400)), ok(ten_to(400))));
    }
}

// The three logarithms are the exception among the functions that return floats: they still answer
// when the integer has no finite double, since the logarithm itself is small. Negative integers
// are refused as domain errors and not as overflows.
TEST(InvokeMath, LogarithmsOfBigIntsBeyondTheDoubleRange) {
    // The largest double is 2^1024 - 2^971, so this number lies halfway between it and 2^1024. One
    // less rounds down and stays finite, which puts the two sides of the switch next to each
    // other; both sides must give the same logarithm.
    const mpz_class no_double = pow2(1024) - pow2(970);  // rounds up to 2^1024 (a tie to even)
    check_rows({
        {"log 10^400", "log", ten_to(400), ok(F(921.0340371976182))},
        {"log10 10^400", "log10", ten_to(400), ok(F(400.0))},
        {"log2 10^400", "log2", ten_to(400), ok(F(1328.771237954945))},
        {"log 2^1024", "log", POW2(1024), ok(F(709.782712893384))},
        {"log2 2^1024", "log2", POW2(1024), ok(F(1024.0))},
        {"log10 2^1024", "log10", POW2(1024), ok(F(308.25471555991675))},
        {"log 10^4000", "log", ten_to(4000), ok(F(9210.34037197618))},
        {"log2 2^5000", "log2", POW2(5000), ok(F(5000.0))},
        {"log 2^1024 - 2^970, the smallest with no double", "log", big(no_double),
         ok(F(709.782712893384))},
        {"log10 2^1024 - 2^970", "log10", big(no_double), ok(F(308.25471555991675))},
        {"log 2^1024 - 2^970 - 1, through its double", "log", big(no_double - 1),
         ok(F(709.782712893384))},
        {"log2 2^1024 - 2^970 - 1", "log2", big(no_double - 1), ok(F(1024.0))},
        {"log -10^400", "log", big(-mpz_class(py::big_int_of(ten_to(400)))),
         err(EK::Value, DOMAIN)},
        {"log2 -2^1024", "log2", big(-pow2(1024)), err(EK::Value, DOMAIN)},
        {"log10 -2^5000", "log10", big(-pow2(5000)), err(EK::Value, DOMAIN)},
    });
}

// 2^70 is past 64 bits but well inside the double range, so it behaves like a float: its square
// root is 2^35 = 34359738368.0, and exp overflows because of its result, not its argument.
TEST(InvokeMath, BigIntsWithADoubleGoThroughIt) {
    check_rows({
        {"log 2^70", "log", POW2(70), ok(F(48.520302639196174))},
        {"sqrt 2^70", "sqrt", POW2(70), ok(F(34359738368.0))},
        {"log -2^70: domain by its double", "log", big(-pow2(70)), err(EK::Value, DOMAIN)},
        {"exp 2^70: range", "exp", POW2(70), err(EK::Overflow)},
        {"isfinite 2^70", "isfinite", POW2(70), ok(B(true))},
    });
}

// log1p is included because it does not share the big-integer route of log, log2 and log10. Even
// isfinite raises, since the failure comes from the conversion before any function runs.
TEST(InvokeMath, BigIntsPastTheDoubleRangeOverflowOutsideTheLogarithms) {
    check_rows({
        {"sqrt 10^400", "sqrt", ten_to(400), err(EK::Overflow)},
        {"exp 10^400", "exp", ten_to(400), err(EK::Overflow)},
        {"isfinite 10^400", "isfinite", ten_to(400), err(EK::Overflow)},
        {"log1p 10^400", "log1p", ten_to(400), err(EK::Overflow)},
        {"unknown name: the conversion fails first", "hypot", ten_to(400), err(EK::Overflow)},
    });
}

TEST(InvokeMath, FractionsRoundExactly) {
    // 2^100 leaves remainder 1 when divided by 3, so 2^100 + 1 leaves 2 and the quotient is not
    // whole. Floor and ceiling then differ by one, far beyond the 53 bits a double could tell
    // apart.
    const mpz_class third_num = -(mpz_class(1) << 100) - 1;  // -(2^100 + 1) / 3, not integral
    mpz_class floor_q, ceil_q;
    // GMP's fdiv rounds toward minus infinity and cdiv toward plus infinity. The ratio is
    // negative, so truncation toward zero equals the ceiling, and the trunc row below reuses
    // ceil_q.
    mpz_fdiv_q_ui(floor_q.get_mpz_t(), third_num.get_mpz_t(), 3);
    mpz_cdiv_q_ui(ceil_q.get_mpz_t(), third_num.get_mpz_t(), 3);
    // For -7/2 = -3.5 the floor is -4 while ceil and trunc give -3; for 7/2 it is ceil, 4, that
    // stands apart. A Fraction too large for a double turns into infinity in log, whereas a big
    // integer of that size raises an overflow in sqrt.
    check_rows({
        {"floor -7/2", "floor", FR(-7, 2), ok(I(-4))},
        {"ceil -7/2", "ceil", FR(-7, 2), ok(I(-3))},
        {"trunc -7/2", "trunc", FR(-7, 2), ok(I(-3))},
        {"floor 7/2", "floor", FR(7, 2), ok(I(3))},
        {"ceil 7/2", "ceil", FR(7, 2), ok(I(4))},
        {"trunc 7/2", "trunc", FR(7, 2), ok(I(3))},
        {"floor 6/1 stays 6", "floor", FR(6, 1), ok(I(6))},
        {"ceil of zero", "ceil", FR(0, 1), ok(I(0))},
        {"ceil -1/3 is 0", "ceil", FR(-1, 3), ok(I(0))},
        {"floor of a big ratio", "floor", fraction(third_num, 3), ok(big(floor_q))},
        {"ceil of a big ratio", "ceil", fraction(third_num, 3), ok(big(ceil_q))},
        {"trunc of a big ratio", "trunc", fraction(third_num, 3), ok(big(ceil_q))},
        {"floor of a ratio past the double range", "floor", fraction(pow2(2000) + 1, 2),
         ok(big(pow2(1999)))},
        // Every other function goes through the nearest double.
        {"sqrt 1/4", "sqrt", FR(1, 4), ok(F(0.5))},
        {"isnan 1/3", "isnan", FR(1, 3), ok(B(false))},
        {"log -1/2", "log", FR(-1, 2), err(EK::Value, DOMAIN)},
        {"log of a ratio past the double range is log(inf)", "log", fraction(pow2(2000), 1),
         ok(F(INF))},
        {"unknown name", "round", FR(1, 2), err(EK::Unsupported, "math.round")},
    });
}

// Rounding keeps 64-bit integers exact: the largest one, 2^63 - 1, would become 2^63 if it went
// through a double. Bools count as 1 and 0 and come back as integers, not bools.
TEST(InvokeMath, IntsAndBools) {
    // The exp rows straddle the double limit, whose natural logarithm is about 709.78: 709 still
    // fits and 710 overflows. Poles such as gamma at 0 or -1 are domain errors, not infinities.
    check_rows({
        {"floor 7 is 7", "floor", I(7), ok(I(7))},
        {"ceil -7", "ceil", I(-7), ok(I(-7))},
        {"trunc of the smallest int", "trunc", I(INT64_MIN_), ok(I(INT64_MIN_))},
        {"floor of the largest int, not through a double", "floor", I(INT64_MAX_),
         ok(I(INT64_MAX_))},
        {"floor True is the int 1", "floor", B(true), ok(I(1))},
        {"ceil False is the int 0", "ceil", B(false), ok(I(0))},
        {"sqrt 4", "sqrt", I(4), ok(F(2.0))},
        {"sqrt -1", "sqrt", I(-1), err(EK::Value, DOMAIN)},
        {"log 0", "log", I(0), err(EK::Value, DOMAIN)},
        {"log -1", "log", I(-1), err(EK::Value, DOMAIN)},
        {"log True", "log", B(true), ok(F(0.0))},
        {"log2 10", "log2", I(10), ok(F(3.321928094887362))},
        {"exp 709", "exp", I(709), ok(F(8.218407461554972e+307))},
        {"exp 710", "exp", I(710), err(EK::Overflow)},
        {"cosh 700", "cosh", I(700), ok(F(5.0711602736750225e+303))},
        {"cosh 1000", "cosh", I(1000), err(EK::Overflow)},
        {"gamma 5", "gamma", I(5), ok(F(24.0))},
        {"gamma 0", "gamma", I(0), err(EK::Value, DOMAIN)},
        {"gamma -1", "gamma", I(-1), err(EK::Value, DOMAIN)},
        {"lgamma 1", "lgamma", I(1), ok(F(0.0))},
        {"lgamma 2", "lgamma", I(2), ok(F(0.0))},
        {"lgamma -3", "lgamma", I(-3), err(EK::Value, DOMAIN)},
        {"isinf 5", "isinf", I(5), ok(B(false))},
        {"fabs -3", "fabs", I(-3), ok(F(3.0))},
        {"atanh 1", "atanh", I(1), err(EK::Value, DOMAIN)},
    });
}

// NaN is treated per function: sqrt and log pass it on, asin and acos refuse it, and the rounding
// functions raise a value error because no integer can stand for it. Infinity in a rounding
// function is an overflow instead.
TEST(InvokeMath, FloatEdgeCases) {
    // The rounding rows demand the exact integer value of the double. For 1e300 that is the number
    // mpz_class reads from the double, not 10^300, and the float 2^63 must become a big integer
    // because it is one past the 64-bit maximum.
    check_rows({
        {"sqrt -0.0 is -0.0", "sqrt", F(-0.0), ok(F(-0.0))},
        {"sqrt nan", "sqrt", F(NaN), ok(F(NaN))},
        {"log nan is nan", "log", F(NaN), ok(F(NaN))},
        {"asin nan is a domain error", "asin", F(NaN), err(EK::Value, DOMAIN)},
        {"acos nan is a domain error", "acos", F(NaN), err(EK::Value, DOMAIN)},
        {"exp -inf", "exp", F(-INF), ok(F(0.0))},
        {"exp inf passes", "exp", F(INF), ok(F(INF))},
        {"floor -0.5", "floor", F(-0.5), ok(I(-1))},
        {"floor -0.0 is the int 0", "floor", F(-0.0), ok(I(0))},
        {"ceil -0.5 is the int 0", "ceil", F(-0.5), ok(I(0))},
        {"ceil 1e300 exactly", "ceil", F(1e300), ok(big(mpz_class(1e300)))},
        {"floor -1e20 exactly", "floor", F(-1e20), ok(BIG("-100000000000000000000"))},
        {"floor 2^63 as a float", "floor", F(9223372036854775808.0), ok(POW2(63))},
        {"floor nan", "floor", F(NaN), err(EK::Value, NAN_TO_INT)},
        {"ceil nan", "ceil", F(NaN), err(EK::Value, NAN_TO_INT)},
        {"trunc nan", "trunc", F(NaN), err(EK::Value, NAN_TO_INT)},
        {"ceil inf", "ceil", F(INF), err(EK::Overflow)},
        {"trunc -inf", "trunc", F(-INF), err(EK::Overflow)},
        {"gamma 171.5", "gamma", F(171.5), ok(F(9.483367566824801e+307))},
        {"gamma 172.5", "gamma", F(172.5), err(EK::Overflow)},
        {"gamma 200.5", "gamma", F(200.5), err(EK::Overflow)},
        {"gamma -200.5 is -0.0", "gamma", F(-200.5), ok(F(-0.0))},
        {"gamma -inf", "gamma", F(-INF), err(EK::Value, DOMAIN)},
        {"lgamma 0.5", "lgamma", F(0.5), ok(F(0.5723649429247004))},
        {"lgamma 0", "lgamma", F(0.0), err(EK::Value, DOMAIN)},
        {"isnan nan", "isnan", F(NaN), ok(B(true))},
        {"isfinite -inf", "isfinite", F(-INF), ok(B(false))},
    });
}

// The order shows when both steps would fail: None with an unknown name reports the type error,
// while a convertible value reaches the lookup and gets the name back after "math.". 2^70 has a
// double, so "factorial" is refused by name, unlike the earlier unknown name with 10^400.
TEST(InvokeMath, TheArgumentIsConvertedBeforeTheNameIsLookedUp) {
    check_rows({
        {"floor None", "floor", N(), err(EK::Type, "a number is required")},
        {"sqrt of a text", "sqrt", S("4"), err(EK::Type, "a number is required")},
        {"exp of a complex", "exp", C(1.0, 0.0), err(EK::Type, "a number is required")},
        {"log of a list", "log", L({I(1)}), err(EK::Type, "a number is required")},
        {"unknown name with None", "hypot", N(), err(EK::Type, "a number is required")},
        {"unknown name with a float", "hypot", F(1.0), err(EK::Unsupported, "math.hypot")},
        {"unknown name with an int", "pow", I(2), err(EK::Unsupported, "math.pow")},
        {"unknown name with a big int", "factorial", POW2(70),
         err(EK::Unsupported, "math.factorial")},
        {"names are case-sensitive", "Floor", F(1.5), err(EK::Unsupported, "math.Floor")},
        {"the empty name", "", F(1.5), err(EK::Unsupported, "math.")},
    });
}

struct CombRow {
    const char* what;
    RuntimeValue n;
    RuntimeValue k;
    Expect want;
};

// Results take whichever integer form fits. C(67, 33) = 14226520737620288370 is above 2^63 - 1 =
// 9223372036854775807 and must be big, while C(2^63 - 1, 1) must come back as a native integer.
TEST(MathComb, ExactBinomialCoefficients) {
    // The rows with k close to n rest on the symmetry C(n, k) = C(n, n - k): for k = 2^63 - 2 one
    // factor is enough, where multiplying k factors would never finish in practice.
    const CombRow rows[] = {
        {"5 2", I(5), I(2), ok(I(10))},
        {"k > n is 0", I(5), I(7), ok(I(0))},
        {"0 0", I(0), I(0), ok(I(1))},
        {"n 0", I(12), I(0), ok(I(1))},
        {"n n", I(12), I(12), ok(I(1))},
        {"True True", B(true), B(true), ok(I(1))},
        {"True False", B(true), B(false), ok(I(1))},
        {"False True", B(false), B(true), ok(I(0))},
        {"60 30 on the native path", I(60), I(30), ok(I(118264581564861424))},
        {"67 33 is beyond 64 bits", I(67), I(33), ok(BIG("14226520737620288370"))},
        {"100 50 on the exact path", I(100), I(50), ok(BIG("100891344545564193334812497256"))},
        {"1000 3", I(1000), I(3), ok(I(166167000))},
        {"(2^63-1) 2", I(INT64_MAX_), I(2), ok(BIG("42535295865117307919086767873688862721"))},
        {"(2^63-1) 1 narrows back to an int", I(INT64_MAX_), I(1), ok(I(INT64_MAX_))},
        {"(2^63-1) (2^63-2)", I(INT64_MAX_), I(INT64_MAX_ - 1), ok(I(INT64_MAX_))},
        {"(2^63-1) (2^63-1)", I(INT64_MAX_), I(INT64_MAX_), ok(I(1))},
    };
    for (const CombRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(math_comb(row.n, row.k), row.want));
    }
}

// Both kinds are judged before either sign, and n before k at each stage, so every input with two
// problems has one fixed error. A Fraction is refused even when it is whole, such as 5/1.
TEST(MathComb, RefusalsCheckTheKindsOfNThenKThenTheSigns) {
    const char* const INTEGER_REQUIRED = "an integer is required";
    const char* const BEYOND = "an integer beyond 64 bits";
    // The last two rows reach separate size limits. C(1000000, 500000) needs 500000 factors, over
    // the 200000 allowed. C(2^62, 100000) has few enough factors, but at about 62 bits each they
    // make some 6.2 million bits, over 2^22 = 4194304. Both share the message used for arguments
    // beyond 64 bits.
    const CombRow rows[] = {
        {"float n", F(5.0), I(2), err(EK::Type, INTEGER_REQUIRED)},
        {"float k", I(5), F(2.0), err(EK::Type, INTEGER_REQUIRED)},
        {"None n", N(), I(2), err(EK::Type, INTEGER_REQUIRED)},
        {"text k", I(5), S("2"), err(EK::Type, INTEGER_REQUIRED)},
        {"Fraction n", FR(5, 1), I(2), err(EK::Type, INTEGER_REQUIRED)},
        {"big int n", POW2(63), I(2), err(EK::Unsupported, BEYOND)},
        {"big int k", I(5), POW2(63), err(EK::Unsupported, BEYOND)},
        {"n is judged first: None n, big k", N(), POW2(63), err(EK::Type, INTEGER_REQUIRED)},
        {"n is judged first: big n, None k", POW2(63), N(), err(EK::Unsupported, BEYOND)},
        {"the kinds before the signs", I(-1), N(), err(EK::Type, INTEGER_REQUIRED)},
        {"negative n", I(-1), I(0), err(EK::Value, "n must be a non-negative integer")},
        {"negative n and k", I(-1), I(-1), err(EK::Value, "n must be a non-negative integer")},
        {"negative k", I(5), I(-1), err(EK::Value, "k must be a non-negative integer")},
        {"more than 200000 factors", I(1000000), I(500000), err(EK::Unsupported, BEYOND)},
        {"a numerator past 2^22 bits", I(std::int64_t{1} << 62), I(100000),
         err(EK::Unsupported, BEYOND)},
    };
    for (const CombRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(math_comb(row.n, row.k), row.want));
    }
}

struct HypotRow {
    const char* what;
    RuntimeValue a;
    RuntimeValue b;
    Expect want;
};

// Squaring directly would fail at both ends: 1e308 squared overflows to infinity and 5e-324
// squared underflows to zero, yet both lengths are representable. An infinity in either position
// gives +inf even beside a NaN.
TEST(MathHypot, EuclideanLengthWithoutOverflowOrUnderflow) {
    // For 1/3 and 0.25 the exact length is 5/12, and the wanted 0.41666666666666663 fixes the last
    // digit. For two values of 5e-324 the length is about 1.41 times the smallest double, which
    // rounds back to that same double.
    const HypotRow rows[] = {
        {"3 4", I(3), I(4), ok(F(5.0))},
        {"-3 -4", F(-3.0), F(-4.0), ok(F(5.0))},
        {"-0.0 -0.0 is +0.0", F(-0.0), F(-0.0), ok(F(0.0))},
        {"inf nan: the infinity wins", F(INF), F(NaN), ok(F(INF))},
        {"nan -inf", F(NaN), F(-INF), ok(F(INF))},
        {"nan 1", F(NaN), I(1), ok(F(NaN))},
        {"1e308 1e308", F(1e308), F(1e308), ok(F(1.4142135623730951e308))},
        {"5e-324 5e-324", F(5e-324), F(5e-324), ok(F(5e-324))},
        {"subnormals", F(1e-310), F(3e-310), ok(F(3.1622776601684e-310))},
        {"a big int and a bool", POW2(70), B(true), ok(F(1.1805916207174113e+21))},
        {"a Fraction and a float", FR(1, 3), F(0.25), ok(F(0.41666666666666663))},
    };
    for (const HypotRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(math_hypot(row.a, row.b), row.want));
    }
}

// The arguments are converted from left to right and the first failure ends the call. The last two
// rows swap the same pair, 10^400 and None, so the error changes from overflow to type with the
// order alone.
TEST(MathHypot, TheFirstFailingConversionIsReturned) {
    const HypotRow rows[] = {
        {"None first", N(), F(1.0), err(EK::Type, "a number is required")},
        {"None second", F(1.0), N(), err(EK::Type, "a number is required")},
        {"complex second", I(1), C(0.0, 1.0), err(EK::Type, "a number is required")},
        {"a big int past the range before a None", ten_to(400), N(), err(EK::Overflow)},
        {"a None before a big int past the range", N(), ten_to(400),
         err(EK::Type, "a number is required")},
    };
    for (const HypotRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(math_hypot(row.a, row.b), row.want));
    }
}

}  // namespace
}  // namespace ko::pymath
