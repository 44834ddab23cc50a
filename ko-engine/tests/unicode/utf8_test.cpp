#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unicode/trace_names.h"

namespace ko::unicode {
namespace {

using testing::code_point_name;
using testing::hex_bytes;

constexpr char32_t FFFD = REPLACEMENT_CHARACTER;

std::vector<char32_t> decode_all(std::string_view text) {
    std::vector<char32_t> out;
    for (char32_t c : code_points(text))
        out.push_back(c);
    return out;
}

TEST(CountCodePoints, MixedWidths) {
    struct Row {
        std::string_view text;
        std::size_t count;
    };
    const Row rows[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},                          // 2 bytes
        {"€", 1},                          // 3 bytes
        {"😀", 1},                          // 4 bytes
        {"aé€😀", 4},                       // 1+2+3+4 bytes
        {"straße", 6},                     // 7 bytes
        {"ΟΔΟΣ", 4},                       // 8 bytes
        {"0123456789abcdefé", 17},         // past the 8-byte ASCII stride
        {"abcdefg😀hijklmnopq€", 19},       // non-ASCII inside a stride
        {std::string_view("a\0b", 3), 3},  // NUL is a character
        {"\xF4\x8F\xBF\xBF", 1},           // U+10FFFF, the last code point
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(hex_bytes(row.text));
        EXPECT_EQ(count_code_points(row.text), row.count);
    }
}

TEST(DecodeUtf8, BoundariesOfEachLength) {
    struct Row {
        std::string_view text;
        char32_t code_point;
        std::uint8_t length;
    };
    const Row rows[] = {
        {std::string_view("\0", 1), 0x0, 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3},  // just below the surrogates
        {"\xEE\x80\x80", 0xE000, 3},  // just above them
        {"\xEF\xBF\xBD", 0xFFFD, 3},  // a real U+FFFD is valid
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(hex_bytes(row.text));
        const Decoded d = decode_utf8(row.text, 0);
        EXPECT_EQ(d.code_point, row.code_point);
        EXPECT_EQ(d.length, row.length);
        EXPECT_TRUE(d.valid);
    }
}

TEST(DecodeUtf8, IllFormedGivesReplacementOfMaximalSubpart) {
    struct Row {
        std::string_view text;
        std::uint8_t length;  // bytes the one U+FFFD covers
    };
    const Row rows[] = {
        {"\x80", 1},              // lone continuation byte
        {"\xBF\x80", 1},          // continuation bytes one at a time
        {"\xC0\x80", 1},          // overlong NUL: C0 never leads
        {"\xC1\xBF", 1},          // overlong
        {"\xE0\x80\x80", 1},      // overlong 3-byte form: E0 needs A0..BF
        {"\xED\xA0\x80", 1},      // surrogate U+D800: ED needs 80..9F
        {"\xF0\x80\x80\x80", 1},  // overlong 4-byte form
        {"\xF4\x90\x80\x80", 1},  // U+110000, above the last code point
        {"\xF5\x80\x80\x80", 1},  // F5..FF never occur
        {"\xFF", 1},
        {"\xC3", 1},          // truncated at the end
        {"\xE2\x82", 2},      // truncated "€": lead and valid tail together
        {"\xF0\x9F\x98", 3},  // truncated emoji
        {"\xE2\x82"
         "a",
         2},                      // cut short by an ASCII byte
        {"\xE2\xE2\x82\xAC", 1},  // cut short by a new lead
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(hex_bytes(row.text));
        const Decoded d = decode_utf8(row.text, 0);
        EXPECT_EQ(d.code_point, FFFD);
        EXPECT_EQ(d.length, row.length);
        EXPECT_FALSE(d.valid);
    }
}

TEST(DecodeUtf8, AtOrPastTheEndGivesNothing) {
    for (std::size_t offset : {3u, 4u, 100u}) {
        const Decoded d = decode_utf8("abc", offset);
        EXPECT_EQ(d.length, 0);
        EXPECT_FALSE(d.valid);
    }
    EXPECT_EQ(decode_utf8("", 0).length, 0);
}

TEST(DecodeUtf8, NeverReadsPastTheView) {
    // The view ends inside a well-formed sequence: it must decode as cut short.
    const std::string whole = "x\xE2\x82\xAC";
    const std::string_view part(whole.data(), 3);
    const Decoded d = decode_utf8(part, 1);
    EXPECT_EQ(d.code_point, FFFD);
    EXPECT_EQ(d.length, 2);
}

// Counting, iterating and repairing agree on the same decoding (checked against
// Python's bytes.decode("utf-8", "replace"), which follows the same practice).
TEST(CodePoints, IllFormedTextsDecodeSafely) {
    struct Row {
        std::string_view text;
        std::vector<char32_t> decoded;
    };
    const Row rows[] = {
        {"\x80", {FFFD}},
        {"a\x80"
         "b",
         {'a', FFFD, 'b'}},
        {"\xC0\x80", {FFFD, FFFD}},
        {"\xE0\x80\x80", {FFFD, FFFD, FFFD}},
        {"\xED\xA0\x80", {FFFD, FFFD, FFFD}},
        {"\xF4\x90\x80\x80", {FFFD, FFFD, FFFD, FFFD}},
        {"\xF8\x88\x80\x80\x80", {FFFD, FFFD, FFFD, FFFD, FFFD}},
        {"\xF0\x9F\x98", {FFFD}},
        {"a\xE2\x82\xE2\x82\xAC", {'a', FFFD, U'€'}},
        {"\xE2\x82"
         "a",
         {FFFD, 'a'}},
        {"\xF1\x80\x80\xF1\x80\x80\x80", {FFFD, 0x40000}},
        {"abcdefgh\xFFijklmnop",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', FFFD, 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(hex_bytes(row.text));
        EXPECT_EQ(decode_all(row.text), row.decoded);
        EXPECT_EQ(count_code_points(row.text), row.decoded.size());
        EXPECT_FALSE(is_valid_utf8(row.text));
        std::string repaired;
        for (char32_t c : row.decoded)
            append_utf8(repaired, c);
        EXPECT_EQ(make_valid_utf8(row.text), repaired);
    }
}

TEST(IsValidUtf8, WellFormedTexts) {
    for (std::string_view text : {"", "plain ASCII text, longer than a word", "aé€😀",
                                  "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF", "ΟΔΟΣ straße"}) {
        SCOPED_TRACE(hex_bytes(text));
        EXPECT_TRUE(is_valid_utf8(text));
        EXPECT_EQ(make_valid_utf8(text), text);
    }
}

TEST(CodePoints, IterationGivesOffsetsAndLengths) {
    const std::string_view text = "aé\x80€😀";
    struct Step {
        char32_t code_point;
        std::size_t offset;
        std::size_t length;
        bool valid;
    };
    const Step steps[] = {
        {'a', 0, 1, true},  {U'é', 1, 2, true}, {FFFD, 3, 1, false},
        {U'€', 4, 3, true}, {U'😀', 7, 4, true},
    };
    auto it = code_points(text).begin();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offset);
        ASSERT_FALSE(it == std::default_sentinel);
        EXPECT_EQ(*it, step.code_point);
        EXPECT_EQ(it.offset(), step.offset);
        EXPECT_EQ(it.length(), step.length);
        EXPECT_EQ(it.valid(), step.valid);
        ++it;
    }
    EXPECT_TRUE(it == std::default_sentinel);
    EXPECT_TRUE(code_points("").begin() == std::default_sentinel);
}

