/*
 * Checks the formatting of machine integers, big integers and booleans: the texts, the error
 * messages and which error wins when several apply. Table rows run through format_i64 and then
 * through format_int in both a big and a small form, so the two representations cannot drift
 * apart. format_int answers with a variant that can hold a text, a FormatError or NotIntegerSpec;
 * for the last of these, format_i64 goes on to produce the float formatter's text.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <limits>

#include "pyfmt/int_format.h"
#include "support/value_builders.h"

namespace ko::pyfmt {
namespace {

using py::testing::power;

const char* const kLimitMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; use "
    "sys.set_int_max_str_digits() to increase the limit";

struct Row {
    std::int64_t x;
    const char* spec;
    const char* text;
};

// ASSERT returns from this helper only, so *got is not read when there is an error, and the
// calling test carries on with its next check.
void expect_text(const std::expected<std::string, FormatError>& got, const char* text) {
    ASSERT_TRUE(got.has_value()) << got.error().message;
    EXPECT_EQ(*got, text);
}

// The kind is fixed to Value here; overflow errors, which carry an empty message, are checked by
// hand in the float test at the end.
void expect_value_error(const std::expected<std::string, FormatError>& got,
                        const std::string& message) {
    ASSERT_FALSE(got.has_value()) << *got;
    EXPECT_EQ(got.error().kind, FormatErrorKind::Value);
    EXPECT_EQ(got.error().message, message);
}

// gmpxx has a constructor for long but none for long long, hence the cast. The rows with 64-bit
// extremes need a long of 64 bits to keep their value.
void expect_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << " '" << row.spec << "'");
        expect_text(format_i64(row.x, row.spec), row.text);
        // A big integer of the same value formats the same way.
        const mpz_class big(static_cast<long>(row.x));
        IntFormat as_big = format_int(big, row.spec);
        IntFormat as_small = format_int(row.x, row.spec);
        // Comparing the alternatives first catches a spec that one representation formats and the
        // other hands over to the float formatter.
        EXPECT_EQ(as_big.index(), as_small.index());
        // A spec such as ".2f" leaves NotIntegerSpec in the variant, so there is no text to
        // compare; format_i64 has already been checked against the row.
        if (auto* text = std::get_if<std::string>(&as_big)) {
            EXPECT_EQ(*text, row.text);
        }
    }
}

// Decimal digits are grouped by threes, binary and hexadecimal ones by fours: 0x1deadbeef becomes
// 1_DEAD_BEEF, and 1010 is one full group, so it gets no separator. The sign comes before the
// prefix, as in -0b101.
TEST(FormatInt, BasesPrefixesAndGrouping) {
    expect_rows({
        {42, "", "42"},
        {-42, "", "-42"},
        {255, "#x", "0xff"},
        {255, "#X", "0XFF"},
        {255, "b", "11111111"},
        {8, "#o", "0o10"},
        {-5, "#b", "-0b101"},
        {10, "_b", "1010"},
        {0xdeadbeef, "_x", "dead_beef"},
        {0x1deadbeef, "#_X", "0X1_DEAD_BEEF"},
        {1234567, "_", "1_234_567"},
        {1234567, ",", "1,234,567"},
        {-1234567, ",d", "-1,234,567"},
        {1234, ",n", "1,234"},  // "n" is plain base 10 here
        {1234, "n", "1234"},
        {0, "x", "0"},
        {5, "+d", "+5"},
        {5, " d", " 5"},
        {-5, " d", "-5"},
        {5, "-d", "5"},
    });
}

// A leading zero in the width pads between the sign or prefix and the digits. Under "010," the
// text 1,234 takes five characters and five zeros go in front. Centring 12 in nine leaves seven
// fills, three on the left and the odd one on the right. Width counts code points, so each é fills
// one place.
TEST(FormatInt, WidthFillAndZeroPadding) {
    expect_rows({
        {-5, "05", "-0005"},
        {1234, "010,", "000001,234"},  // padding zeros are never grouped
        {255, "#010x", "0x000000ff"},
        {12, "=^9", "===12===="},
        {12, "*<6", "12****"},
        {-12, ">+6", "   -12"},
        {-12, "=6", "-   12"},
        {42, ">05", "   42"},  // an explicit alignment keeps the fill
        {42, "<05", "42   "},
        {42, "é^6", "éé42éé"},
    });
}

// The value is taken as a code point and written as UTF-8. Characters default to the left, but
// "05c" still gives 0000A, because the zero flag brings its own alignment, with the fill ahead of
// the body.
TEST(FormatInt, Characters) {
    expect_rows({
        {65, "c", "A"},
        {65, ">3c", "  A"},
        {65, "3c", "A  "},  // characters default to the left
        {65, "05c", "0000A"},
        {65, "+#,.2c", "A"},  // sign, "#", grouping and precision are ignored
        {0x221E, "c", "∞"},
        {0x10FFFF, "c", "\U0010FFFF"},
    });
    // These sit just outside the accepted ranges: below zero, one past 0x10FFFF, and both ends of
    // the surrogate block. The low 32 bits of 2^40 are all zero, so a check made after narrowing
    // to 32 bits would wrongly accept it.
    for (std::int64_t x : {std::int64_t{-1}, std::int64_t{0x110000}, std::int64_t{0xD800},
                           std::int64_t{0xDFFF}, std::int64_t{1} << 40}) {
        SCOPED_TRACE(x);
        expect_value_error(format_i64(x, "c"), "%c arg not in range(0x110000)");
    }
    // This value does not fit in 64 bits, so the big integer path must judge the range before it
    // narrows anything.
    const mpz_class huge("100000000000000000000000000");
    IntFormat big = format_int(huge, "c");
    ASSERT_TRUE(std::holds_alternative<FormatError>(big));
    EXPECT_EQ(std::get<FormatError>(big).message, "%c arg not in range(0x110000)");
}

// ".2" without a type letter is judged as an integer format, just like ".2d", and does not fall
// through to the float formatter.
TEST(FormatInt, SpecErrors) {
    expect_value_error(format_i64(5, ".2d"), "Precision not allowed in integer format specifier");
    expect_value_error(format_i64(5, ".2"), "Precision not allowed in integer format specifier");
    expect_value_error(format_i64(10, ",x"), "Cannot specify ',' with 'x'.");
    expect_value_error(format_i64(10, ",b"), "Cannot specify ',' with 'b'.");
    expect_value_error(format_i64(10, ",X"), "Cannot specify ',' with 'X'.");
    expect_value_error(format_i64(10, ",o"), "Cannot specify ',' with 'o'.");
}

// The checks run in a fixed order: a character is judged before the precision
// (which it ignores), the precision before the grouping, both before the digit
// limit.
TEST(FormatInt, WhichErrorWins) {
    const char* const precision = "Precision not allowed in integer format specifier";
    const char* const character = "%c arg not in range(0x110000)";
    expect_value_error(format_i64(-1, ".2c"), character);
    expect_value_error(format_i64(10, ",.2x"), precision);
    expect_value_error(format_i64(-1, "_.2b"), precision);
    // 10^4300 has 4301 digits, one more than the limit allows, so a plain decimal format of it
    // would fail. The specs below must report their own error before that limit is looked at.
    const mpz_class refused = power(10, 4300);
    expect_value_error(format_big_int(refused, ".2"), precision);
    expect_value_error(format_big_int(refused, ".2c"), character);
    expect_value_error(format_big_int(refused, ",x"), "Cannot specify ',' with 'x'.");
}

TEST(FormatInt, OtherSpecificationsGoToTheFloatFormatter) {
    // format_int only reports that the spec is not an integer one. A width above the parser's
    // bound counts as that too, not as an error, which is why "2000000d" prints 5.0 in the rows
    // below.
    EXPECT_TRUE(std::holds_alternative<NotIntegerSpec>(format_int(std::int64_t{7}, ".2f")));
    EXPECT_TRUE(std::holds_alternative<NotIntegerSpec>(format_int(std::int64_t{7}, "2000000d")));
    expect_rows({
        {7, ".2f", "7.00"},
        {7, "g", "7"},
        {1234567, ".6g", "1.23457e+06"},
        {5, "2000000d", "5.0"},  // unusable: the float formatter's repr text
        {5, "s", "5.0"},
        {3, "%", "300.000000%"},
        {9007199254740993, ".0f", "9007199254740992"},  // the nearest double, ties to even
        {1234, ">10,.1f", "   1,234.0"},
    });
}

// The minimum has no positive counterpart in 64 bits, so its magnitude, 2^63 or hexadecimal
// 8000000000000000, cannot be had by negating in place. The maximum is 63 one bits.
TEST(FormatInt, ExtremeMachineIntegers) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    expect_rows({
        {kMin, "", "-9223372036854775808"},
        {kMin, "x", "-8000000000000000"},
        {kMin, ",", "-9,223,372,036,854,775,808"},
        {kMax, "#b", "0b111111111111111111111111111111111111111111111111111111111111111"},
    });
}

// The empty spec gives the word. An alignment and width without a type, as in ">3", already make
// the boolean a number.
TEST(FormatBool, TextOrNumber) {
    expect_text(format_bool(true, ""), "True");
    expect_text(format_bool(false, ""), "False");
    expect_text(format_bool(true, "d"), "1");
    expect_text(format_bool(true, ">3"), "  1");
    expect_text(format_bool(false, ".1f"), "0.0");
    expect_value_error(format_bool(true, ".1d"),
                       "Precision not allowed in integer format specifier");
}

// 2^64 is the first value past the unsigned 64-bit range, a 1 followed by sixteen zeros in
// hexadecimal. Its negative has 21 characters, so a width of 25 adds four spaces.
TEST(FormatBigInt, Texts) {
    const mpz_class two64 = power(2, 64);
    expect_text(format_big_int(two64, ""), "18446744073709551616");
    expect_text(format_big_int(two64, "d"), "18446744073709551616");
    expect_text(format_big_int(two64, ","), "18,446,744,073,709,551,616");
    expect_text(format_big_int(two64, ",d"), "18,446,744,073,709,551,616");
    expect_text(format_big_int(two64, "_"), "18_446_744_073_709_551_616");
    expect_text(format_big_int(two64, "#x"), "0x10000000000000000");
    expect_text(format_big_int(two64, "_x"), "1_0000_0000_0000_0000");
    const mpz_class negative = -two64;
    expect_text(format_big_int(negative, ">25"), "    -18446744073709551616");
    expect_text(format_big_int(negative, "e"), "-1.844674e+19");
    expect_text(format_big_int(negative, ".12g"), "-1.84467440737e+19");
}

// Grouping, alignment and the choice between "d", "n" and no type make no difference to the limit.
TEST(FormatBigInt, DigitLimit) {
    const mpz_class refused = power(10, 4300);
    for (const char* spec : {"", "d", ",", ",d", "_", ">5", "n"}) {
        SCOPED_TRACE(spec);
        expect_value_error(format_big_int(refused, spec), kLimitMessage);
    }
    // Other bases have no limit.
    EXPECT_TRUE(format_big_int(refused, "x").has_value());
    // 10^4300 - 1 is a run of 4300 nines, the largest integer whose decimal text is still given.
    const mpz_class largest = power(10, 4300) - 1;
    EXPECT_EQ(format_big_int(largest, "")->size(), 4300u);
}

// Integers past the double range report an error under a float type, whereas fractions of that
// size print as inf.
TEST(FormatBigInt, FloatTypesOverflowBeyondTheDoubleRange) {
    const mpz_class beyond = power(2, 1024);
    // Half-way between the largest double and 2^1024 rounds to even: 2^1024.
    const mpz_class tie = power(2, 1024) - power(2, 970);
    // One less than the midpoint rounds down to the largest double, so it formats normally.
    const mpz_class below_tie = tie - 1;
    for (const mpz_class* x : {&beyond, &tie}) {
        std::expected<std::string, FormatError> got = format_big_int(*x, "g");
        ASSERT_FALSE(got.has_value());
        EXPECT_EQ(got.error().kind, FormatErrorKind::Overflow);
        EXPECT_EQ(got.error().message, "");
    }
    expect_text(format_big_int(below_tie, "g"), "1.79769e+308");
    const mpz_class googol = power(10, 100);
    expect_text(format_big_int(googol, ".3e"), "1.000e+100");
}

}  // namespace
}  // namespace ko::pyfmt
