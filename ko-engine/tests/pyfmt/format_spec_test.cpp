/*
 * Checks how a format text is split into its fields, which texts are refused as unusable, and how
 * a finished number is padded to its width. The parser returns an optional, so a refusal carries
 * no reason. Padding takes the sign, prefix and body separately, because one alignment puts the
 * fill between them.
 */
#include "pyfmt/format_spec.h"

#include <gtest/gtest.h>

namespace ko::pyfmt {
namespace {

// An align or grouping of 0 means that none was given. The type is a string, since it may be a
// code point of several bytes such as é.
struct ParseRow {
    const char* text;
    char32_t fill;
    char align;
    char sign;
    bool alternate, zero;
    std::uint32_t width;
    char grouping;
    bool has_precision;
    std::uint64_t precision;
    const char* type;
};

// A first character is a fill only when an alignment follows it: "<" alone aligns, while "<<"
// fills with "<". A zero before the width sets fill "0" and alignment "=", but an explicit
// alignment keeps its own fill, as in ">05". In "1,5" the width ends at the comma, which leaves
// "5" as the type. "z" is accepted and leaves no trace in the compared fields.
TEST(ParseFormatSpec, Fields) {
    const ParseRow rows[] = {
        {"", U' ', 0, '-', false, false, 0, 0, false, 0, ""},
        {"<", U' ', '<', '-', false, false, 0, 0, false, 0, ""},
        {"<<", U'<', '<', '-', false, false, 0, 0, false, 0, ""},
        {"*<8.1f", U'*', '<', '-', false, false, 8, 0, true, 1, "f"},
        {"é^5", U'é', '^', '-', false, false, 5, 0, false, 0, ""},
        {"=+12,.2f", U' ', '=', '+', false, false, 12, ',', true, 2, "f"},
        {"==", U'=', '=', '-', false, false, 0, 0, false, 0, ""},
        {"05", U'0', '=', '-', false, true, 5, 0, false, 0, ""},
        {"0", U'0', '=', '-', false, true, 0, 0, false, 0, ""},
        {">05", U' ', '>', '-', false, true, 5, 0, false, 0, ""},
        {"x<05", U'x', '<', '-', false, true, 5, 0, false, 0, ""},
        {"010,", U'0', '=', '-', false, true, 10, ',', false, 0, ""},
        {"z", U' ', 0, '-', false, false, 0, 0, false, 0, ""},
        {" z#_.3e", U' ', 0, ' ', true, false, 0, '_', true, 3, "e"},
        {"#x", U' ', 0, '-', true, false, 0, 0, false, 0, "x"},
        {"+", U' ', 0, '+', false, false, 0, 0, false, 0, ""},
        {"1048576", U' ', 0, '-', false, false, 1048576, 0, false, 0, ""},
        {".18446744073709551615f", U' ', 0, '-', false, false, 0, 0, true, 18446744073709551615u,
         "f"},
        {"é", U' ', 0, '-', false, false, 0, 0, false, 0, "é"},
        {"1,5", U' ', 0, '-', false, false, 1, ',', false, 0, "5"},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<FormatSpec> spec = parse_format_spec(row.text);
        ASSERT_TRUE(spec.has_value());
        EXPECT_EQ(spec->fill, row.fill);
        EXPECT_EQ(spec->align, row.align);
        EXPECT_EQ(spec->sign, row.sign);
        EXPECT_EQ(spec->alternate, row.alternate);
        EXPECT_EQ(spec->zero, row.zero);
        EXPECT_EQ(spec->width, row.width);
        EXPECT_EQ(spec->grouping, row.grouping);
        EXPECT_EQ(spec->has_precision, row.has_precision);
        EXPECT_EQ(spec->precision, row.precision);
        EXPECT_EQ(spec->type, row.type);
    }
}

// The bounds are tight: width 1048576 and precision 2^64 - 1 parse in the table above, and one
// more of either spoils the whole text. A dot needs digits directly after it, and the type is at
// most one code point.
TEST(ParseFormatSpec, Unusable) {
    for (const char* text : {"2000000d", "1048577", ".f", ".", "10.", ".18446744073709551616f",
                             "99999999999999999999999", "xx", "fé", ".2ff", ".+2f"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_format_spec(text).has_value());
    }
}

TEST(PadFormatted, AlignmentsCountCodePoints) {
    FormatSpec spec;
    spec.fill = U'·';
    struct Row {
        char align;
        const char* text;
    };
    // "=" puts the fill after the sign and prefix. Centring splits three fills into one on the
    // left and two on the right. An align of 0 falls back to the default passed as the last
    // argument.
    const Row rows[] = {
        {'<', "-0xé1···"}, {'>', "···-0xé1"}, {'=', "-0x···é1"},
        {'^', "·-0xé1··"}, {0, "···-0xé1"},  // the default alignment
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        spec.align = row.align;
        // Width 8 less the sign, the prefix (2) and the body (2 code points, 3
        // bytes) leaves 3 fills, each two bytes.
        spec.width = 8;
        EXPECT_EQ(pad_formatted(spec, "-", "0x", "é1", '>'), row.text);
    }
    // The text is already six characters wide, so nothing is added and nothing is cut off.
    spec.width = 3;
    EXPECT_EQ(pad_formatted(spec, "-", "", "12345", '>'), "-12345");
    EXPECT_EQ(repeat_char(U'€', 3), "€€€");
    EXPECT_EQ(repeat_char(U'0', 0), "");
}

}  // namespace
}  // namespace ko::pyfmt
