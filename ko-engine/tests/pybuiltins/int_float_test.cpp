// int() and float() of values, and the int of an integral double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "py/poly_value.h"
#include "py/sym_value.h"
#include "pybuiltins/float_builtin.h"
#include "pybuiltins/int_builtin.h"
#include "support/value_builders.h"
#include "sym/power.h"

namespace ko::pybuiltins {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;
using EK = py::ExceptionKind;

// Tables of rows check builtin_int and builtin_float: each row holds a label, an input and the
// expected result or exception. A loop runs the row through the function and compares with
// matches, under a trace that names the row; the checks are EXPECTs, so one bad row does not hide
// the rest. Texts near the digit limit are built in code instead of listed. int_from_float is
// called directly, because it reports infinities and NaN differently from builtin_int.
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// The caller passes the repr with its quotes, so each row also fixes the quote style: the text
// it's must be shown in double quotes, the others in single quotes.
std::string invalid_literal(const std::string& repr) {
    return "invalid literal for int() with base 10: " + repr;
}

// One input and its outcome; want holds either a value made by ok or an exception made by err, so
// good and failing inputs share one table.
struct IntRow {
    const char* what;
    RuntimeValue v;
    Expect want;
};

// Truncation differs from flooring only below zero: -2.7 must give -2, not -3, and Fraction -7/2,
// which is -3.5, must give -3, not -4. The other delicate point is the edge of 64 bits. 9.2e18 is
// below 2^63 and stays an int, 2^63 is one more than the int64 maximum and needs a big int, while
// -2^63 is the int64 minimum and still fits. The largest double is expected digit for digit,
// through mpz_class.
TEST(BuiltinInt, NumbersTruncateTowardZero) {
    const IntRow rows[] = {
        {"True", B(true), ok(I(1))},
        {"False", B(false), ok(I(0))},
        {"int", I(-7), ok(I(-7))},
        {"big int", POW2(70), ok(POW2(70))},
        {"-2.7", F(-2.7), ok(I(-2))},
        {"2.7", F(2.7), ok(I(2))},
        {"-0.5 gives 0", F(-0.5), ok(I(0))},
        {"-0.0 gives 0", F(-0.0), ok(I(0))},
        {"1e20 exactly", F(1e20), ok(BIG("100000000000000000000"))},
        {"-1e20 exactly", F(-1e20), ok(BIG("-100000000000000000000"))},
        {"9.2e18 stays an int", F(9.2e18), ok(I(9200000000000000000))},
        {"2^63 as a float", F(9223372036854775808.0), ok(POW2(63))},
        {"-2^63 as a float", F(-9223372036854775808.0),
         ok(I(std::numeric_limits<std::int64_t>::min()))},
        {"largest double", F(std::numeric_limits<double>::max()),
         ok(RuntimeValue(py::int_value_from_big(mpz_class(std::numeric_limits<double>::max()))))},
        {"NaN", F(NaN), err(EK::Value, "cannot convert float NaN to integer")},
        {"inf", F(INF), err(EK::Overflow)},
        {"-inf", F(-INF), err(EK::Overflow)},
        {"Fraction -7/2", FR(-7, 2), ok(I(-3))},
        {"Fraction 7/2", FR(7, 2), ok(I(3))},
        {"Fraction -1/3", FR(-1, 3), ok(I(0))},
        {"Fraction 6/1", FR(6, 1), ok(I(6))},
    };
    for (const IntRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(builtin_int(row.v), row.want));
    }
}

