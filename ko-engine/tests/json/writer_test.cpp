/*
 * Checks the exact text that write_compact and write_pretty produce, in UTF-8 and in ASCII form.
 * Strings get the most attention, since they may hold any bytes: valid text is escaped or copied,
 * and invalid UTF-8 is replaced by U+FFFD so that the output stays readable JSON. Some tests pass
 * the output to parse to confirm that, which makes them depend on the reader too.
 */
#include "json/writer.h"

#include <gtest/gtest.h>

#include <string>

#include "json/reader.h"

namespace ko::json {
namespace {

TEST(WriteCompact, Scalars) {
    EXPECT_EQ(write_compact(Value()), "null");
    EXPECT_EQ(write_compact(Value::boolean(true)), "true");
    EXPECT_EQ(write_compact(Value::boolean(false)), "false");
    // The stored text is written as it is, so the trailing zero survives.
    EXPECT_EQ(write_compact(Value::number(*Number::from_text("1.50"))), "1.50");
    EXPECT_EQ(write_compact(Value::from_double(1e16)), "1e+16");
    EXPECT_EQ(write_compact(Value::string("")), "\"\"");
}

TEST(WriteCompact, NoWhiteSpaceAndStoredOrder) {
    Object inner;
    // append keeps both members named "k". insert would have replaced the first one's value.
    inner.append("k", Value());
    inner.append("k", Value::boolean(false));  // duplicates are written as stored
    Object object;
    object.insert("z", Value::array({Value::integer(1), Value::array(), Value::object()}));
    object.insert("a", Value::object(inner));
    EXPECT_EQ(write_compact(Value::object(object)), R"({"z":[1,[],{}],"a":{"k":null,"k":false}})");
}

TEST(WriteCompact, StringEscapes) {
    struct Row {
        std::string text;
        const char* utf8;
        const char* ascii;
    };
    const Row rows[] = {
        {"plain text", R"("plain text")", R"("plain text")"},
        {"\"\\/", R"("\"\\/")", R"("\"\\/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")", R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\"", R"("\u007f")"},
        {"x\xc3\xa9", "\"x\xc3\xa9\"", R"("x\u00e9")"},
        {"\xe2\x82\xac", "\"\xe2\x82\xac\"", R"("\u20ac")"},
        {"\xe2\x80\xa8", "\"\xe2\x80\xa8\"", R"("\u2028")"},
        {"\xef\xbf\xbd", "\"\xef\xbf\xbd\"", R"("\ufffd")"},
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\"", R"("\ud83d\ude00")"},
        {"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\"", R"("\udbff\udfff")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(write_compact(Value::string(row.text)), row.utf8);
        EXPECT_EQ(write_compact(Value::string(row.text), Charset::Ascii), row.ascii);
        // Keys are written the same way.
        Object object;
        object.insert(row.text, Value());
        EXPECT_EQ(write_compact(Value::object(object), Charset::Ascii),
                  std::string("{") + row.ascii + ":null}");
    }
}

// A macro, not a constant, so that it joins the neighbouring string literals at compile time. The
// separate literals also keep the last hex escape from swallowing a following character that is a
// hex digit.
#define FFFD "\xef\xbf\xbd"

// Bytes that begin a valid sequence but break off are replaced together, and a byte that cannot
// continue one starts afresh. So e2 82 before z gives one replacement, while e0 80 80 gives three,
// because 80 may not follow e0 and each byte then stands alone. In c3 c3 a9 only the first byte is
// lost, and the other two form é.
TEST(WriteCompact, InvalidUtf8IsReplacedPerMaximalSubpart) {
    struct Row {
        std::string text;
        const char* utf8;
        const char* ascii;
    };
    const Row rows[] = {
        {"\xff", "\"" FFFD "\"", R"("\ufffd")"},
        {"a\x80z", "\"a" FFFD "z\"", R"("a\ufffdz")"},
        {"a\xc3", "\"a" FFFD "\"", R"("a\ufffd")"},      // truncated at the end
        {"\xe2\x82z", "\"" FFFD "z\"", R"("\ufffdz")"},  // truncated: one subpart
        {"\xf0\x9f\x98!", "\"" FFFD "!\"", R"("\ufffd!")"},
        {"\xc0\xaf", "\"" FFFD FFFD "\"", R"("\ufffd\ufffd")"},  // overlong
        {"\xe0\x80\x80", "\"" FFFD FFFD FFFD "\"", R"("\ufffd\ufffd\ufffd")"},
        {"\xed\xa0\x80", "\"" FFFD FFFD FFFD "\"", R"("\ufffd\ufffd\ufffd")"},  // surrogate
        {"\xf4\x90\x80\x80", "\"" FFFD FFFD FFFD FFFD "\"",
         R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
        {"\xc3\xc3\xa9", "\"" FFFD "\xc3\xa9\"", R"("\ufffd\u00e9")"},
        {"\xe2\x82\n", "\"" FFFD "\\n\"", R"("\ufffd\n")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.utf8);
        const std::string utf8 = write_compact(Value::string(row.text));
        EXPECT_EQ(utf8, row.utf8);
        EXPECT_EQ(write_compact(Value::string(row.text), Charset::Ascii), row.ascii);
        // What is written always reads back.
        EXPECT_TRUE(parse(utf8).has_value());
    }
    Object object;
    // Invalid bytes in a member name are replaced in the same way as those in a value.
    object.insert("k\xff", Value::string("v\xfe"));
    EXPECT_EQ(write_compact(Value::object(object)), "{\"k" FFFD "\":\"v" FFFD "\"}");
}

TEST(WriteCompact, EveryByteStringReadsBack) {
    // All two-byte strings, valid or not: the output is always JSON.
    for (int a = 0; a < 256; ++a) {
        // The step of 5 gives 52 second bytes, from 0 to 255, for each of the 256 first bytes:
        // 13,312 strings, each written in both charsets.
        for (int b = 0; b < 256; b += 5) {
            // The braces build a string of these two characters. With parentheses the first
            // argument would be taken as a count.
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            for (Charset charset : {Charset::Utf8, Charset::Ascii}) {
                const std::string written = write_compact(Value::string(text), charset);
                ASSERT_TRUE(parse(written).has_value()) << a << " " << b;
            }
        }
    }
}

// Empty containers stay on one line at any depth, and the text ends at the last brace without a
// newline.
TEST(WritePretty, IndentsByTwo) {
    Object inner;
    inner.insert("x", Value::string("\xc3\xa9"));
    Object object;
    object.insert("a", Value::array({Value::integer(1), Value::object(inner)}));
    object.insert("b", Value::array());
    object.insert("c", Value::object());
    const char* expected =
        "{\n"
        "  \"a\": [\n"
        "    1,\n"
        "    {\n"
        "      \"x\": \"\xc3\xa9\"\n"
        "    }\n"
        "  ],\n"
        "  \"b\": [],\n"
        "  \"c\": {}\n"
        "}";
    EXPECT_EQ(write_pretty(Value::object(object)), expected);
    EXPECT_EQ(write_pretty(Value::string("\xc3\xa9"), Charset::Ascii), R"("\u00e9")");
    EXPECT_EQ(write_pretty(Value::integer(3)), "3");
    EXPECT_EQ(write_pretty(Value::array()), "[]");
}

}  // namespace
}  // namespace ko::json
