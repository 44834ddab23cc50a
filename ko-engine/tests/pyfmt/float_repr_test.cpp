/*
 * Checks how doubles and complex numbers are turned into Python's repr text. Small tables fix the
 * layout rules and the signs of zero, NaN and infinity, and a recorded list of 100000 texts is
 * replayed from a seeded generator. Two random tests compare the result with a second layout that
 * is built from the standard library's shortest digits by simple string edits. The complex tests
 * then cover how two parts are joined, where a part loses a final ".0".
 */
#include "pyfmt/float_repr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "num/decimal_text.h"
#include "support/value_builders.h"
#include "test_doubles.h"

namespace ko::pyfmt {
namespace {

using py::testing::bits_of;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

struct DoubleRow {
    double x;
    const char* text;
};

TEST(FloatRepr, LayoutByDecimalExponent) {
    // The decimal exponent of the first digit chooses the layout: from -4 to 15 the number is
    // written out, outside that range it gets an exponent of at least two digits. So 0.0001 stays
    // as it is and 0.00001 becomes 1e-05, while 9999999999999998.0 is still written out and 1e16
    // is not.
    const DoubleRow rows[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.00012, "0.00012"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-1.5e-7, "-1.5e-07"},
        {1.2345e100, "1.2345e+100"},
        {123.5, "123.5"},
        {100.0, "100.0"},
        {1.0, "1.0"},
        {-2.5, "-2.5"},
        {2.5e15, "2500000000000000.0"},
        {1.5e16, "1.5e+16"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {kInf, "inf"},
        {-kInf, "-inf"},
    };
    for (const DoubleRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(float_repr(row.x), row.text);
    }
}

// Negating a NaN flips its sign bit, and that bit must not show in the text.
TEST(FloatRepr, NanHasNoSign) {
    EXPECT_EQ(float_repr(kNan), "nan");
    EXPECT_EQ(float_repr(-kNan), "nan");
}

// 100k seeded doubles (arbitrary bit patterns, subnormals, short decimals, whole
// numbers, ties) against CPython's repr, and each text reads back to its double.
TEST(FloatRepr, MatchesExpectedTextsAndReadsBack) {
    const std::vector<std::string> expected = testing::read_lines("float_repr.txt");
    // With a short or empty list the loop would check too little and still pass, so the size is
    // required first.
    ASSERT_EQ(expected.size(), 100000u);
    // The texts belong to the draws by position. One double is drawn per line, and an extra draw
    // anywhere would shift all later pairs.
    testing::SplitMix64 rng(testing::REPR_SEED);
    int mismatches = 0;
    for (const std::string& want : expected) {
        const double x = testing::next_double(rng);
        const std::string got = float_repr(x);
        const std::optional<double> back = num::read_decimal(got);
        // Bits are compared because == treats 0.0 and -0.0 as equal and would let a lost sign
        // through.
        if (got != want || !back || bits_of(*back) != bits_of(x)) {
            ADD_FAILURE() << "bits " << std::hex << bits_of(x) << ": got " << got << ", want "
                          << want;
            if (++mismatches == 10) break;
        }
    }
}

// repr's layout rebuilt from std::to_chars' shortest scientific text with plain
// string edits: the reference for the in-place layout.
std::string reference_repr(double x) {
    // x must be finite, since inf and nan have no exponent mark to split at. The shortest
    // scientific text of a double takes at most 24 characters, so the buffer is large enough. No
    // terminating zero is written, hence the end pointer.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                   std::chars_format::scientific)
                         .ptr;
    const std::string text(buffer.data(), end);
    const bool negative = text[0] == '-';
    const std::size_t e_mark = text.find('e');
    // Splits the text into bare digits and an exponent: -1.5e-07 gives the digits 15 and e = -7,
    // with the sign put back at the end.
    std::string digits = text.substr(negative ? 1 : 0, e_mark - (negative ? 1 : 0));
    std::erase(digits, '.');
    const int e = std::stoi(text.substr(e_mark + 1));
    std::string out;
    if (e < -4 || e > 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const std::string magnitude = std::to_string(std::abs(e));
        out += std::string(e < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
    } else if (e < 0) {
        // With e = -4 and the digits 12, three zeros follow the point, which gives 0.00012.
        out = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    } else if (static_cast<std::size_t>(e) + 1 < digits.size()) {
        // The point falls inside the digits: 1235 with e = 2 becomes 123.5.
        out = digits;
        out.insert(static_cast<std::size_t>(e) + 1, ".");
    } else {
        // The digits end at or before the point, so zeros fill the gap: 1 with e = 2 becomes
        // 100.0.
        out = digits + std::string(static_cast<std::size_t>(e) + 1 - digits.size(), '0') + ".0";
    }
    return negative ? "-" + out : out;
}

TEST(FloatRepr, ShortDecimalsAtEveryExponentAgreeWithTheShortestText) {
    std::mt19937_64 rng(0x4B4F5256454C0105);
    for (int i = 0; i < 100000; ++i) {
        // 1 to 17 digits at exponents -25..25: every layout, every digit count,
        // and the doubles next to them (which need 16 or 17 digits).
        std::string text;
        const int n = 1 + static_cast<int>(rng() % 17);
        for (int k = 0; k < n; ++k)
            text += static_cast<char>('0' + (k == 0 ? 1 + rng() % 9 : rng() % 10));
        // The digits are written as a whole number, so n - 1 is taken off to make the drawn value
        // the exponent of the first digit. For 123 and a drawn exponent of 5 the text is 123e3.
        text += "e" + std::to_string(static_cast<int>(rng() % 51) - 25 - (n - 1));
        const double x = (rng() & 1) ? -std::stod(text) : std::stod(text);
        // The target 2 * x lies farther from zero for either sign, so the two neighbours sit on
        // both sides of x. The first digit is not 0, so x is not zero here.
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)}) {
            ASSERT_EQ(float_repr(y), reference_repr(y)) << text;
            ASSERT_EQ(float_repr_text(y).view(), float_repr(y)) << text;
        }
    }
}

