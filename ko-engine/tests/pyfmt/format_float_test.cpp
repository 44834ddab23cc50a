/*
 * Checks how a double is formatted by a Python format spec, from presentation type and precision
 * to sign, grouping, fill and width. Most tests hand rows of value, spec and text to one helper,
 * and separate tests call the grouping and fixed-point functions directly. Two recorded files of
 * 10000 texts each are replayed from seeded generators for the fixed and exponent forms. The last
 * test formats complex numbers, where the spec is applied to each part before they are joined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pyfmt/float_format.h"
#include "support/value_builders.h"
#include "test_doubles.h"

namespace ko::pyfmt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

struct Row {
    double x;
    const char* spec;
    const char* text;
};

// The trace shows the value and the spec, since a failing text alone would not tell which row it
// came from.
void expect_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << " '" << row.spec << "'");
        EXPECT_EQ(format_float(row.x, row.spec), row.text);
    }
}

TEST(FormatFloat, EmptySpecIsRepr) {
    expect_rows({
        {3.5, "", "3.5"},
        {1e16, "", "1e+16"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {-0.0, "", "-0.0"},
    });
}

TEST(FormatFloat, Presentations) {
    // Rounding works on the exact binary value, and true ties go to the even digit: 2.5 gives 2,
    // 3.5 gives 4 and 0.125 gives 0.12. 2.675 is stored slightly below its decimal form, so it
    // gives 2.67. With "g" and six digits, 123456 is written out, but 1234567 has exponent 6 and
    // switches to the exponent form, where grouping finds nothing to split.
    expect_rows({
        {2.5, ".0f", "2"},
        {3.5, ".0f", "4"},
        {0.125, ".2f", "0.12"},
        {0.375, ".2f", "0.38"},
        {2.675, ".2f", "2.67"},
        {-0.001, ".2f", "-0.00"},
        {-0.0, "f", "-0.000000"},
        {1234.5678, ",.2f", "1,234.57"},
        {0.5, "%", "50.000000%"},
        {12345.678, ",.1%", "1,234,567.8%"},
        {1.5, "e", "1.500000e+00"},
        {-1.5, ".2E", "-1.50e+00"},
        {2.5, ".0e", "2e+00"},
        {1e-300, ".1e", "1.0e-300"},
        {12345.0, ",e", "1.234500e+04"},  // grouping leaves exponent forms alone
        {1.0 / 3.0, ".12g", "0.333333333333"},
        {1234567.0, "g", "1.23457e+06"},
        {1234567.0, "G", "1.23457e+06"},
        {1234567.0, ",g", "1.23457e+06"},
        {123456.0, ",g", "123,456"},
        {123456.5, ".6g", "123456"},
        {-0.0, ".6g", "-0"},
        {1234567, ".6g", "1.23457e+06"},
        {2.0, "+g", "+2"},
        {-2.0, "+g", "-2"},
        {1.5, "F", "1.500000"},
    });
}

TEST(FormatFloat, NoTypeMeansTwelveSignificantDigits) {
    // A sign, grouping or precision option without a type rounds the value, so 0.30000000000000004
    // becomes 0.3. Width and alignment alone do not have this effect and keep the repr, as a later
    // test shows.
    expect_rows({
        {0.1 + 0.2, "+", "+0.3"},
        {0.1 + 0.2, ",", "0.3"},
        {1234567.0, ",", "1,234,567"},
        {2.0, ".3", "2"},
        {1234.5678, ".3", "1.23e+03"},
        {1e16, "+", "+1e+16"},
        {-1.5, "-", "-1.5"},
    });
}

TEST(FormatFloat, NonFiniteTexts) {
    // Precision and grouping have no digits to act on here, but sign, padding and the percent sign
    // still apply. With "=" the fill goes between sign and text: -inf in width 7 gets three spaces
    // after the minus.
    expect_rows({
        {kNan, "+f", "+nan"},
        {kNan, "f", "nan"},
        {-kNan, "e", "nan"},
        {kInf, "F", "inf"},
        {kInf, "E", "inf"},
        {-kInf, ".2f", "-inf"},
        {kInf, "+e", "+inf"},
        {kNan, "%", "nan%"},
        {kInf, "%", "inf%"},
        {kInf, ",", "inf"},
        {kNan, " ", " nan"},
        {-kNan, "+f", "+nan"},  // a NaN's sign bit never shows
        {-kNan, " f", " nan"},
        {-kNan, "=+6", "+  nan"},
        {-kNan, ".2%", "nan%"},
        {kInf, "^7", "  inf  "},
        {-kInf, "=+7", "-   inf"},
    });
}

TEST(FormatFloat, OtherTypesGiveRepr) {
    // Types that floats do not handle lead back to the repr and take their precision with them, so
    // ".2n" still shows 17 digits.
    expect_rows({
        {1234.5, "n", "1234.5"},
        {2.5, "d", "2.5"},
        {2.5, "x", "2.5"},
        {2.5, "s", "2.5"},
        {0.1 + 0.2, ".2n", "0.30000000000000004"},
        {2.5, "abc", "2.5"},  // unusable: a type of three letters
        {2.5, ".2ff", "2.5"},
        {2.5, "é", "2.5"},  // no letter: no type, 12 digits
    });
}

TEST(FormatFloat, UnreadablePrecisionFallsBackToTheDefault) {
    // A rejected precision is not an error; the type's default of six digits is used instead.
    expect_rows({
        {1.5, ".70000f", "1.500000"},     // above 65535
        {1.5, "2000000.2f", "1.500000"},  // unusable width: the precision text is not "."+digits
        {1.5, ".f", "1.500000"},
        {1.5, ".+2f", "1.50"},  // "+" directly after the point is accepted
    });
    // 65535 is the largest precision accepted: the zero and the point add two characters to the
    // 65535 decimals.
    EXPECT_EQ(format_float(0.5, ".65535f").size(), 65537u);
}

TEST(FormatFloat, WidthAndAlignment) {
    // Zero padding goes after the sign: -1.50 has five characters, so width 8 puts three zeros
    // behind the minus. Width counts characters, not bytes, so the two-byte fill é appears twice
    // in front of 2.5 to reach 5.
    expect_rows({
        {3.14159, "^10.2f", "   3.14   "},
        {3.14159, "*<8.1f", "3.1*****"},
        {-1234.5, "=+12,.2f", "-   1,234.50"},
        {1234.5, "=+12,.2f", "+   1,234.50"},
        {-1.5, "08.2f", "-0001.50"},
        {1234.5, "010,.1f", "0001,234.5"},  // padding zeros are never grouped
        {1.5, " ", " 1.5"},
        {1.5, " .2f", " 1.50"},
        {-1.5, " .2f", "-1.50"},
        {1.5, ">6", "   1.5"},
        {0.1 + 0.2, ">22", "   0.30000000000000004"},  // no type and no precision: repr
        {0.1 + 0.2, ">6g", "   0.3"},
        {2.5, "é>5", "éé2.5"},
        {2.5, "0", "2.5"},
        {1.5, ">#8.2f", "    1.50"},
    });
}

// Options that stand before the precision do not swallow it: "-", "z" and "#"
// change nothing, "_" groups like ",".
TEST(FormatFloat, OptionsBeforeThePrecision) {
    // Although "z" changes no digits or signs by itself, its presence without a type is enough to
    // leave the repr and round to 12 digits, so 0.1 + 0.2 gives 0.3.
    expect_rows({
        {1.5, "-.2f", "1.50"},
        {1.5, "z.2f", "1.50"},
        {-0.001, "z.2f", "-0.00"},
        {1.5, "#.2f", "1.50"},
        {1.5, "+z#.2f", "+1.50"},
        {1234567.891, "_.2f", "1_234_567.89"},
        {1234567.0, "_", "1_234_567"},
        {1234567.0, "_g", "1.23457e+06"},
        {0.1 + 0.2, "z", "0.3"},
        {1234567.891, ">15_.2f", "   1_234_567.89"},
    });
}

TEST(GroupThousands, DigitRunAfterTheSign) {
    // Grouping counts from the right end of the first run of digits and stops at the first other
    // character. The decimals after the point therefore stay together, and in 1.23457e+06 the run
    // is just the 1.
    EXPECT_EQ(group_thousands("1234567.891"), "1,234,567.891");
    EXPECT_EQ(group_thousands("-1234"), "-1,234");
    EXPECT_EQ(group_thousands("1.23457e+06"), "1.23457e+06");
    EXPECT_EQ(group_thousands("123"), "123");
    EXPECT_EQ(group_thousands("nan"), "nan");
    EXPECT_EQ(group_thousands("1234", '_'), "1_234");
}

TEST(FormatFixed, NegativeZeroAndGrouping) {
    EXPECT_EQ(format_fixed(-0.001, 2), "-0.00");
    EXPECT_EQ(format_fixed(-0.0, 0), "-0");
    EXPECT_EQ(format_fixed(0.5, 0), "0");
    // 1e22 is exactly representable as a double, so its digits are a 1 and 22 zeros without
    // rounding noise.
    EXPECT_EQ(format_fixed(1e22, 0, ','), "10,000,000,000,000,000,000,000");
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::max(), 0).size(), 309u);
    EXPECT_EQ(format_fixed(kNan, 2), "nan");
}

// Seeded draws against CPython's '.{p}f' and '.{p}e', which the float
// presentations share exactly.
TEST(FormatFloat, FixedAndExponentMatchExpectedTexts) {
    const std::vector<std::string> fixed = testing::read_lines("format_fixed.txt");
    ASSERT_EQ(fixed.size(), 10000u);
    // Each row takes two draws, first the value and then the precision from 0 to 11. Swapping or
    // skipping one would pair the remaining texts with the wrong inputs.
    testing::SplitMix64 rng(testing::FIXED_SEED);
    int mismatches = 0;
    for (const std::string& want : fixed) {
        const double x = testing::next_double(rng, true);
        const std::string spec = "." + std::to_string(rng.next() % 12) + "f";
        const std::string got = format_float(x, spec);
        // The count is shared by both loops, so at most ten mismatches are reported in total while
        // the remaining rows are still read.
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << py::testing::bits_of(x) << " '" << spec << "': got " << got
                          << ", want " << want;
    }
    const std::vector<std::string> exponent = testing::read_lines("format_exp.txt");
    ASSERT_EQ(exponent.size(), 10000u);
    // The second file starts from its own seed, so its rows do not depend on how many draws the
    // first loop made.
    rng = testing::SplitMix64(testing::EXP_SEED);
    for (const std::string& want : exponent) {
        const double x = testing::next_double(rng);
        const std::string spec = "." + std::to_string(rng.next() % 20) + "e";
        const std::string got = format_float(x, spec);
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << py::testing::bits_of(x) << " '" << spec << "': got " << got
                          << ", want " << want;
    }
}

TEST(FormatComplex, EachPartWithTheWholeSpec) {
    struct ComplexRow {
        double re, im;
        const char* spec;
        const char* text;
    };
    // An empty spec gives the repr with its parentheses, and any other spec here drops them and
    // shows a zero real part, as in 0+1j. The joining "+" is left out when the imaginary text
    // already starts with a sign. With "06.1f" the zeros go behind the minus, so -002.0 is joined
    // directly, while padding with spaces hides the sign.
    const ComplexRow rows[] = {
        {1.0, 2.0, ".1f", "1.0+2.0j"},
        {1.0, -2.0, ".1f", "1.0-2.0j"},
        {1.0, 2.0, "", "(1+2j)"},
        {-0.0, 1.0, "", "(-0+1j)"},
        {0.0, 1.0, "", "1j"},
        {0.0, 1.0, "g", "0+1j"},
        {1.0, 2.0, ">5", "  1.0+  2.0j"},  // the width applies to each part
        // A padded imaginary text does not begin with its sign, so it gets the "+".
        {1.0, -2.0, ">6.1f", "   1.0+  -2.0j"},
        {1.0, -2.0, "06.1f", "0001.0-002.0j"},
        {1.0, 2.0, "+", "+1+2j"},
        {1.0, -2.0, "+", "+1-2j"},
        {1.5, kNan, "+.1f", "+1.5+nanj"},
        {1.0, -kInf, "e", "1.000000e+00-infj"},
    };
    for (const ComplexRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(format_complex(row.re, row.im, row.spec), row.text);
    }
}

}  // namespace
}  // namespace ko::pyfmt