// The digit count alone cannot tell whether a text fits 64 bits: 9223372036854775807 and
// 9223372036854775808 both have nineteen digits, yet only the first fits. The sign matters too, as
// the second fits once it is negative. White space is dropped from the ends before reading, but an
// error quotes the text as it was given, so ' 12 x ' keeps its spaces.
TEST(BuiltinInt, TextsAreBaseTenWithUnderscoresBetweenDigits) {
    const IntRow rows[] = {
        {"spaces, sign and underscore", S(" -1_000 "), ok(I(-1000))},
        {"plus sign", S("+42"), ok(I(42))},
        {"leading zeros", S("007"), ok(I(7))},
        {"minus zero", S("-0"), ok(I(0))},
        {"Unicode white space around", S("\xE2\x80\x83\t12\n\xC2\xA0"), ok(I(12))},
        {"eighteen nines", S("999999999999999999"), ok(I(999999999999999999))},
        {"int64 max", S("9223372036854775807"), ok(I(std::numeric_limits<std::int64_t>::max()))},
        {"2^63", S("9223372036854775808"), ok(POW2(63))},
        {"-2^63 stays an int", S("-9223372036854775808"),
         ok(I(std::numeric_limits<std::int64_t>::min()))},
        {"beyond 64 bits", S("-1_180_591_620_717_411_303_424"), ok(BIG("-1180591620717411303424"))},
        {"double underscore", S("1__0"), err(EK::Value, invalid_literal("'1__0'"))},
        {"leading underscore", S("_1"), err(EK::Value, invalid_literal("'_1'"))},
        {"trailing underscore", S("1_"), err(EK::Value, invalid_literal("'1_'"))},
        {"underscore after the sign", S("-_1"), err(EK::Value, invalid_literal("'-_1'"))},
        {"two signs", S("+-1"), err(EK::Value, invalid_literal("'+-1'"))},
        {"sign alone", S("-"), err(EK::Value, invalid_literal("'-'"))},
        {"empty", S(""), err(EK::Value, invalid_literal("''"))},
        {"white space only", S("   "), err(EK::Value, invalid_literal("'   '"))},
        {"decimal point", S("1.5"), err(EK::Value, invalid_literal("'1.5'"))},
        {"the quote keeps the white space", S(" 12 x "),
         err(EK::Value, invalid_literal("' 12 x '"))},
        {"inner space", S("1 2"), err(EK::Value, invalid_literal("'1 2'"))},
        {"hex prefix", S("0x10"), err(EK::Value, invalid_literal("'0x10'"))},
        {"non-ASCII digit", S("\xD9\xA3"), err(EK::Value, invalid_literal("'\xD9\xA3'"))},
        {"quote in the text", S("it's"), err(EK::Value, invalid_literal("\"it's\""))},
    };
    for (const IntRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(builtin_int(row.v), row.want));
    }
}

// The limit is probed from both sides, on the number of digits written and not on the size of the
// value or the length of the text.
TEST(BuiltinInt, ReadsAtMost4300Digits) {
    // One digit plus 4299 zeros makes exactly 4300 digits, the longest text that is accepted.
    const std::string limit_digits = "1" + std::string(4299, '0');
    auto read = builtin_int(S(limit_digits));
    ASSERT_TRUE(read.has_value());
    // The kind is asserted before big_int_of reads the value as a big int; a failure here ends the
    // test.
    ASSERT_TRUE(read->is(py::Kind::BigInt));
    EXPECT_EQ(py::big_int_of(*read), mpz_class(limit_digits));

    const std::string negative = "-" + limit_digits;
    // With the minus sign the text has 4301 characters but still 4300 digits, so it must be read:
    // the sign is not counted.
    auto read_negative = builtin_int(S(negative));
    ASSERT_TRUE(read_negative.has_value());
    EXPECT_EQ(py::big_int_of(*read_negative), mpz_class(negative));

    const char* too_long =
        "Exceeds the limit (4300 digits) for integer string conversion: value has 4301 digits; "
        "use sys.set_int_max_str_digits() to increase the limit";
    // One digit more tips the count to 4301. The negative text on the next line has 4302
    // characters, and its message must still say 4301.
    EXPECT_TRUE(matches(builtin_int(S(limit_digits + "0")), err(EK::Value, too_long)));
    EXPECT_TRUE(matches(builtin_int(S("-" + limit_digits + "7")), err(EK::Value, too_long)));
    // Underscores do not count, leading zeros do.
    EXPECT_TRUE(builtin_int(S("1_" + std::string(4299, '0'))).has_value());
    // The value is only 0 and would fit anywhere; the text is refused because the check looks at
    // written digits.
    EXPECT_TRUE(matches(builtin_int(S(std::string(4301, '0'))), err(EK::Value, too_long)));
    EXPECT_TRUE(matches(builtin_int(S(std::string(5000, '9'))),
                        err(EK::Value,
                            "Exceeds the limit (4300 digits) for integer string conversion: value "
                            "has 5000 digits; use sys.set_int_max_str_digits() to increase the "
                            "limit")));
    // A malformed text is refused for its form before its length is counted.
    EXPECT_TRUE(matches(builtin_int(S(std::string(4400, '1') + "x")),
                        err(EK::Value, invalid_literal("'" + std::string(4400, '1') + "x'"))));
}