TEST(CodePointOffset, CountsCodePointsNotBytes) {
    const std::string_view text = "aé€😀b";  // bytes: a=0 é=1 €=3 😀=6 b=10, size 11
    struct Row {
        std::size_t index;
        std::optional<std::size_t> offset;
    };
    const Row rows[] = {
        {0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 11}, {6, std::nullopt}, {1000, std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(code_point_offset(text, row.index), row.offset);
    }
    EXPECT_EQ(code_point_offset("", 0), 0u);
    EXPECT_EQ(code_point_offset("", 1), std::nullopt);
    // The ASCII stride must not overshoot the wanted index.
    EXPECT_EQ(code_point_offset("abcdefghijklmnopqrstuvwxyz", 11), 11u);
    EXPECT_EQ(code_point_offset("abcdefghijklmnopqrstuvwxyz", 26), 26u);
    EXPECT_EQ(code_point_offset("abcdefghijklmnopqrstuvwxyz", 27), std::nullopt);
    // An ill-formed subpart is one code point.
    EXPECT_EQ(code_point_offset("\xE2\x82"
                                "a",
                                1),
              2u);
}

TEST(AppendUtf8, NonScalarValuesBecomeReplacement) {
    struct Row {
        char32_t code_point;
        std::string_view bytes;
    };
    const Row rows[] = {
        {'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},  // surrogate
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},  // above U+10FFFF
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(code_point_name(row.code_point));
        EXPECT_EQ(encode_utf8(row.code_point), row.bytes);
    }
}

TEST(AppendUtf8, EveryScalarValueRoundTrips) {
    std::string text;
    for (char32_t c = 0; c <= MAX_CODE_POINT; ++c) {
        if (!is_scalar_value(c)) continue;
        text.clear();
        append_utf8(text, c);
        const Decoded d = decode_utf8(text, 0);
        ASSERT_TRUE(d.valid) << code_point_name(c);
        ASSERT_EQ(d.code_point, c) << code_point_name(c);
        ASSERT_EQ(d.length, text.size()) << code_point_name(c);
    }
}

}  // namespace
}  // namespace ko::unicode
