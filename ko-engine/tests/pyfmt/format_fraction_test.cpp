/*
 * Pins down how exact rationals turn into text and into doubles. Fixed-point specs are rounded
 * from the exact value, while other specs print the digits of the nearest double, so one third
 * gives a hundred threes under one spec and 0.333333 under another. The closing tests check
 * py::nearest_double by itself, first on hand-picked ties and range limits and then by a round
 * trip over seeded doubles.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include "py/big_int_value.h"
#include "pyfmt/fraction_format.h"
#include "support/value_builders.h"
#include "test_doubles.h"

namespace ko::pyfmt {
namespace {

using py::testing::power;

std::string format(const mpq_class& q, const char* spec) {
    return format_fraction(q, spec);
}

// GMP's two-argument constructor does not reduce, and its rational arithmetic expects lowest terms
// with a positive denominator, so operands built at run time go through here. The literal pairs
// used directly elsewhere are already reduced. The denominator must not be zero, because
// canonicalize would divide by it.
mpq_class fraction(const mpz_class& num, const mpz_class& den) {
    mpq_class q(num, den);
    q.canonicalize();
    return q;
}

// 5/2 and 7/2 are both ties and land on 2 and 4, which rules out rounding halves up. -1/3 must
// give 0, where a floor would give -1, and 2/3 must give 1, where truncation would give 0.
TEST(FractionRoundHalfEven, TiesGoToEven) {
    struct Row {
        long num, den, rounded;
    };
    const Row rows[] = {
        {5, 2, 2}, {7, 2, 4},  {-5, 2, -2}, {-7, 2, -4}, {-1, 3, 0}, {2, 3, 1},    {-2, 3, -1},
        {1, 2, 0}, {-1, 2, 0}, {3, 2, 2},   {10, 1, 10}, {0, 1, 0},  {-11, 4, -3}, {-9, 4, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.num << "/" << row.den);
        EXPECT_EQ(fraction_round_half_even(mpq_class(row.num, row.den)), row.rounded);
    }
}

// 1/8 is 0.125, a tie at two places that keeps the even 0.12, while 3/8 is 0.375 and goes up to
// 0.38. -1/1000 rounds to zero yet keeps its minus sign. An empty spec gives the plain text,
// without the denominator when it is 1.
TEST(FormatFraction, ExactFixedPoint) {
    struct Row {
        long num, den;
        const char* spec;
        const char* text;
    };
    const Row rows[] = {
        {1, 3, ".2f", "0.33"},     {1, 3, ".+2f", "0.33"}, {-1, 1000, ".2f", "-0.00"},
        {5, 2, ".0f", "2"},        {7, 2, ".0f", "4"},     {-5, 2, ".0f", "-2"},
        {1, 8, ".2f", "0.12"},     {3, 8, ".2f", "0.38"},  {-1, 3, ".12f", "-0.333333333333"},
        {22, 7, ".5f", "3.14286"}, {1, 3, ".3f", "0.333"}, {3, 1, "", "3"},
        {-1, 2, "", "-1/2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.num << "/" << row.den << " '" << row.spec << "'");
        EXPECT_EQ(format(mpq_class(row.num, row.den), row.spec), row.text);
    }
}

TEST(FormatFraction, LongPrecisionIsUsedInFull) {
    // The exact third, not the binary value of the nearest double.
    EXPECT_EQ(format(mpq_class(1, 3), ".100f"), "0." + std::string(100, '3'));
    // A plus sign before the precision digits is accepted on this path, although parse_format_spec
    // refuses it.
    EXPECT_EQ(format(mpq_class(2, 3), ".+20f"), "0.66666666666666666667");
    // A huge value keeps every digit: Fractions have no digit limit.
    const mpq_class huge(power(10, 5000), 1);
    EXPECT_EQ(format(huge, ".2f"), "1" + std::string(5000, '0') + ".00");
}

// Specs ending in "f" whose precision cannot be used still print six places, as if none had been
// given, whereas ".2xf" yields the double's shortest round-trip text.
TEST(FormatFraction, OtherSpecsGoThroughTheNearestDouble) {
    const mpq_class third(1, 3);
    EXPECT_EQ(format(third, ".3e"), "3.333e-01");
    EXPECT_EQ(format(third, "g"), "0.333333");
    EXPECT_EQ(format(third, ">8.2f"), "    0.33");
    EXPECT_EQ(format(third, ".f"), "0.333333");
    EXPECT_EQ(format(third, ".-2f"), "0.333333");
    EXPECT_EQ(format(third, ".2xf"), "0.3333333333333333");       // a two-letter type
    EXPECT_EQ(format(third, ".12345678901234567f"), "0.333333");  // 17 digits: float path
    EXPECT_EQ(format(third, ".70000f"), "0.333333");              // beyond the precision bound
    EXPECT_EQ(format(mpq_class(-1, 1000), ",.2f"), "-0.00");
    // Beyond the double range: infinity and zero, no error.
    EXPECT_EQ(format(fraction(power(10, 400), 1), "g"), "inf");
    EXPECT_EQ(format(fraction(-power(10, 400), 1), "e"), "-inf");
    EXPECT_EQ(format(fraction(1, power(10, 400)), "e"), "0.000000e+00");
    // 2^-1074 is the smallest positive double, so it survives the conversion where 10^-400 becomes
    // zero.
    EXPECT_EQ(format(fraction(1, power(2, 1074)), "g"), "4.94066e-324");
}

TEST(NearestDouble, RationalsRoundOnceTiesToEven) {
    struct Row {
        mpz_class num, den;
        double expected;
    };
    // Doubles from 2^53 up to 2^54 are two apart. 2^53 + 1 is therefore halfway between 2^53 and
    // 2^53 + 2 and goes down to the even significand, while 2^53 + 3 goes up to 2^53 + 4.
    const mpz_class two53 = power(2, 53);
    // The largest double is 2^1024 - 2^971, which makes 2^1024 - 2^970 the midpoint before
    // overflow. The tie goes to infinity, and an integer one smaller stays at the maximum.
    const Row rows[] = {
        {1, 3, 1.0 / 3.0},
        {-1, 10, -0.1},
        {two53 + 1, 1, 9007199254740992.0},      // tie: even
        {two53 + 3, 1, 9007199254740996.0},      // tie: even, upwards
        {2 * two53 + 1, 2, 9007199254740992.0},  // (2^54+1)/2 is a tie at 2^53 + 0.5
        {3, power(2, 1075), 1e-323},             // 1.5 subnormal units: even, 2 units
        {1, power(2, 1075), 0.0},                // half a unit: even, zero
        {-1, power(2, 1075) - 1, -5e-324},       // just above half a unit
        {power(2, 1024), 1, std::numeric_limits<double>::infinity()},
        {power(2, 1024) - power(2, 970), 1, std::numeric_limits<double>::infinity()},
        {power(2, 1024) - power(2, 970) - 1, 1, std::numeric_limits<double>::max()},
        {power(10, 400) + 1, power(10, 400), 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        // Bits are compared because 0.0 == -0.0 holds for doubles, so plain equality would miss a
        // wrong sign of zero.
        EXPECT_EQ(py::testing::bits_of(py::nearest_double(row.num, row.den)),
                  py::testing::bits_of(row.expected));
    }
    // The integer conversion has to break this tie as the quotient (2^53 + 1)/1 does in the table.
    const mpz_class tie_integer = two53 + 1;
    EXPECT_EQ(*py::big_to_double(tie_integer), 9007199254740992.0);
}

// Every double's exact rational reads back as that double.
TEST(NearestDouble, ExactRationalsOfDoublesReadBack) {
    testing::SplitMix64 rng(0x5EED);
    for (int i = 0; i < 2000; ++i) {
        const double x = testing::next_double(rng);
        // GMP has no infinity or NaN, so the draws must be finite for this constructor.
        const mpq_class q(x);  // exact
        // A rational has no negative zero: a draw of -0.0 reads back as 0.0, and the expected side
        // is adjusted to match.
        EXPECT_EQ(py::testing::bits_of(py::nearest_double(q.get_num(), q.get_den())),
                  py::testing::bits_of(x == 0.0 ? 0.0 : x));
    }
}

}  // namespace
}  // namespace ko::pyfmt
