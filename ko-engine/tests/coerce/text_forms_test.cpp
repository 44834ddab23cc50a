/*
 * Pins down how given values become text and how text becomes numbers, lists and matrix rows. Most
 * tests run a table of inputs against exact expected results, with a trace naming the row that
 * failed. The writing side turns values into the notation the runtime shows, such as None, True
 * and single-quoted strings, and the refusal messages of read_number use that same notation. The
 * reading side goes from the strict float parser, through the laxer number and integer readers, to
 * the splitters for lists and matrices and the functions that take items out of a given value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/list_text.h"
#include "coerce/number_text.h"
#include "coerce/value_text.h"
#include "json/reader.h"
#include "num/float_text.h"

namespace ko::coerce {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Unreadable text records a test failure and then goes on with a JSON null, so a caller gets a
// value it can use instead of an empty optional.
GivenValue from_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return GivenValue::json(value.value_or(json::Value()));
}

// Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal. NaN needs a separate
// check, since its bits are not fixed.
std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

TEST(JsonValueText, WritesValuesAsTheRuntimeShowsThem) {
    struct Row {
        const char* json;
        const char* text;
    };
    // "-0" is written as an integer and loses its sign, while "3.0" stays a float.
    // 9223372036854775808 is one more than INT64_MAX, so it comes out as a float, and 1e400 is too
    // large for a double and shows as nan. Members keep the order in which they were written: "b"
    // stays before "a".
    const Row rows[] = {
        {"null", "None"},
        {"true", "True"},
        {"false", "False"},
        {"3", "3"},
        {"-0", "0"},
        {"3.0", "3.0"},
        {"1e16", "1e+16"},
        {"1e400", "nan"},
        {"2.50", "2.5"},
        {"9223372036854775808", "9.223372036854776e+18"},
        {R"("x")", "'x'"},
        {R"("it's")", R"("it's")"},
        {"[]", "[]"},
        {R"({"a": [1, "x"]})", "{'a': [1, 'x']}"},
        {R"({"b": null, "a": {}})", "{'b': None, 'a': {}}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(json_value_text(*from_json(row.json).as_json()), row.text);
    }
}

TEST(GivenValueRepr, QuotesTextsAndWritesNumbersAsTheRuntime) {
    EXPECT_EQ(given_value_repr(GivenValue::text("abc")), "'abc'");
    EXPECT_EQ(given_value_repr(GivenValue::text("")), "''");
    EXPECT_EQ(given_value_repr(GivenValue::integer(-5)), "-5");
    EXPECT_EQ(given_value_repr(GivenValue::real(2.0)), "2.0");
    EXPECT_EQ(given_value_repr(GivenValue::real(std::nan(""))), "nan");
    EXPECT_EQ(given_value_repr(from_json("[1, 2]")), "[1, 2]");
}

// Only the text case is returned as it stands, blanks included. A JSON string goes the way of the
// other JSON values and gains quotes, so the same word looks different depending on how it was
// given.
TEST(GivenText, KeepsATextUnquotedButAJsonStringQuoted) {
    EXPECT_EQ(given_text(GivenValue::text("  Yes ")), "  Yes ");
    EXPECT_EQ(given_text(from_json(R"("yes")")), "'yes'");
    EXPECT_EQ(given_text(GivenValue::integer(1)), "1");
    EXPECT_EQ(given_text(GivenValue::real(1.0)), "1.0");
    EXPECT_EQ(given_text(from_json("true")), "True");
}

TEST(GivenListRepr, JoinsTheItemReprs) {
    std::vector<GivenValue> items = {GivenValue::text("A"), GivenValue::integer(4),
                                     from_json("null")};
    EXPECT_EQ(given_list_repr(items), "['A', 4, None]");
    EXPECT_EQ(given_list_repr({}), "[]");
}

TEST(ParseFloatText, ReadsTheAcceptedForms) {
    struct Row {
        const char* text;
        double value;
    };
    // An underscore may stand between two digits, in the exponent too: "1_2.3_4e0_1" is 12.34
    // times 10 to the 1, so 123.4. Too large a number becomes an infinity instead of a refusal,
    // and "-1e-400" underflows to zero but keeps its minus sign. Blanks outside ASCII, here U+00A0
    // and U+3000, are trimmed at the ends.
    const Row rows[] = {
        {" 2.5 ", 2.5},      {"-1e3", -1000.0},      {"+.5", 0.5},       {"5.", 5.0},
        {"1_000.5", 1000.5}, {"1e400", kInf},        {"-1e400", -kInf},  {"Infinity", kInf},
        {"iNF", kInf},       {"-inf", -kInf},        {"-0", -0.0},       {"0.1", 0.1},
        {"1E+2", 100.0},     {"\u00a07\u3000", 7.0}, {"1e1_0", 1e10},    {"00.5", 0.5},
        {"1E-2", 0.01},      {" -0.0 ", -0.0},       {"5e-324", 5e-324}, {"-1e-400", -0.0},
        {"1.e2", 100.0},     {"1_2.3_4e0_1", 123.4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::optional<double> value = num::parse_float_text(row.text);
        ASSERT_TRUE(value.has_value());
        // Bits are compared so that the "-0", " -0.0 " and "-1e-400" rows fail if the sign of zero
        // gets lost.
        EXPECT_EQ(bits(*value), bits(row.value));
    }
    // NaN differs from itself and its sign and payload are not part of the rule, so these texts
    // are checked with isnan outside the table.
    for (const char* text : {"nan", "-nan", "NaN"}) {
        SCOPED_TRACE(text);
        std::optional<double> value = num::parse_float_text(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(std::isnan(*value));
    }
}

TEST(ParseFloatText, RefusesEverythingElse) {
    // An underscore without a digit on both sides is refused, as are blanks inside the number and
    // digits outside ASCII such as U+0661. The comma and the minus U+2212 are refused here too.
    // They are accepted one level up, in read_number.
    for (const char* text :
         {"",           "  ",    "-",       "+",    ".",     "e5",     "--1",  "+-1",
          "1__0",       "_1",    "1_",      "1e",   "0x10",  "5%",     "1,5",  "1.5.2",
          "1e5.0",      "inf5",  "1 000",   "1_.5", "1._5",  "1e_5",   "\xff", ".e5",
          "1e+",        "1e-",   "e",       "1ee5", "1e5e5", "- 1",    "1e5_", "\u0661",
          "1\u00a0000", "+inf5", "infinit", "0b1",  "1d",    "\u22121"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(num::parse_float_text(text).has_value());
    }
}

TEST(ReadNumber, ReadsTextsWithGroupingCommasAndTheTypographicMinus) {
    struct Row {
        const char* text;
        double value;
    };
    // Commas are dropped without checking the size of the groups, so "1,5" is 15 and not one and a
    // half.
    const Row rows[] = {
        {"\u22122", -2.0},
        {"1,234.5", 1234.5},
        {"1,5", 15.0},
        {" 3 ", 3.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto value = read_number(GivenValue::text(row.text), "x");
        ASSERT_TRUE(value.has_value()) << value.error();
        EXPECT_EQ(bits(*value), bits(row.value));
    }
}

TEST(ReadNumber, ReadsNumbersOfEveryCase) {
    EXPECT_EQ(read_number(GivenValue::integer(7), "x"), 7.0);
    EXPECT_EQ(read_number(GivenValue::real(2.5), "x"), 2.5);
    EXPECT_EQ(read_number(from_json("2.50"), "x"), 2.5);
    // A JSON string is read by the same rules as a plain text, grouping commas included.
    EXPECT_EQ(read_number(from_json(R"("1,000")"), "x"), 1000.0);
}

TEST(ReadNumber, RefusesWithMessagesNamingTheInput) {
    struct Row {
        GivenValue value;
        const char* message;
    };
    // A text that parses to an infinity or NaN is "not a finite number", while one that does not
    // parse is "not a number". The JSON number 1e400 falls under the second message, although it
    // is shown as nan. Booleans have a message of their own and are not read as 1 or 0.
    const Row rows[] = {
        {GivenValue::text("inf"), "x: 'inf' is not a finite number"},
        {GivenValue::text("abc"), "x: 'abc' is not a number"},
        {GivenValue::text(""), "x: '' is not a number"},
        {from_json("true"), "x: expected a number, got True"},
        {from_json("false"), "x: expected a number, got False"},
        {from_json("null"), "x: None is not a number"},
        {from_json("[1, 2]"), "x: [1, 2] is not a number"},
        {from_json(R"({"a": 1})"), "x: {'a': 1} is not a number"},
        {from_json("1e400"), "x: nan is not a number"},
        {from_json(R"("nan")"), "x: 'nan' is not a finite number"},
        {GivenValue::real(std::nan("")), "x: nan is not a finite number"},
        {GivenValue::real(-kInf), "x: -inf is not a finite number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        auto value = read_number(row.value, "x");
        ASSERT_FALSE(value.has_value());
        EXPECT_EQ(value.error(), row.message);
    }
}

TEST(LooksLikeInteger, AcceptsSignedDigitRunsWithGroupingMarks) {
    // After the first digit, commas and underscores may stand in any mix, even doubled as in
    // "1,,_0", because group sizes are not checked.
    for (const char* text : {"1,000", "\u22125", "+7", "1_0_0", " 42 ", "-0", "1,,_0"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(looks_like_integer(text));
    }
    // The form decides, not the value: "2.0" and "1e3" are whole numbers but are refused for their
    // point and exponent. A mark before the first digit, as in ",1", is refused as well.
    for (const char* text : {"2.0", "1e3", "", "-", "\u2212", "1 000", ",1", "+-1", "x1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(looks_like_integer(text));
    }
}

TEST(IntegerTextValue, ReadsWithinSixtyFourBits) {
    EXPECT_EQ(integer_text_value("1,000"), 1000);
    EXPECT_EQ(integer_text_value("\u22125"), -5);
    EXPECT_EQ(integer_text_value("+7"), 7);
    EXPECT_EQ(integer_text_value(" 9223372036854775807 "), INT64_MAX);
    // The magnitude of INT64_MIN is one more than INT64_MAX, so a reader that parsed the digits as
    // positive and negated them afterwards would fail here.
    EXPECT_EQ(integer_text_value("-9,223,372,036,854,775,808"), INT64_MIN);
    // Numbers outside 64 bits give no value; they are neither wrapped nor clamped to the nearest
    // limit.
    EXPECT_EQ(integer_text_value("99999999999999999999"), std::nullopt);
    EXPECT_EQ(integer_text_value("9223372036854775808"), std::nullopt);
}

TEST(SplitListText, CutsAtBlanksCommasAndSemicolons) {
    using Items = std::vector<std::string>;
    struct Row {
        const char* text;
        Items items;
    };
    // One outer pair of brackets is taken off, and only when both are there: "[" stays an item,
    // and "[[1,2]]" leaves "[1" and "2]". Neighbouring separators give no empty item between them.
    const Row rows[] = {
        {"[1, 2, 3]", {"1", "2", "3"}},
        {"1 2 3", {"1", "2", "3"}},
        {"1;2;3", {"1", "2", "3"}},
        {"[]", {}},
        {"", {}},
        {"[", {"["}},
        {"[[1,2]]", {"[1", "2]"}},
        {" 4\u00a05\u20036 ", {"4", "5", "6"}},
        {"a,,b", {"a", "b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(split_list_text(row.text), row.items);
    }
}

TEST(SplitMatrixText, FindsRowsInBothForms) {
    using Rows = std::vector<std::string>;
    struct Row {
        const char* text;
        Rows rows;
    };
    // The bracketed form loses its outer "[[" and "]]" first and is then cut where "]" and "["
    // meet, and at semicolons. Thus "[[1]],[[2]]" becomes "1]],[[2", and cutting at "],[" leaves
    // "1]" and "[2". Blank pieces are dropped, but the pieces that are kept are not trimmed, hence
    // " 3 4".
    const Row rows[] = {
        {"[[1, 2], [3, 4]]", {"1, 2", "3, 4"}},
        {"[[1, 2] [3, 4]]", {"1, 2", "3, 4"}},
        {"[[1, 2]; [3, 4]]", {"1, 2", "3, 4"}},
        {"[[1 2; 3 4]]", {"1 2", " 3 4"}},
        {"[[1, 2] ; [3, 4]]", {"1, 2", "3, 4"}},
        {"[[1;2],[3;4]]", {"1", "2", "3", "4"}},
        {"1 2; 3 4;", {"1 2", " 3 4"}},
        {"1 2; ;3", {"1 2", "3"}},
        {"[[]]", {}},
        {"", {}},
        {"[[1]],[[2]]", {"1]", "[2"}},  // only "]" next to "[" breaks a row
        {"[[1],,[2]]", {"1],,[2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(split_matrix_text(row.text), row.rows);
    }
}

TEST(MatrixBracketsBalance, RefusesOnlyUnpairedBracketsOfTheBracketedForm) {
    // Text that does not start with "[[" passes without a bracket check, which is why "1 2]; 3"
    // and "[1 2; 3 4" are accepted.
    for (const char* text : {"[[1, 2], [3, 4]]", "[[1 2; 3 4]]", "[[]]", "[[1]],[[2]]", "1 2]; 3",
                             "[1 2; 3 4", ""})
        EXPECT_TRUE(matrix_brackets_balance(text)) << text;
    // Equal counts are not enough. "[[1]] ][ [2]" has four brackets of each sort, but its third
    // closing one comes when none is open.
    for (const char* text : {"[[[[1 2; 3 4", "[[1, 2], [3, 4]", "[[1, 2]]]", "[[1]] ][ [2]"})
        EXPECT_FALSE(matrix_brackets_balance(text)) << text;
}

TEST(TextCharacters, GivesOneTextPerCharacter) {
    // U+2212 takes three bytes in UTF-8 and must still come out as a single item, so the text is
    // cut by code point and not by byte.
    std::vector<GivenValue> items = text_characters("a\u2212b");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(*items[0].as_text(), "a");
    EXPECT_EQ(*items[1].as_text(), "\u2212");
    EXPECT_EQ(*items[2].as_text(), "b");
}

TEST(GivenListItems, TakesArrayElementsAndObjectKeys) {
    // Strings and numbers in the array become the matching plain cases, with 1e400 turning into a
    // NaN float. Null and nested arrays have no plain case and stay JSON.
    auto items = given_list_items(from_json(R"(["5", 5, 5.5, 1e400, null, [1]])"));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 6u);
    EXPECT_EQ(*(*items)[0].as_text(), "5");
    EXPECT_EQ(*(*items)[1].as_int(), 5);
    EXPECT_EQ(*(*items)[2].as_float(), 5.5);
    EXPECT_TRUE(std::isnan(*(*items)[3].as_float()));
    EXPECT_TRUE((*items)[4].as_json()->is_null());
    EXPECT_NE((*items)[5].as_json()->as_array(), nullptr);

    // An object gives its keys as texts in written order, and the values are left out.
    auto keys = given_list_items(from_json(R"({"b": 1, "a": 2})"));
    ASSERT_TRUE(keys.has_value());
    ASSERT_EQ(keys->size(), 2u);
    EXPECT_EQ(*(*keys)[0].as_text(), "b");
    EXPECT_EQ(*(*keys)[1].as_text(), "a");

    // A text is refused even if it looks like a list, because nothing is parsed here. JSON strings
    // are refused too, unlike in given_sequence_items.
    for (const GivenValue& value :
         {GivenValue::text("[1]"), GivenValue::integer(1), GivenValue::real(1.0), from_json("null"),
          from_json("1"), from_json(R"("ab")")}) {
        SCOPED_TRACE(given_value_repr(value));
        EXPECT_FALSE(given_list_items(value).has_value());
    }
}

TEST(GivenSequenceItems, SplitsTextsIntoCharacters) {
    auto items = given_sequence_items(GivenValue::text("AB"));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(*(*items)[1].as_text(), "B");
    auto json_items = given_sequence_items(from_json(R"("xy")"));
    ASSERT_TRUE(json_items.has_value());
    EXPECT_EQ(json_items->size(), 2u);
    // Only texts fall apart into characters; an integer is not split into its digits.
    EXPECT_FALSE(given_sequence_items(GivenValue::integer(12)).has_value());
    EXPECT_EQ(given_sequence_items(from_json("[1, 2, 3]"))->size(), 3u);
}

}  // namespace
}  // namespace ko::coerce
