/*
 * Checks that trimming removes Unicode white space from the start, the end or both ends of a UTF-8
 * text without copying it. Two tables send each text through all three trim functions, one with
 * well-formed text and one with broken sequences. A last test compares pointers to show that the
 * results lie inside the argument.
 */
#include "unicode/trim.h"

#include <gtest/gtest.h>

#include "unicode/trace_names.h"

namespace ko::unicode {
namespace {

struct Row {
    std::string_view text;
    std::string_view both;
    std::string_view start;
    std::string_view end;
};

TEST(TrimWhiteSpace, UnicodeWhiteSpaceAtTheEnds) {
    const Row rows[] = {
        // text, trimmed at both ends, at the start, at the end
        {"", "", "", ""},
        {"abc", "abc", "abc", "abc"},
        {"  a b\n", "a b", "a b\n", "  a b"},
        {" \t\n\v\f\r", "", "", ""},
        {"\u00A0x\u3000", "x", "x\u3000", "\u00A0x"},  // no-break, ideographic
        {"\u0085\u2028é\u2029\u202F", "é", "é\u2029\u202F", "\u0085\u2028é"},
        {"\u2000\u200Ax\u205F\u1680", "x", "x\u205F\u1680", "\u2000\u200Ax"},
        {"\x1Cx\x1F", "\x1Cx\x1F", "\x1Cx\x1F", "\x1Cx\x1F"},                  // not White_Space
        {"\u200Bx\u200B", "\u200Bx\u200B", "\u200Bx\u200B", "\u200Bx\u200B"},  // ZWSP neither
        {"\u3000 \u3000", "", "", ""},
        {"a \u3000 ", "a", "a \u3000 ", "a"},  // ASCII then non-ASCII at the end
        {"é   ", "é", "é   ", "é"},
    };
    for (const Row& row : rows) {
        // Printed as hex because many of these characters are invisible.
        SCOPED_TRACE(testing::hex_bytes(row.text));
        EXPECT_EQ(trim_white_space(row.text), row.both);
        EXPECT_EQ(trim_white_space_start(row.text), row.start);
        EXPECT_EQ(trim_white_space_end(row.text), row.end);
    }
}

// A broken sequence stops the trimming from either side. For "\xC2 \xC2\xA0", the end loses U+00A0
// and then the space, and stops at the lone C2.
TEST(TrimWhiteSpace, IllFormedBytesAreKept) {
    const Row rows[] = {
        {" \x80 ", "\x80", "\x80 ", " \x80"},
        {"\xE2\x80 ", "\xE2\x80", "\xE2\x80 ", "\xE2\x80"},    // cut-short U+2000..: not space
        {"x\xE3\x80", "x\xE3\x80", "x\xE3\x80", "x\xE3\x80"},  // U+3000 cut short
        {"\xC2 \xC2\xA0", "\xC2", "\xC2 \xC2\xA0", "\xC2"},    // bad C2, then U+00A0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::hex_bytes(row.text));
        EXPECT_EQ(trim_white_space(row.text), row.both);
        EXPECT_EQ(trim_white_space_start(row.text), row.start);
        EXPECT_EQ(trim_white_space_end(row.text), row.end);
    }
}

TEST(TrimWhiteSpace, ResultIsAViewIntoTheArgument) {
    const std::string text = "\u3000 label \u00A0";
    const std::string_view trimmed = trim_white_space(text);
    EXPECT_EQ(trimmed, "label");
    // U+3000 takes three bytes and the space one, so the label starts at byte 4.
    EXPECT_EQ(trimmed.data(), text.data() + 4);
    EXPECT_EQ(trim_white_space_end(text).data(), text.data());
}

}  // namespace
}  // namespace ko::unicode
