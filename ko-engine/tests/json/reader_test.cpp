/*
 * Pins down what parse accepts, what the resulting tree holds, and the exact error text, byte
 * offset included, for what it refuses. Most valid cases go through parsed, which records a
 * failure if the text is refused, and then walk the tree with the as_ accessors and find. The
 * malformed and nesting cases call parse directly because they need the std::expected itself.
 * Number texts, member order and repeated keys are compared exactly, so a reader that normalised
 * one of them would fail here.
 */
#include "json/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::json {
namespace {

// Parses a text that must be valid.
Value parsed(std::string_view text) {
    std::expected<Value, std::string> value = parse(text);
    // The streamed operand is evaluated only when the check fails, so error() is not called on an
    // expected that holds a value.
    EXPECT_TRUE(value.has_value()) << value.error();
    // EXPECT_TRUE records a failure without leaving the function, so a refused text still needs a
    // result. A null Value fills that place.
    return value ? std::move(*value) : Value();
}

// Lists the keys in stored order and keeps repeats, so one vector comparison checks order, count
// and duplicates together.
std::vector<std::string> keys_of(const Object& object) {
    std::vector<std::string> keys;
    for (const Member& member : object)
        keys.push_back(member.key);
    return keys;
}

// The text around false has all four JSON white space characters in front and two of them behind,
// so both the skip before a value and the skip after it are covered.
TEST(Parse, Scalars) {
    EXPECT_EQ(parsed("null"), Value());
    EXPECT_EQ(parsed("true"), Value::boolean(true));
    EXPECT_EQ(parsed(" \t\r\nfalse \n"), Value::boolean(false));
    EXPECT_EQ(parsed("\"x\""), Value::string("x"));
    EXPECT_EQ(parsed("-12"), Value::integer(-12));
    EXPECT_EQ(parsed("[]"), Value::array());
    EXPECT_EQ(parsed("{}"), Value::object());
}

TEST(Parse, NumbersKeepTheirTextByteForByte) {
    // A 1 followed by 399 zeros is 1e399, far above the largest double (about 1.8e308), so only
    // the text can carry this value.
    const std::string digits_400 = "1" + std::string(399, '0');
    // These texts would change if they passed through a native number: 1.50 would lose its zero,
    // 1e400 would become infinity, 1e-400 would become 0, and 9223372036854775808 is one more than
    // the largest 64-bit signed integer.
    const std::string texts[] = {
        "0",
        "-0",
        "1.50",
        "1e400",
        "-1E+400",
        "1e-400",
        "9223372036854775808",
        "-9223372036854775809",
        "0.30000000000000004",
        "1e05",
        "2.5E-3",
        digits_400,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Value value = parsed(text);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(value.as_number(), nullptr);
        EXPECT_EQ(value.as_number()->text(), text);
        // Here the number ends at a blank with more text after it, not at the end of the input, so
        // the stored text must stop at the right byte and take in neither the blank nor the
        // bracket.
        Value in_array = parsed("[ " + text + " ]");
        ASSERT_EQ(in_array.as_array()->size(), 1u);
        EXPECT_EQ((*in_array.as_array())[0].as_number()->text(), text);
    }
}

TEST(Parse, NumbersBeyondDoubleRangeAmongOtherValues) {
    // Strings that look like numbers, escaped quotes and keys stay as they are.
    Value value = parsed(R"({"s":"a\"1e400","1e999":[2e999, 1.5, -0, "3e999"],"n":1e400,"big":)" +
                         std::string(320, '7') + "}");
    const Object& object = *value.as_object();
    EXPECT_EQ(keys_of(object), (std::vector<std::string>{"s", "1e999", "n", "big"}));
    // The escaped quote must not end the string. If it did, the 1e400 behind it would be taken for
    // a number outside the string.
    EXPECT_EQ(*object.find("s")->as_string(), "a\"1e400");
    const Array& array = *object.find("1e999")->as_array();
    // Stops the test on a wrong size, since the lines below index up to 3.
    ASSERT_EQ(array.size(), 4u);
    EXPECT_EQ(array[0].as_number()->text(), "2e999");
    EXPECT_EQ(array[1].as_number()->text(), "1.5");
    EXPECT_EQ(array[2].as_number()->text(), "-0");
    EXPECT_EQ(*array[3].as_string(), "3e999");
    EXPECT_EQ(object.find("n")->as_number()->text(), "1e400");
    // 320 sevens are about 7.8e319, again beyond a double, but written as a plain integer with no
    // exponent to hint at the size.
    EXPECT_EQ(object.find("big")->as_number()->text(), std::string(320, '7'));
}