TEST(FloatRepr, WholeNumbersAgreeWithTheShortestText) {
    // Random whole numbers of every length up to 2^53 and past it, and the
    // edges where the whole numbers stop being exact.
    std::mt19937_64 rng(0x4B4F5256454C0107);
    for (int i = 0; i < 100000; ++i) {
        const auto bits = 1 + static_cast<int>(rng() % 56);
        // bits runs from 1 to 56, so the shift stays between 8 and 63; a shift by 64 would be
        // undefined. Values above 2^53 may be rounded by the cast.
        const auto whole = static_cast<double>(rng() >> (64 - bits));
        const double x = (rng() & 1) ? -whole : whole;
        ASSERT_EQ(float_repr(x), reference_repr(x)) << x;
    }
    for (double x : {0x1p53, 0x1p53 - 1, 0x1p53 + 2, 0x1p52, 0x1p52 + 1, 1e15, 1e16,
                     999999999999999.0, 9999999999999998.0, -0x1p53 + 1, 1.0, 10.0})
        EXPECT_EQ(float_repr(x), reference_repr(x)) << x;
}

TEST(ComplexPartText, DropsOnlyAFinalPointZero) {
    // Just the ending ".0" goes: 100.0 becomes 100 with its zeros intact, and 1e+16 has nothing to
    // drop.
    const DoubleRow rows[] = {
        {1.0, "1"},      {-0.0, "-0"},  {0.0, "0"},      {2.5, "2.5"},
        {1e16, "1e+16"}, {kInf, "inf"}, {-kInf, "-inf"}, {100.0, "100"},
    };
    for (const DoubleRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(complex_part_text(row.x), row.text);
    }
    EXPECT_EQ(complex_part_text(-kNan), "nan");
}

TEST(ComplexRepr, RealPartShownUnlessPositiveZero) {
    struct Row {
        double re, im;
        const char* text;
    };
    // A real part of 0.0 is left out along with the parentheses, but -0.0 is shown because its
    // sign would be lost. A NaN imaginary part brings no sign, so it is joined with "+".
    const Row rows[] = {
        {0.0, 1.0, "1j"},           {0.0, -2.5, "-2.5j"},
        {0.0, 0.0, "0j"},           {0.0, -0.0, "-0j"},
        {0.0, kNan, "nanj"},        {-0.0, 1.0, "(-0+1j)"},
        {1.0, 2.0, "(1+2j)"},       {1.0, -2.0, "(1-2j)"},
        {1.5, 0.0, "(1.5+0j)"},     {1.0, -0.0, "(1-0j)"},
        {kNan, kNan, "(nan+nanj)"}, {1.0, kInf, "(1+infj)"},
        {1.0, -kInf, "(1-infj)"},   {1e16, 1e-5, "(1e+16+1e-05j)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(complex_repr(row.re, row.im), row.text);
    }
}

}  // namespace
}  // namespace ko::pyfmt
