#include "pyfmt/float_repr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(FloatRepr, NanHasNoSign) {
    EXPECT_EQ(float_repr(kNan), "nan");
    EXPECT_EQ(float_repr(-kNan), "nan");
}

// 100k seeded doubles (arbitrary bit patterns, subnormals, short decimals, whole
// numbers, ties) against CPython's repr, and each text reads back to its double.
TEST(FloatRepr, MatchesExpectedTextsAndReadsBack) {
    const std::vector<std::string> expected = testing::read_lines("float_repr.txt");
    ASSERT_EQ(expected.size(), 100000u);
    testing::SplitMix64 rng(testing::REPR_SEED);
    int mismatches = 0;
    for (const std::string& want : expected) {
        const double x = testing::next_double(rng);
        const std::string got = float_repr(x);
        const std::optional<double> back = num::read_decimal(got);
        if (got != want || !back || bits_of(*back) != bits_of(x)) {
            ADD_FAILURE() << "bits " << std::hex << bits_of(x) << ": got " << got << ", want "
                          << want;
            if (++mismatches == 10) break;
        }
    }
}

TEST(ComplexPartText, DropsOnlyAFinalPointZero) {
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
