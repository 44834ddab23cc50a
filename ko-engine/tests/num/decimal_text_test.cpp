/*
 * Tests both directions between a double and its decimal text: the shortest digits that read back
 * as the same value, and the reading of a decimal text into the nearest double. Accepted texts go
 * through expect_reads_as, which compares bits, and a randomised test uses std::from_chars as the
 * reference. A text that is out of range still reads, as infinity or zero; an empty optional is
 * kept for texts that are not numbers.
 */
#include "num/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace ko::num {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ShortestText, RoundTripTexts) {
    struct Row {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits to be told apart from
    // it.
    const Row rows[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "1e+16"},
        {5e-324, "5e-324"},
        {-0.0, "-0"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {1.5, "1.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shortest_text(row.value), row.text);
    }
    EXPECT_EQ(shortest_text(std::nan("")), "nan");
}

// The exponent belongs to the first digit, as if the point stood right after it: -123.25 has the
// digits 12325 and exponent 2, meaning 1.2325 times 10^2. Zero is the single digit 0 with exponent
// 0, and its sign is found only in the negative flag.
TEST(ShortestDigits, DigitsAndExponent) {
    struct Row {
        double value;
        bool negative;
        const char* digits;
        int exponent;
    };
    const Row rows[] = {
        {1e16, false, "1", 16},
        {0.1 + 0.2, false, "30000000000000004", -1},
        {5e-324, false, "5", -324},
        {-123.25, true, "12325", 2},
        {0.0, false, "0", 0},
        {-0.0, true, "0", 0},
        {1.7976931348623157e308, false, "17976931348623157", 308},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.digits);
        ShortestDigits d = shortest_digits(row.value);
        EXPECT_EQ(d.negative, row.negative);
        EXPECT_EQ(d.digits(), row.digits);
        EXPECT_EQ(d.exponent, row.exponent);
    }
}

// Compares bit patterns so -0.0 never passes for 0.0.
void expect_reads_as(const char* text, double expected) {
    SCOPED_TRACE(text);
    std::optional<double> got = read_decimal(text);
    // A fatal check leaves only this helper, so the caller goes on with its remaining texts.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected));
}

TEST(ReadDecimal, AcceptsDecimalTexts) {
    expect_reads_as("1.5", 1.5);
    expect_reads_as("+1.5", 1.5);
    expect_reads_as("-2", -2.0);
    expect_reads_as(".5", 0.5);
    expect_reads_as("5.", 5.0);
    expect_reads_as("1e3", 1000.0);
    expect_reads_as("1E+3", 1000.0);
    expect_reads_as("2.5e-3", 0.0025);
    expect_reads_as("0.30000000000000004", 0.1 + 0.2);
    expect_reads_as("-0", -0.0);
    // This is 2^53 + 1, halfway between the doubles 2^53 and 2^53 + 2. The tie goes to the one
    // with the even significand, 2^53.
    expect_reads_as("9007199254740993", 9007199254740992.0);  // ties to even
}

TEST(ReadDecimal, RandomDecimalTextsReadAsFromChars) {
    // Texts on both sides of the short plain road: 1 to 18 digits, a point
    // anywhere or none, an exponent or none, either sign.
    std::mt19937_64 rng(0x4B4F5256454C0106);
    for (int i = 0; i < 200000; ++i) {
        std::string digits;
        const int n = 1 + static_cast<int>(rng() % 18);
        for (int k = 0; k < n; ++k)
            digits += static_cast<char>('0' + rng() % 10);
        // Gives 0 to n + 1. With n = 3, 0 puts the point in front, 3 puts it at the end, and 4
        // means no point.
        const auto point = rng() % static_cast<std::uint64_t>(n + 2);
        if (point <= static_cast<std::uint64_t>(n)) digits.insert(point, ".");
        // A quarter of the texts get an exponent from -20 to 20. With at most 18 digits, nonzero
        // values stay between 1e-38 and 1e38, so the reference never goes out of range.
        if (rng() % 4 == 0) digits += "e" + std::to_string(static_cast<int>(rng() % 41) - 20);
        const std::string text = (rng() % 2 == 0 ? "-" : "") + digits;
        double want = 0.0;
        const char* body = digits.c_str();
        std::from_chars(body, body + digits.size(), want);
        // The reference reads the digits without the sign and is negated here, which also turns a
        // zero into -0.0 as the bit comparison needs.
        if (text[0] == '-') want = -want;
        SCOPED_TRACE(text);
        const std::optional<double> got = read_decimal(text);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(want));
    }
}

TEST(ReadDecimal, OutOfRangeGivesInfinityOrZero) {
    expect_reads_as("1e400", kInf);
    expect_reads_as("-1e400", -kInf);
    expect_reads_as("1e-400", 0.0);
    expect_reads_as("-1e-400", -0.0);
    expect_reads_as("0.0000001e-330", 0.0);
    expect_reads_as("123456789e-400", 0.0);
    expect_reads_as("0.001e312", kInf);
    expect_reads_as("0.001e311", 1e308);
    expect_reads_as("1e99999999999999999999", kInf);
    expect_reads_as("0e99999", 0.0);
    expect_reads_as("4.9e-324", 5e-324);  // subnormal, still in range
}

TEST(ReadDecimal, InfinityAndNanInAnyCase) {
    expect_reads_as("inf", kInf);
    expect_reads_as("-Infinity", -kInf);
    expect_reads_as("+INF", kInf);
    // NaN has many bit patterns, so it is checked with isnan and not with expect_reads_as.
    std::optional<double> nan = read_decimal("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// The whole text has to be a number: a valid start as in 1.5abc, or a blank on either side, is
// refused. Hex notation, digit separators and digits outside ASCII are refused as well.
TEST(ReadDecimal, RejectsEverythingElse) {
    const char* rows[] = {"",       "+",     "-",  ".",       "e5",    "1e",       "1e+", "0x10",
                          "1.5abc", " 1",    "1 ", "1,5",     "1..2",  "--1",      "+-1", "infinit",
                          "nan1",   "1_000", "١",  "1.5e3.0", "0x1p3", "inf inity"};
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_decimal(text).has_value());
    }
}

}  // namespace
}  // namespace ko::num
