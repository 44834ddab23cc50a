#include "unicode/char_properties.h"

#include <gtest/gtest.h>

#include "unicode/trace_names.h"
#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

using testing::code_point_name;

// The White_Space set as the runtime defines it, listed by hand so the check
// does not depend on the character database it tests.
bool in_white_space_list(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

TEST(IsWhiteSpace, ExactlyTheWhiteSpaceSet) {
    for (char32_t c = 0; c <= MAX_CODE_POINT; ++c) {
        ASSERT_EQ(is_white_space(c), in_white_space_list(c)) << code_point_name(c);
    }
}

TEST(IsWhiteSpace, NamedCases) {
    EXPECT_TRUE(is_white_space(0x00A0));   // no-break space
    EXPECT_TRUE(is_white_space(0x3000));   // ideographic space
    EXPECT_TRUE(is_white_space(0x0085));   // next line
    EXPECT_TRUE(is_white_space(0x2028));   // line separator
    EXPECT_FALSE(is_white_space(0x001C));  // file separator: not White_Space
    EXPECT_FALSE(is_white_space(0x001F));
    EXPECT_FALSE(is_white_space(0x200B));  // zero width space: not White_Space
    EXPECT_FALSE(is_white_space(0xFEFF));
}

struct PropertyRow {
    char32_t c;
    bool alphabetic;
    bool uppercase;
    bool lowercase;
    bool numeric;
    bool decimal;
};

// Rows where the derived properties differ from a naive reading of the general
// category are the point: ª is lower-case, Ⅻ is an upper-case letter number,
// ǅ (title case) is neither upper nor lower, ² is numeric but not a digit.
TEST(CharProperties, Table) {
    const PropertyRow rows[] = {
        // code point, alphabetic, uppercase, lowercase, numeric, decimal digit
        {'a', true, false, true, false, false},
        {'Z', true, true, false, false, false},
        {'7', false, false, false, true, true},
        {'_', false, false, false, false, false},
        {' ', false, false, false, false, false},
        {U'é', true, false, true, false, false},
        {U'ß', true, false, true, false, false},
        {U'Σ', true, true, false, false, false},
        {U'ς', true, false, true, false, false},
        {U'ª', true, false, true, false, false},         // U+00AA, Other_Lowercase
        {U'ǅ', true, false, false, false, false},        // U+01C5, title case
        {U'Ⅻ', true, true, false, true, false},          // U+216B, Nl
        {U'ⅻ', true, false, true, true, false},          // U+217B, Nl
        {U'²', false, false, false, true, false},        // U+00B2, No
        {U'½', false, false, false, true, false},        // U+00BD, No
        {U'٣', false, false, false, true, true},         // U+0663, Nd
        {U'中', true, false, false, false, false},       // U+4E2D
        {U'一', true, false, false, false, false},       // U+4E00: not a number category
        {U'\u0345', true, false, true, false, false},    // combining ypogegrammeni
        {U'\u0301', false, false, false, false, false},  // combining acute
        {U'𝟎', false, false, false, true, true},         // U+1D7CE, Nd
        {U'😀', false, false, false, false, false},
        {U'\u00A0', false, false, false, false, false},
    };
    for (const PropertyRow& row : rows) {
        SCOPED_TRACE(code_point_name(row.c));
        EXPECT_EQ(is_alphabetic(row.c), row.alphabetic);
        EXPECT_EQ(is_uppercase(row.c), row.uppercase);
        EXPECT_EQ(is_lowercase(row.c), row.lowercase);
        EXPECT_EQ(is_numeric(row.c), row.numeric);
        EXPECT_EQ(is_decimal_digit(row.c), row.decimal);
    }
}

TEST(DecimalDigitValue, DigitsOfAnyScript) {
    struct Row {
        char32_t c;
        std::optional<int> value;
    };
    const Row rows[] = {
        {'0', 0},
        {'9', 9},
        {U'٣', 3},  // Arabic-Indic three
        {U'३', 3},
        {U'𝟗', 9},
        {U'７', 7},  // Devanagari, maths bold, fullwidth
        {U'²', std::nullopt},
        {U'Ⅻ', std::nullopt},
        {'a', std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(code_point_name(row.c));
        EXPECT_EQ(decimal_digit_value(row.c), row.value);
    }
}

TEST(CharProperties, NonScalarValuesHaveNoProperty) {
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDBFF}, char32_t{0xDFFF}, char32_t{0x110000},
                       char32_t{0x7FFFFFFF}, char32_t{0x80000000}, char32_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(code_point_name(c));
        EXPECT_FALSE(is_white_space(c));
        EXPECT_FALSE(is_alphabetic(c));
        EXPECT_FALSE(is_uppercase(c));
        EXPECT_FALSE(is_lowercase(c));
        EXPECT_FALSE(is_numeric(c));
        EXPECT_FALSE(is_decimal_digit(c));
        EXPECT_EQ(decimal_digit_value(c), std::nullopt);
    }
}

}  // namespace
}  // namespace ko::unicode