// Symbolic values reach int() by three routes: exact rationals are truncated as they are, an
// irrational number by its numeric value, and an expression with a free symbol has no number to
// give.
TEST(BuiltinInt, SymbolicNumbersTruncateExactly) {
    using sym::SymExpr;
    // 2**53 + 1 has no double: through a float it would lose its last unit.
    const SymExpr big = SymExpr::number(mpq_class(mpz_class("9007199254740993")));
    // The nearest doubles are 9007199254740992 and 9007199254740994, so any detour through a float
    // would show up as a wrong last digit.
    EXPECT_TRUE(matches(builtin_int(py::sym_box(big)), ok(I(9007199254740993))));
    EXPECT_TRUE(matches(builtin_int(py::sym_box(SymExpr::ratio(-7, 2))), ok(I(-3))));
    // The square root of 2 is not rational; its value 1.414... truncates to 1.
    EXPECT_TRUE(matches(builtin_int(py::sym_box(sym::sym_sqrt(SymExpr::integer(2)))), ok(I(1))));
    EXPECT_TRUE(matches(builtin_int(py::sym_box(SymExpr::symbol("x"))),
                        err(EK::Type, "Cannot convert expression to float")));
    // A polynomial gets the message of the kinds that have no integer, such as lists and None, and
    // not the message of a free symbol, even when it has no terms.
    EXPECT_TRUE(matches(builtin_int(py::poly_box(sym::make_poly("x", {}))),
                        err(EK::Type, "unsupported operand for int")));
}

// C(1, 0) is refused although its imaginary part is zero: the kind decides, not the value. The
// items have no labels, so describe supplies the trace text.
TEST(BuiltinInt, KindsWithoutAnIntegerAreRefused) {
    for (const RuntimeValue& v : {N(), C(1, 0), L({I(1)}), T({}), D({}), SET({})}) {
        SCOPED_TRACE(describe(v));
        EXPECT_TRUE(matches(builtin_int(v), err(EK::Type, "unsupported operand for int")));
    }
}

// The inputs straddle the 64-bit range, whose ends lie near 9.223e18 on either side of zero:
// 9.1e18 fits an int, while -9.3e18 and 2^100 must come back as exact big ints. Negative zero
// becomes plain 0.
TEST(IntFromFloat, IntegralDoublesBecomeExactInts) {
    EXPECT_TRUE(matches(int_from_float(-0.0), ok(I(0))));
    EXPECT_TRUE(matches(int_from_float(9.1e18), ok(I(9100000000000000000))));
    EXPECT_TRUE(matches(int_from_float(-9.3e18), ok(BIG("-9300000000000000000"))));
    EXPECT_TRUE(matches(int_from_float(std::ldexp(1.0, 100)), ok(POW2(100))));
    // Infinity and NaN share one Unsupported error here, whereas builtin_int answers Overflow for
    // infinity and Value for NaN. Code that calls this function directly has to expect the
    // different kind.
    EXPECT_TRUE(matches(int_from_float(INF), err(EK::Unsupported, "an integer beyond 64 bits")));
    EXPECT_TRUE(matches(int_from_float(NaN), err(EK::Unsupported, "an integer beyond 64 bits")));
}

