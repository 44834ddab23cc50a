/*
 * Fixes how a given value becomes a bare number or a number with a unit, by calling
 * read_plain_number and split_number_unit directly, without a pack. Tables cover the accepted and
 * refused spellings, and seeded random texts follow.
 */
#include "engine/number_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "unicode/utf8.h"

namespace ko::engine {
namespace {

using coerce::GivenValue;

TEST(SplitNumberUnit, TakesTheLeadingNumberAndTheRestAsUnit) {
    struct Row {
        const char* text;
        double number;
        const char* unit;
    };
    // The longest valid number is taken and the trimmed rest is the unit, or the default when
    // nothing is left. An exponent needs digits, so "2e+" is 2 with the unit "e+", and "0x10" is 0
    // with "x10".
    const Row rows[] = {
        {"3.5 m/s", 3.5, "m/s"},
        {"-.5e3km", -500.0, "km"},
        {"12", 12.0, "dflt"},
        {"2e", 2.0, "e"},
        {"2e+", 2.0, "e+"},
        {"1.e2 kg", 100.0, "kg"},
        {"  +7 \u00b0C ", 7.0, "\u00b0C"},
        {"5.", 5.0, "dflt"},
        {"1e400 m", INFINITY, "m"},
        {"3 ", 3.0, "dflt"},
        {"0x10", 0.0, "x10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto split = split_number_unit(GivenValue::text(row.text), "dflt");
        ASSERT_TRUE(split.has_value());
        EXPECT_EQ(split->number, row.number);
        EXPECT_EQ(split->unit, row.unit);
    }
    // Without a digit in the number part there is nothing to split, not even 0.
    for (const char* text : {"abc", ".", "", "   ", "+", "-m", ".e5", "e5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(split_number_unit(GivenValue::text(text), "m").has_value());
    }
    EXPECT_EQ(split_number_unit(GivenValue::integer(4), "m")->unit, "m");
    EXPECT_EQ(split_number_unit(GivenValue::real(2.5), "m")->number, 2.5);
    EXPECT_FALSE(split_number_unit(GivenValue::json(json::Value::boolean(true)), "m").has_value());
}

TEST(ReadPlainNumber, KeepsSignsAndNan) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*read_plain_number(GivenValue::text("-0"))),
              std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_TRUE(std::isnan(*read_plain_number(GivenValue::real(NAN))));
    EXPECT_TRUE(std::isnan(*read_plain_number(GivenValue::text("nan/2"))));
    EXPECT_EQ(read_plain_number(GivenValue::text("inf/2")), INFINITY);
    EXPECT_EQ(read_plain_number(GivenValue::text("1e400")), INFINITY);
    EXPECT_EQ(read_plain_number(GivenValue::text("1E3")), 1000.0);
    // The escape ends after four hex digits, so this is the letter U+00E9 followed by 5.
    EXPECT_EQ(read_plain_number(GivenValue::text("\u00e95")), std::nullopt);
    EXPECT_EQ(read_plain_number(GivenValue::text("5\u00b2")), std::nullopt);  // not a decimal
    EXPECT_EQ(read_plain_number(GivenValue::text("/2")), std::nullopt);
    EXPECT_EQ(read_plain_number(GivenValue::json(json::Value::integer(5))), std::nullopt);
}

// The results are thrown away: it is enough that both calls return for odd input. The fixed seed
// makes a failing text come up again.
TEST(NumberReadingFuzz, RandomTextsAreAnswered) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 16);
    std::uniform_int_distribution<int> byte(0, 255);
    const char alphabet[] = "0123456789.eE+-/ ,m";
    // One less for the terminating zero of the array, and one less because the upper bound is
    // inclusive.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    // Even rounds use characters of numbers to get deep into the reading; odd rounds use arbitrary
    // bytes, so invalid UTF-8 occurs too.
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(rng); n > 0; --n)
            text += round % 2 ? static_cast<char>(byte(rng)) : alphabet[pick(rng)];
        SCOPED_TRACE(text);
        static_cast<void>(read_plain_number(GivenValue::text(text)));
        static_cast<void>(split_number_unit(GivenValue::text(text), "m"));
    }
}

}  // namespace
}  // namespace ko::engine
