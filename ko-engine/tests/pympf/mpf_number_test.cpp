// Multiple-precision floats: conversions in, the operators, and the rounding
// back to a double.
#include "pympf/mpf_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "pympf/mpf_arithmetic.h"
#include "pympf/mpf_constants.h"
#include "pympf/mpf_to_double.h"

namespace ko::mpf {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

MpfNumber D(double d) {
    return MpfNumber::from_double(d);
}

// Comparing bit patterns tells 0.0 from -0.0, which == treats as equal.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

TEST(MpfConversion, ExactIntegersAndDoubles) {
    constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(MpfNumber::from_i64(I64_MIN).precision(), CONVERSION_BITS);
    // The magnitude 2^63 does not fit in a signed 64-bit integer, so a conversion that negated the
    // value first would overflow here.
    EXPECT_EQ(mpf_compare(MpfNumber::from_i64(I64_MIN), parse_mpf("-9223372036854775808", 64)), 0);
    // 2^63 - 1 needs all 64 bits: exact, so one less than 2^63.
    const MpfNumber max = MpfNumber::from_i64(std::numeric_limits<std::int64_t>::max());
    // Passing through a double would round 2^63 - 1 up to 2^63, and the two would then compare
    // equal.
    EXPECT_LT(mpf_compare(max, parse_mpf("9223372036854775808", 64)), 0);
    EXPECT_FALSE(MpfNumber::from_i64(0).sign_bit());
    EXPECT_TRUE(D(-0.0).sign_bit());
    EXPECT_TRUE(D(std::nan("")).is_nan());
    EXPECT_TRUE(D(-INF).is_inf() && D(-INF).sign_bit());
}

// From 2^64 on, neighbouring 64-bit values are 2 apart, so every odd integer just above it is a
// tie. The right-hand texts are exact at their precision, and the comparison is by value although
// the precisions differ.
TEST(MpfConversion, DecimalTextRoundsToNearestEvenAt64Bits) {
    // 2^64 + 1 is a tie between 2^64 and 2^64 + 2 at 64 bits: even is 2^64.
    EXPECT_EQ(
        mpf_compare(parse_mpf("18446744073709551617", 64), parse_mpf("18446744073709551616", 65)),
        0);
    // 2^64 + 3 is a tie between 2^64 + 2 and 2^64 + 4: even mantissa is 2^64 + 4.
    EXPECT_EQ(
        mpf_compare(parse_mpf("18446744073709551619", 64), parse_mpf("18446744073709551620", 70)),
        0);
}

// A double keeps 53 of the 64 bits in the top word, which leaves 11 to drop; half of their range
// is 2^10, or 0x400.
TEST(MpfToDouble, RoundsTheTopWordTiesToEven) {
    // 1 + 2^-53 is exactly the 0x400 tie at 64 bits: even neighbour 1.0.
    const MpfNumber tie = mpf_sum(D(1.0), D(std::ldexp(1.0, -53)));
    EXPECT_EQ(mpf_to_f64(tie), 1.0);
    // 1 + 3 * 2^-53: tie above an odd mantissa, rounds up to 1 + 2^-51.
    const MpfNumber odd_tie = mpf_sum(D(1.0 + std::ldexp(1.0, -52)), D(std::ldexp(1.0, -53)));
    EXPECT_EQ(mpf_to_f64(odd_tie), 1.0 + std::ldexp(1.0, -51));
    // Any lower bit set past the tie rounds up.
    const MpfNumber above = mpf_sum(tie, D(std::ldexp(1.0, -100)));
    // The added bit lies 100 places below the leading one, outside the top 64-bit word, so the
    // rounding must also look at the lower words to see that this is no longer a tie.
    EXPECT_EQ(mpf_to_f64(above), 1.0 + std::ldexp(1.0, -52));
}

TEST(MpfToDouble, SpecialValuesAndRange) {
    // The sign of a negative zero is lost on the way back to a double, and == would not notice
    // either outcome.
    EXPECT_EQ(bits(mpf_to_f64(D(-0.0))), bits(0.0));
    EXPECT_TRUE(std::isnan(mpf_to_f64(D(std::nan("")))));
    EXPECT_EQ(mpf_to_f64(D(-INF)), -INF);
    const MpfNumber huge = mpf_product(D(1e308), D(1e308));
    // The product, about 1e616, is still finite as a multiple-precision number; it becomes
    // infinite only when converted to a double.
    EXPECT_EQ(mpf_to_f64(huge), INF);
    EXPECT_EQ(mpf_to_f64(huge.negated()), -INF);
    const MpfNumber tiny = mpf_product(D(1e-308), D(1e-308));
    EXPECT_EQ(mpf_to_f64(tiny), 0.0);
    // The smallest subnormal survives the scaling.
    const double denorm = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(mpf_to_f64(mpf_product(D(denorm), D(1.0))), denorm);
    // A third of the smallest subnormal is below half of it, so it rounds to zero.
    EXPECT_EQ(mpf_to_f64(mpf_quotient(D(denorm), D(3.0), 128)), 0.0);
    // Half the smallest subnormal and a little more: 53 bits round it to the
    // exact half, which the scaling then rounds to even, zero (one rounding
    // would have given the smallest subnormal).
    const MpfNumber half = mpf_quotient(D(denorm), D(2.0), 128);
    // The half is 2^-1075 and this addend 2^-1140, so their sum spans 66 bits and loses the addend
    // in the rounding to 53.
    const MpfNumber beyond_53_bits = mpf_quotient(D(denorm), D(std::ldexp(1.0, 66)), 128);
    // This addend is 2^-1100. The sum spans only 26 bits, so it passes the first rounding whole
    // and is still above the half when scaled.
    const MpfNumber within_53_bits = mpf_quotient(D(denorm), D(std::ldexp(1.0, 26)), 128);
    EXPECT_EQ(mpf_to_f64(half), 0.0);
    EXPECT_EQ(mpf_to_f64(mpf_sum(half, beyond_53_bits)), 0.0);
    EXPECT_EQ(mpf_to_f64(mpf_sum(half, within_53_bits)), denorm);
}

TEST(MpfArithmetic, OperatorsCarry128Bits) {
    const MpfNumber third = *mpf_divide(D(1.0), D(3.0));
    EXPECT_EQ(third.precision(), OPERATOR_BITS);
    // (1/3) * 3 at 128 bits rounds back to exactly 1.
    EXPECT_EQ(mpf_to_f64(mpf_product(third, D(3.0))), 1.0);
    EXPECT_EQ(mpf_to_f64(mpf_difference(D(0.1), D(0.1))), 0.0);
}

// A zero divisor of either sign is reported as a fault, not as an infinity. Infinite and NaN
// divisors go through as ordinary operands and give 0 and NaN.
TEST(MpfArithmetic, DivisionByZeroOnlyForFiniteZero) {
    EXPECT_EQ(mpf_divide(D(1.0), D(0.0)).error(), MpfFault::ZeroDivision);
    EXPECT_EQ(mpf_divide(D(1.0), D(-0.0)).error(), MpfFault::ZeroDivision);
    EXPECT_EQ(mpf_to_f64(*mpf_divide(D(1.0), D(INF))), 0.0);
    EXPECT_TRUE(std::isnan(mpf_to_f64(*mpf_divide(D(1.0), D(std::nan(""))))));
}

struct PowRow {
    const char* name;
    double a;
    double b;
    // When a value is present, the fault field is not looked at.
    std::optional<double> value;  // nothing: the fault below
    MpfFault fault = MpfFault::ZeroDivision;
};

TEST(MpfPower, IntegerAndGeneralPaths) {
    const double NaN = std::nan("");
    // The rows with base -1 show where the paths part: 999999999 is still multiplied out as an
    // integer power and gives -1, while 1e9 takes the general path, which refuses a negative base
    // even for a whole exponent. The refusal goes by the sign, so -0 and -inf fail there too, yet
    // -0 ** -2 reports division by zero. A zero base gives 0 even for a NaN exponent, unlike
    // std::pow.
    const PowRow rows[] = {
        {"0 ** -1", 0.0, -1.0, std::nullopt, MpfFault::ZeroDivision},
        {"-0 ** -2", -0.0, -2.0, std::nullopt, MpfFault::ZeroDivision},
        {"0 ** 0", 0.0, 0.0, 1.0},
        {"0 ** 0.5", 0.0, 0.5, 0.0},
        {"0 ** -0.5", 0.0, -0.5, std::nullopt, MpfFault::ZeroDivision},
        {"0 ** nan", 0.0, NaN, 0.0},
        {"0 ** inf", 0.0, INF, 0.0},
        {"0 ** -inf", 0.0, -INF, std::nullopt, MpfFault::ZeroDivision},
        {"-8 ** 3", -8.0, 3.0, -512.0},
        {"-8 ** (1/3)", -8.0, 1.0 / 3.0, std::nullopt, MpfFault::ComplexPower},
        {"-0 ** 0.5", -0.0, 0.5, std::nullopt, MpfFault::ComplexPower},
        {"-inf ** 0.5", -INF, 0.5, std::nullopt, MpfFault::ComplexPower},
        {"-1 ** 1e9 takes the general path", -1.0, 1e9, std::nullopt, MpfFault::ComplexPower},
        {"-1 ** 999999999", -1.0, 999999999.0, -1.0},
        {"2 ** -2", 2.0, -2.0, 0.25},
        {"4 ** 0.5", 4.0, 0.5, 2.0},
        {"inf ** -1", INF, -1.0, 0.0},
        {"1 ** 1e9", 1.0, 1e9, 1.0},
        {"2 ** 0.5", 2.0, 0.5, std::sqrt(2.0)},
    };
    for (const PowRow& row : rows) {
        SCOPED_TRACE(row.name);
        const MpfResult r = mpf_pow(D(row.a), D(row.b));
        if (row.value) {
            // A failed ASSERT leaves the whole test, so the result is not dereferenced without a
            // value, but the remaining rows are not run either.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(mpf_to_f64(*r), *row.value);
        } else {
            ASSERT_FALSE(r.has_value());
            EXPECT_EQ(r.error(), row.fault);
        }
    }
}

TEST(MpfConstants, RegisteredPerThreadOnFirstUse) {
    // Both flags start at the opposite of what is expected, so the checks cannot pass unless the
    // worker has set them.
    bool before = true;
    bool after = false;
    // A fresh thread is needed because registration is per thread, and earlier tests may already
    // have triggered it on this one.
    std::thread worker([&] {
        before = constants_registered();
        (void)parse_mpf("12345", 64);
        after = constants_registered();
    });
    // The join must come before the flags are read: it makes the worker's writes visible here and
    // rules out a data race.
    worker.join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace ko::mpf
