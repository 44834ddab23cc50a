/*
 * Checks a JSON number type that holds its value as literal text and converts to an integer or a
 * double only on request. A grammar check decides which texts may become a number; the tests then
 * follow values in from text, integers and doubles, and back out again. Parsing, integer
 * conversion and double conversion run through tables of input and expected result, with a trace
 * naming the failing row. Equality comes last and rests on the text, not the numeric value.
 */
#include "json/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ko::json {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IsNumberText, FollowsTheJsonGrammar) {
    struct Row {
        const char* text;
        bool is_number;
    };
    const Row rows[] = {
        // accepted
        {"0", true},
        {"-0", true},
        {"7", true},
        {"1.50", true},
        {"0.0", true},
        {"1e400", true},
        {"1E+3", true},
        {"-1.5e-7", true},
        {"1e05", true},  // leading zeros are allowed in the exponent only
        {"9223372036854775808", true},
        // refused
        {"", false},
        {"-", false},
        {"01", false},
        {"-01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"1e", false},
        {"1e+", false},
        {"1.5.2", false},
        {"--1", false},
        {"0x10", false},
        {" 1", false},
        {"1 ", false},
        {"NaN", false},
        {"Infinity", false},
        {"-Infinity", false},
    };
    // The predicate and the factory must agree on every row, so a text the grammar refuses never
    // yields a number.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(is_number_text(row.text), row.is_number);
        EXPECT_EQ(Number::from_text(row.text).has_value(), row.is_number);
    }
}

TEST(NumberFromText, KeepsTheTextByteForByte) {
    for (const char* text : {"1.50", "-0", "1e400", "1E+3", "9223372036854775808", "0.000"}) {
        SCOPED_TRACE(text);
        std::optional<Number> number = Number::from_text(text);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->text(), text);
    }
    // Far more digits than an int64 or a double can hold, so the text survives only if no numeric
    // type stands between input and storage.
    const std::string digits_400(400, '9');
    EXPECT_EQ(Number::from_text(digits_400)->text(), digits_400);
}

TEST(NumberFromInt, DecimalDigits) {
    struct Row {
        std::int64_t value;
        const char* text;
    };
    // The minimum's magnitude is one more than the int64 maximum, so negating it before writing
    // its digits would overflow.
    const Row rows[] = {
        {0, "0"},
        {-42, "-42"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Number(row.value).text(), row.text);
    }
}

TEST(NumberFromDouble, ShortestRoundTripText) {
    struct Row {
        double value;
        const char* text;
    };
    // Each text has just enough digits to read back as the same double: 0.1 + 0.2 needs 17, while
    // 2.0 needs one and gets no decimal point.
    const Row rows[] = {
        {0.1, "0.1"},    {0.1 + 0.2, "0.30000000000000004"},
        {2.0, "2"},      {1e16, "1e+16"},
        {1e-7, "1e-07"}, {5e-324, "5e-324"},
        {-0.0, "-0"},    {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::optional<Number> number = Number::from_double(row.value);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->text(), row.text);
        EXPECT_TRUE(is_number_text(number->text()));
        // Comparing bits catches a lost sign on -0.0, which == would let through.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(number->to_double()),
                  std::bit_cast<std::uint64_t>(row.value));
    }
}

// The JSON grammar has no spelling for these values, so the factory returns an empty optional.
TEST(NumberFromDouble, NoNumberForNanOrInfinity) {
    EXPECT_FALSE(Number::from_double(std::nan("")).has_value());
    EXPECT_FALSE(Number::from_double(kInf).has_value());
    EXPECT_FALSE(Number::from_double(-kInf).has_value());
}

TEST(NumberToInt64, OnlyIntegerLiteralsInRange) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The form of the literal decides, not its value: 1.0 and 1e3 are whole yet give nothing. One
    // step past either limit also gives nothing instead of wrapping or clamping.
    const Row rows[] = {
        {"0", 0},
        {"-0", 0},
        {"1000", 1000},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"100000000000000000000000", std::nullopt},
        {"1.50", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"1E3", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The optional is dereferenced unchecked, so each text in the table must be a valid
        // number.
        EXPECT_EQ(Number::from_text(row.text)->to_int64(), row.value);
    }
}

TEST(NumberToDouble, NearestDoubleWithOverflowToInfinity) {
    struct Row {
        const char* text;
        double value;
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the one with the even
    // significand. Overflow and underflow keep the sign, giving -infinity and -0.0.
    const Row rows[] = {
        {"1.50", 1.5},
        {"0.1", 0.1},
        {"-0", -0.0},
        {"0", 0.0},
        {"9223372036854775808", 9223372036854775808.0},
        {"9007199254740993", 9007199254740992.0},  // ties to even
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Bit patterns, so -0.0 never passes for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Number::from_text(row.text)->to_double()),
                  std::bit_cast<std::uint64_t>(row.value));
    }
}

TEST(NumberEquality, ComparesText) {
    EXPECT_EQ(*Number::from_text("1.0"), *Number::from_text("1.0"));
    // Equal in value but not in text, hence unequal.
    EXPECT_NE(*Number::from_text("1.0"), *Number::from_text("1"));
    EXPECT_EQ(Number(7), *Number::from_text("7"));
}

}  // namespace
}  // namespace ko::json
