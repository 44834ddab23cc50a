/*
 * Checks format_sig, which writes a double with at most n significant digits in the style of the
 * "g" format, dropping trailing zeros after the point. Small tables cover rounding, the switch to
 * exponent form and non-finite values. The last test replays a seeded sequence of draws against a
 * file of expected texts.
 */
#include "pyfmt/format_sig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/value_builders.h"
#include "test_doubles.h"

namespace ko::pyfmt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Row {
    double x;
    unsigned n;
    const char* text;
};

void expect_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.text << " (n=" << row.n << ")");
        EXPECT_EQ(format_sig(row.x, row.n), row.text);
    }
}

TEST(FormatSig, SixDigits) {
    expect_rows({
        {1234567, 6, "1.23457e+06"},
        {123456, 6, "123456"},
        {123456.5, 6, "123456"},  // a tie keeps the even digit
        {123457.5, 6, "123458"},
        {0.0001, 6, "0.0001"},
        {0.00001234, 6, "1.234e-05"},
        {100.0, 6, "100"},
        {1e16, 6, "1e+16"},
        {-0.0, 6, "-0"},
        {0.0, 6, "0"},
        {9.9999996, 6, "10"},  // the carry raises the exponent
        {1e20, 6, "1e+20"},
        {1.5e20, 6, "1.5e+20"},
        {-2.5, 6, "-2.5"},
        {0.1 + 0.2, 12, "0.3"},
        {1.0 / 3.0, 12, "0.333333333333"},
    });
}

// 2.5, 3.5 and 0.25 are exact in binary, so they are real ties and go to the even digit.
TEST(FormatSig, FewDigits) {
    expect_rows({
        {1234.5, 4, "1234"},
        {0.000123456, 4, "0.0001235"},
        {12345678.9, 4, "1.235e+07"},
        {2.5, 1, "2"},
        {3.5, 1, "4"},
        {7.3, 0, "7"},  // 0 digits counts as 1
        {0.25, 1, "0.2"},
        {0.35, 1, "0.3"},  // 0.35 is below the tie in binary
    });
}

// 9999.5 rounds to 10000 at four digits, which lifts the exponent from 3 to 4 and so reaches n. In
// the other direction, 0.000099999 rounds up to 0.0001 and leaves exponent form.
TEST(FormatSig, ExponentFormIsDecidedAfterRounding) {
    expect_rows({
        {9999.4, 4, "9999"},
        {9999.5, 4, "1e+04"},
        {0.000099999, 4, "0.0001"},
        {0.000099994, 4, "9.999e-05"},
        {999999.5, 6, "1e+06"},
    });
}

TEST(FormatSig, LongExponentsAndNonFinite) {
    expect_rows({
        {1e-300, 6, "1e-300"},
        {1.5e300, 6, "1.5e+300"},
        {5e-324, 6, "4.94066e-324"},
        {kInf, 6, "inf"},
        {-kInf, 6, "-inf"},
    });
    // Infinity keeps its sign, but NaN loses it.
    EXPECT_EQ(format_sig(std::nan(""), 6), "nan");
    EXPECT_EQ(format_sig(-std::nan(""), 6), "nan");
}

TEST(FormatSig, ManyDigitsAreExact) {
    EXPECT_EQ(format_sig(0.1, 30), "0.100000000000000005551115123126");
    EXPECT_EQ(format_sig(5e-324, 60),
              "4.94065645841246544176568792868221372365059802614324764425586e-324");
    // All of 2^-1074's 751 significant digits, then zeros that are dropped.
    const std::string all = format_sig(5e-324, FORMAT_SIG_MAX_DIGITS);
    // The size is 751 digits, one decimal point and the five characters of "e-324".
    EXPECT_EQ(all.size(), 751u + 1 + 5);
    EXPECT_TRUE(all.ends_with("625e-324"));
    EXPECT_EQ(format_sig(5e-324, 4000000000u), all);
    // With n far above the exponent the fixed form is chosen, so 1.5e300 is written out as an
    // integer of 301 digits.
    EXPECT_EQ(format_sig(1.5e300, 4000000000u).size(), 301u);
}

// 10k seeded (x, n) draws against CPython's format(x, '.{n}g').
TEST(FormatSig, MatchesExpectedTexts) {
    const std::vector<std::string> expected = testing::read_lines("format_sig.txt");
    // Without this check an empty list would pass, since the loop would have nothing to compare.
    ASSERT_EQ(expected.size(), 10000u);
    testing::SplitMix64 rng(testing::SIG_SEED);
    int mismatches = 0;
    for (const std::string& want : expected) {
        // Line i of the file belongs to the i-th pair, with x drawn before n. Swapping the draws
        // or adding one would shift all the pairs after it.
        const double x = testing::next_double(rng);
        const auto n = static_cast<unsigned>(rng.next() % 20 + 1);
        const std::string got = format_sig(x, n);
        if (got != want) {
            ADD_FAILURE() << "bits " << std::hex << py::testing::bits_of(x) << std::dec
                          << " n=" << n << ": got " << got << ", want " << want;
            // Ten mismatches are enough to show a pattern, and a shifted sequence would otherwise
            // report thousands.
            if (++mismatches == 10) break;
        }
    }
}

}  // namespace
}  // namespace ko::pyfmt
