/*
 * Checks the decimal text of big integers under the 4300-digit limit, the repr that stands in when
 * that text is refused, and the texts of fractions, which have no such limit. Most of the numbers
 * sit right at the limit, where an estimate from the bit length is not enough to decide.
 */
#include "pyfmt/int_text.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "py/big_int_value.h"
#include "support/value_builders.h"

namespace ko::pyfmt {
namespace {

using py::testing::power;

const char* const kLimitMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; use "
    "sys.set_int_max_str_digits() to increase the limit";

void expect_refused(const mpz_class& x) {
    auto text = int_text_limited(x);
    ASSERT_FALSE(text.has_value());
    EXPECT_EQ(text.error().kind, FormatErrorKind::Value);
    EXPECT_EQ(text.error().message, kLimitMessage);
}

// -9223372036854775809 is one below the 64-bit minimum and 2^64 one above the unsigned maximum, so
// neither fits a machine integer.
TEST(IntTextLimited, SmallNumbers) {
    EXPECT_EQ(*int_text_limited(mpz_class(0)), "0");
    EXPECT_EQ(*int_text_limited(mpz_class("-9223372036854775809")), "-9223372036854775809");
    EXPECT_EQ(*int_text_limited(power(2, 64)), "18446744073709551616");
}

// 10^4300 - 1, 10^4300 and 2^14284 all have 14285 bits, yet the first and last have 4300 digits
// and the middle one 4301. At this length the digits themselves have to settle the matter.
TEST(IntTextLimited, DigitLimitAtTheBoundaryBitLengths) {
    const mpz_class largest = power(10, 4300) - 1;  // 4300 nines, 14285 bits
    ASSERT_EQ(py::bit_length(largest), 14285u);
    EXPECT_EQ(int_text_limited(largest)->size(), 4300u);
    const mpz_class negative = -largest;
    // The sign does not count towards the limit, so an accepted text can be 4301 characters long.
    EXPECT_EQ(int_text_limited(negative)->size(), 4301u);

    const mpz_class smallest_refused = power(10, 4300);  // 4301 digits, 14285 bits
    ASSERT_EQ(py::bit_length(smallest_refused), 14285u);
    expect_refused(smallest_refused);
    expect_refused(-smallest_refused);

    const mpz_class low_power = power(2, 14284);  // 14285 bits, 4300 digits
    EXPECT_EQ(int_text_limited(low_power)->size(), 4300u);

    expect_refused(power(2, 14288));  // 14289 bits: refused by length alone
    expect_refused(power(2, 100000));
}

// The repr never shows the refusal as an error here but gives the bit length instead, without the
// sign: -2^20000 reads as 20001 bits.
TEST(BigIntRepr, ShowsTheBitLengthWhenRefused) {
    EXPECT_EQ(big_int_repr(power(10, 4300)), "<int of 14285 bits>");
    const mpz_class negative = -power(2, 20000);
    EXPECT_EQ(big_int_repr(negative), "<int of 20001 bits>");
    EXPECT_EQ(big_int_repr(power(10, 30)), "1000000000000000000000000000000");
}

// The plain text drops a denominator of 1, while the repr keeps both numbers.
TEST(FractionTexts, PlainAndRepr) {
    const mpq_class three(3, 1), minus_half(-1, 2);
    EXPECT_EQ(fraction_text(three), "3");
    EXPECT_EQ(fraction_text(minus_half), "-1/2");
    EXPECT_EQ(fraction_repr(minus_half), "Fraction(-1, 2)");
    EXPECT_EQ(fraction_repr(three), "Fraction(3, 1)");
    // No digit limit for fractions.
    const mpz_class huge = power(10, 5000);
    EXPECT_EQ(fraction_text(mpq_class(huge)).size(), 5001u);
}

}  // namespace
}  // namespace ko::pyfmt
