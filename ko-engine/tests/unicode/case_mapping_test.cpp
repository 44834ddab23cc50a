#include "unicode/case_mapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "unicode/trace_names.h"
#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

using testing::code_point_name;

struct TextRow {
    std::string_view text;
    std::string_view expected;
};

TEST(ToUpper, FullMappings) {
    const TextRow rows[] = {
        {"", ""},
        {"abc xyz 123", "ABC XYZ 123"},
        {"straße", "STRASSE"},
        {"ŉ", "ʼN"},                  // U+0149 -> U+02BC N
        {"ﬁnance", "FINANCE"},        // ligature U+FB01
        {"ΐ", "\u0399\u0308\u0301"},  // one character to three
        {"ǆ", "Ǆ"},                   // upper case, not title case
        {"i", "I"},                   // no Turkish dotted capital
        {"ΟΔΟΣ οδος", "ΟΔΟΣ ΟΔΟΣ"},
        {"ᾳ", "ΑΙ"},  // iota subscript becomes capital iota
        {"éa€😀", "ÉA€😀"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(to_upper(row.text), row.expected);
    }
}

TEST(ToLower, FullMappingsAndFinalSigma) {
    const TextRow rows[] = {
        {"", ""},
        {"ABC Xyz 123", "abc xyz 123"},
        {"ΟΔΟΣ", "οδος"},      // final sigma at the end of the text
        {"ΣΑ", "σα"},          // a sigma that starts a word
        {"Σ", "σ"},            // alone: not preceded by a letter
        {"ΑΣ ΑΣ.", "ας ας."},  // ends of words before space and "."
        {"ΑΣΑ", "ασα"},        // inside a word
        {"ΑΣ'Α", "ασ'α"},      // the apostrophe is case-ignorable: inside
        {"AΣ", "aς"},          // the preceding letter may be Latin
        {"İ", "i\u0307"},      // root mapping, not Turkish
        {"I", "i"},            // not dotless ı
        {"ẞ", "ß"},
        {"STRASSE", "strasse"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(to_lower(row.text), row.expected);
    }
}

TEST(CaseMapping, IllFormedInputBecomesReplacement) {
    EXPECT_EQ(to_upper("a\xC0"
                       "b"),
              "A\uFFFDB");
    EXPECT_EQ(to_lower("\xED\xA0\x80"
                       "Σ"),
              "\uFFFD\uFFFD\uFFFDσ");
    EXPECT_EQ(to_lower("ΟΔΟΣ\xE2\x82"), "οδος\uFFFD");  // U+FFFD is not cased
    EXPECT_EQ(to_upper("\xF4\x90\x80\x80"), "\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(to_lower("\x80"), "\uFFFD");
}

struct CharRow {
    char32_t c;
    std::vector<char32_t> mapped;
};

std::vector<char32_t> as_vector(const CharMapping& m) {
    return {m.code_points.begin(), m.code_points.begin() + m.size};
}

TEST(CharToUpper, FullMappingOfOneCharacter) {
    const CharRow rows[] = {
        {'a', {'A'}},
        {'A', {'A'}},
        {'1', {'1'}},
        {U'ß', {'S', 'S'}},
        {U'ŉ', {0x02BC, 'N'}},
        {U'ﬃ', {'F', 'F', 'I'}},
        {U'ΐ', {0x0399, 0x0308, 0x0301}},
        {U'ǆ', {U'Ǆ'}},
        {U'é', {U'É'}},
        {U'𐐨', {U'𐐀'}},  // outside the BMP
        {0xD800, {REPLACEMENT_CHARACTER}},
        {0x110000, {REPLACEMENT_CHARACTER}},
    };
    for (const CharRow& row : rows) {
        SCOPED_TRACE(code_point_name(row.c));
        EXPECT_EQ(as_vector(char_to_upper(row.c)), row.mapped);
    }
    EXPECT_EQ(char_to_upper(U'ß').text(), "SS");
}

TEST(CharToLower, FullMappingOfOneCharacter) {
    const CharRow rows[] = {
        {'A', {'a'}},
        {'a', {'a'}},
        {U'Σ', {U'σ'}},
        {U'İ', {'i', 0x0307}},
        {U'Ǆ', {U'ǆ'}},
        {U'𐐀', {U'𐐨'}},
        {0xDFFF, {REPLACEMENT_CHARACTER}},
        {0xFFFFFFFF, {REPLACEMENT_CHARACTER}},
    };
    for (const CharRow& row : rows) {
        SCOPED_TRACE(code_point_name(row.c));
        EXPECT_EQ(as_vector(char_to_lower(row.c)), row.mapped);
    }
}

// Upper-casing has no context, so a text of one character maps exactly as the
// character does; this also checks that no mapping exceeds three code points.
TEST(CharToUpper, AgreesWithTextMappingForEveryCharacter) {
    for (char32_t c = 0; c <= MAX_CODE_POINT; ++c) {
        if (!is_scalar_value(c)) continue;
        const std::string one = encode_utf8(c);
        ASSERT_EQ(char_to_upper(c).text(), to_upper(one)) << code_point_name(c);
    }
}

TEST(CharToLower, AgreesWithTextMappingForEveryCharacter) {
    // A lone capital sigma is not final, so here too the text mapping is the
    // character's own.
    for (char32_t c = 0; c <= MAX_CODE_POINT; ++c) {
        if (!is_scalar_value(c)) continue;
        const std::string one = encode_utf8(c);
        ASSERT_EQ(char_to_lower(c).text(), to_lower(one)) << code_point_name(c);
    }
}

TEST(MapCaseInPieces, CutsAfterWhiteSpaceKeepingFinalSigma) {
    const std::string_view text = "ΟΔΟΣ ΣΑ ΑΣ\nΑΣΑ ΟΔΟΣ";
    const std::string whole = to_lower(text);
    ASSERT_EQ(whole, "οδος σα ας\nασα οδος");
    for (std::size_t max_piece = 9; max_piece <= text.size() + 1; ++max_piece) {
        SCOPED_TRACE(max_piece);
        EXPECT_EQ(detail::map_case_in_pieces(text, detail::Case::lower, max_piece), whole);
    }
}

TEST(MapCaseInPieces, WithoutWhiteSpaceCutsAtCodePointBoundaries) {
    const std::string_view text = "straße😀ﬁΐ";
    for (std::size_t max_piece = 0; max_piece <= text.size(); ++max_piece) {
        SCOPED_TRACE(max_piece);
        const std::string upper = detail::map_case_in_pieces(text, detail::Case::upper, max_piece);
        EXPECT_EQ(upper, to_upper(text));
    }
}

}  // namespace
}  // namespace ko::unicode
