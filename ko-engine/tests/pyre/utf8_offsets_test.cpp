#include "pyre/utf8_offsets.h"

#include <gtest/gtest.h>

#include <string>

namespace ko::pyre {
namespace {

TEST(Utf8Valid, AcceptsWellFormedText) {
    const char* rows[] = {"",
                          "abc",
                          "\xC3\xA9",
                          "\xE2\x80\x93",
                          "\xF0\x9F\x98\x80",
                          "\xED\x9F\xBF",
                          "\xF4\x8F\xBF\xBF",
                          "a\xE2\x88\x92"
                          "b"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(utf8_valid(row));
    }
    EXPECT_TRUE(utf8_valid(std::string("a\0b", 3)));  // NUL is a character
}

TEST(Utf8Valid, RefusesMalformedText) {
    const char* rows[] = {
        "\x80",  // stray continuation
        "\xC3",  // truncated
        "\xC3"
        "a",                 // lead byte without its continuation
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xF0\x80\x80\xAF",  // overlong, four bytes
        "\xED\xA0\x80",      // surrogate U+D800
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // lead byte beyond F4
        "\xFF",
        "ab\xE2\x80",  // truncated at the end
    };
    for (const char* row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row)));
        EXPECT_FALSE(utf8_valid(row));
    }
}

TEST(Utf8Offsets, CountsCharactersNotBytes) {
    const std::string text =
        "\xC3\xA9\xC3\xA9"
        "ab";  // ééab
    EXPECT_EQ(utf8_count(text), 4u);
    EXPECT_EQ(utf8_offset_of(text, 0), 0u);
    EXPECT_EQ(utf8_offset_of(text, 1), 2u);
    EXPECT_EQ(utf8_offset_of(text, 2), 4u);
    EXPECT_EQ(utf8_offset_of(text, 3), 5u);
    EXPECT_EQ(utf8_offset_of(text, 4), 6u);   // the end
    EXPECT_EQ(utf8_offset_of(text, 99), 6u);  // past the end clamps
    EXPECT_EQ(utf8_width_at(text, 0), 2u);
    EXPECT_EQ(utf8_width_at(text, 4), 1u);
    EXPECT_EQ(utf8_width_at(text, 6), 1u);        // at the end
    EXPECT_EQ(utf8_width_at("\xF0\x9F", 0), 2u);  // never past the end, even truncated
}

}  // namespace
}  // namespace ko::pyre