// The counterpart of IntRow, shared by the two float() tests below.
struct FloatRow {
    const char* what;
    RuntimeValue v;
    Expect want;
};

// A text out of range is no error: 1e400 becomes infinity and -1e-400 becomes negative zero. That
// differs from a big int out of range, which raises Overflow in the next test. The nan rows can
// pass only if matches accepts two NaNs as the same, since == would call them different.
TEST(BuiltinFloat, TextsInPythonSyntax) {
    // The literal with Unicode white space is written in two pieces because a hex escape takes
    // every hex digit that follows; joined, the 3 would become part of the escape before it.
    const FloatRow rows[] = {
        {"inf with spaces", S(" inf "), ok(F(INF))},
        {"-Infinity", S("-Infinity"), ok(F(-INF))},
        {"nan", S("NaN"), ok(F(NaN))},
        {"-nan", S("-nan"), ok(F(NaN))},
        {"plain", S("2.5"), ok(F(2.5))},
        {"nearest double", S("0.1"), ok(F(0.1))},
        {"minus zero keeps its sign", S("-0.0"), ok(F(-0.0))},
        {"underscores between digits", S("1_000.5"), ok(F(1000.5))},
        {"exponent", S("1e-3"), ok(F(0.001))},
        {"beyond the range is inf", S("1e400"), ok(F(INF))},
        {"below the range is zero", S("-1e-400"), ok(F(-0.0))},
        {"point only after digits", S("5."), ok(F(5.0))},
        {"point before digits", S(".5"), ok(F(0.5))},
        {"Unicode white space",
         S("\xC2\xA0"
           "3\xE2\x80\x83"),
         ok(F(3.0))},
        {"trailing letter", S("1x"), err(EK::Value, "could not convert string to float: '1x'")},
        {"empty", S(""), err(EK::Value, "could not convert string to float: ''")},
        {"double underscore", S("1__0"),
         err(EK::Value, "could not convert string to float: '1__0'")},
        {"underscore by the point", S("1_.5"),
         err(EK::Value, "could not convert string to float: '1_.5'")},
        {"exponent alone", S("e5"), err(EK::Value, "could not convert string to float: 'e5'")},
        {"two signs", S("+-1"), err(EK::Value, "could not convert string to float: '+-1'")},
        {"hex", S("0x1p3"), err(EK::Value, "could not convert string to float: '0x1p3'")},
        {"the quote keeps the white space", S(" 1 2 "),
         err(EK::Value, "could not convert string to float: ' 1 2 '")},
    };
    for (const FloatRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(builtin_float(row.v), row.want));
    }
}

TEST(BuiltinFloat, OtherKindsThroughTheirFloatValue) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one,
    // 9007199254740992. 2^70 is a power of two and converts exactly, but 2^1024 is above the
    // largest double and must raise Overflow instead of giving infinity. Fraction 1/3 must give
    // the same double as the division 1.0 / 3.0. A complex number is refused even with a zero
    // imaginary part.
    const FloatRow rows[] = {
        {"True", B(true), ok(F(1.0))},
        {"int", I(-3), ok(F(-3.0))},
        {"int rounded", I(9007199254740993), ok(F(9007199254740992.0))},
        {"float", F(-0.0), ok(F(-0.0))},
        {"big int", POW2(70), ok(F(std::ldexp(1.0, 70)))},
        {"big int beyond the range", POW2(1024), err(EK::Overflow)},
        {"Fraction", FR(1, 3), ok(F(1.0 / 3.0))},
        {"None", N(), err(EK::Type, "a number is required")},
        {"complex", C(1, 0), err(EK::Type, "a number is required")},
        {"list", L({}), err(EK::Type, "a number is required")},
    };
    for (const FloatRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(builtin_float(row.v), row.want));
    }
}

}  // namespace
}  // namespace ko::pybuiltins