// The keys are chosen so that sorting would show: z, a, m would come out as a, m, z, and the
// nested y, b as b, y.
TEST(Parse, ObjectsKeepDocumentOrder) {
    Value value = parsed(R"({"z":1,"a":{"y":2,"b":3},"m":3})");
    EXPECT_EQ(keys_of(*value.as_object()), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(keys_of(*value.as_object()->find("a")->as_object()),
              (std::vector<std::string>{"y", "b"}));
}

TEST(Parse, DuplicateKeysAreKeptForAStrictReader) {
    Value value = parsed(R"({"a":1,"b":{"x":1,"x":2},"a":3})");
    const Object& outer = *value.as_object();
    EXPECT_EQ(keys_of(outer), (std::vector<std::string>{"a", "b", "a"}));
    // With two members named "a", find gives the first one, so the later value 3 is reached only
    // by walking the members.
    EXPECT_EQ(outer.find("a")->as_number()->text(), "1");
    // duplicate_key reports a key of this object only. The nested "x" is repeated too, and its
    // second use comes earlier in the text than the second "a", yet the outer object answers "a".
    EXPECT_EQ(outer.duplicate_key(), "a");
    // Each object answers for itself: a record refuses "a", a map may allow "x".
    const Object& inner = *outer.find("b")->as_object();
    EXPECT_EQ(inner.duplicate_key(), "x");
    EXPECT_EQ(parsed(R"({"a":{"x":1,"x":2}})").as_object()->duplicate_key(), std::nullopt);
}

TEST(Parse, StringEscapesGiveUtf8) {
    struct Row {
        const char* json;
        std::string text;
    };
    const Row rows[] = {
        {R"("x\u00e9")", "x\xc3\xa9"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("\u20AC")", "\xe2\x82\xac"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {"\"\xe2\x82\xac\xf0\x9f\x98\x80\"", "\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"\"\x7f\"", "\x7f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(parsed(row.json), Value::string(row.text));
    }
    // Member names are decoded like string values, so a key written with an escape is stored as
    // its UTF-8 bytes.
    EXPECT_EQ(keys_of(*parsed(R"({"\u00e9":1})").as_object()),
              (std::vector<std::string>{"\xc3\xa9"}));
}

// Offsets count bytes from 0. Many rows point at the byte that could not be used, as in [1,] where
// the bracket is at 3, or at the end of a text that stops too soon. Others point back to the start
// of the faulty piece: the bad number in [1e400e5] is reported at 1, and a cut UTF-8 sequence at
// its lead byte.
TEST(Parse, MalformedTextsGiveErrorTexts) {
    struct Row {
        // A std::string rather than a const char*, because some rows contain a zero byte that must
        // reach the parser. Those rows pass their length explicitly.
        std::string json;
        const char* error;
    };
    const Row rows[] = {
        // nothing, or too much
        {"", "no value in the text at offset 0"},
        {"   ", "no value in the text at offset 3"},
        {"[1] x", "unexpected text after the value at offset 4"},
        {"1 2", "unexpected text after the value at offset 2"},
        {std::string("[1]\0", 4), "unexpected text after the value at offset 3"},
        {std::string("[1]\0[2]", 7), "unexpected text after the value at offset 3"},
        {"\xef\xbb\xbf[1]", "invalid value at offset 0"},
        // values
        {"{\"a\":}", "invalid value at offset 5"},
        {"nul", "invalid value at offset 3"},
        {"True", "invalid value at offset 0"},
        {"'a'", "invalid value at offset 0"},
        {"NaN", "invalid value at offset 0"},
        {"Infinity", "invalid value at offset 0"},
        {"-Infinity", "invalid value at offset 1"},
        {"[1,]", "invalid value at offset 3"},
        {"// c\n1", "invalid value at offset 0"},
        // numbers
        {"-", "invalid value at offset 1"},
        {"01", "unexpected text after the value at offset 1"},
        {"1.", "expected digits after the decimal point at offset 2"},
        {"1.e5", "expected digits after the decimal point at offset 2"},
        {"1e", "expected digits in the exponent at offset 2"},
        {"+1", "invalid value at offset 0"},
        {".5", "invalid value at offset 0"},
        {"[1e400,]", "invalid value at offset 7"},
        {"[1e400x]", "expected ',' or ']' after an array element at offset 6"},
        {"[1e400e5]", "invalid number at offset 1"},
        {"{1e400:1}", "expected a member name in double quotes at offset 1"},
        // objects and arrays
        {"{a:1}", "expected a member name in double quotes at offset 1"},
        {"{\"a\":1,}", "expected a member name in double quotes at offset 7"},
        {"{\"a\" 1}", "expected ':' after a member name at offset 5"},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}' after an object member at offset 7"},
        {"[1 2]", "expected ',' or ']' after an array element at offset 3"},
        {"[1", "expected ',' or ']' after an array element at offset 2"},
        {"{\"a\":1", "expected ',' or '}' after an object member at offset 6"},
        // strings
        {"\"abc", "unterminated string at offset 4"},
        {"[\"a\x01\"]", "unescaped control character in a string at offset 3"},
        {"\"a\nb\"", "unescaped control character in a string at offset 2"},
        {std::string("\"a\0b\"", 5), "unescaped control character in a string at offset 2"},
        {R"("a\x")", "invalid escape in a string at offset 2"},
        {R"("\u12G4")", "invalid hex digits in a \\u escape at offset 1"},
        {R"("\ud800")", "unpaired surrogate in a \\u escape at offset 1"},
        {R"("\ud800\u0041")", "unpaired surrogate in a \\u escape at offset 1"},
        {R"("\ud800\ud800")", "unpaired surrogate in a \\u escape at offset 1"},
        {R"(["\udc00"])", "unpaired surrogate in a \\u escape in the string ending at offset 9"},
        {R"({"\udfff":1})", "unpaired surrogate in a \\u escape in the string ending at offset 9"},
        {"\"\xff\"", "invalid UTF-8 in a string at offset 1"},
        {"\"\xc0\x80\"", "invalid UTF-8 in a string at offset 1"},
        {"\"\xed\xa0\x80\"", "invalid UTF-8 in a string at offset 1"},
        {"\"\xf4\x90\x80\x80\"", "invalid UTF-8 in a string at offset 1"},
        {"\"\xe2\x82\"", "invalid UTF-8 in a string at offset 1"},
        {"\"ab\xe2\x82", "invalid UTF-8 in a string at offset 3"},
        {"\"\x80\"", "invalid UTF-8 in a string at offset 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        std::expected<Value, std::string> value = parse(row.json);
        // Must stop the test here, because error() may not be called on an expected that holds a
        // value.
        ASSERT_FALSE(value.has_value());
        EXPECT_EQ(value.error(), row.error);
    }
}

// The limit comes from MAX_NESTING, but the expected messages contain 1000 as plain text, so a
// change of the constant needs new texts and offsets here as well.
TEST(Parse, NestingIsBounded) {
    const std::size_t limit = MAX_NESTING;
    const std::string deepest_allowed = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_TRUE(parse(deepest_allowed).has_value());

    // Brackets 1 to 1000 fill offsets 0 to 999, so the first one too many sits at offset 1000.
    const std::string one_deeper = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    EXPECT_EQ(parse(one_deeper).error(),
              "arrays and objects nested more than 1000 deep at offset 1000");

    // None of these brackets is closed, yet the depth error wins: the limit applies when an array
    // opens, long before the end of the text is reached.
    EXPECT_EQ(parse(std::string(100000, '[')).error(),
              "arrays and objects nested more than 1000 deep at offset 1000");
    EXPECT_EQ(parse(std::string(100000, '[') + std::string(100000, ']')).error(),
              "arrays and objects nested more than 1000 deep at offset 1000");

    // Each opening piece is 5 bytes long, so 1000 of them fill offsets 0 to 4999 and the brace of
    // the 1001st stands at 5000. Objects count towards the same limit as arrays.
    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    EXPECT_EQ(parse(objects).error(),
              "arrays and objects nested more than 1000 deep at offset 5000");
}

}  // namespace
}  // namespace ko::json
