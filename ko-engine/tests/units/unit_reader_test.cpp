/*
 * Tests the reader that turns a unit text into a dimension, a scale and an offset, or into an
 * error message. Most tests are tables handed to check_all, which has one overload for accepted
 * texts and one for refused ones and runs every row through parse_unit. The last two tests go a
 * level lower: they tokenize a text themselves and check how far unit_factor and
 * parse_unit_product move the token stream. The exact wording of the messages is part of what is
 * tested.
 */
#include "units/unit_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "units/unit_test_support.h"

namespace ko::units {
namespace {

using test_support::dim_text;
using test_support::expect_refused;
using test_support::expect_unit;
using test_support::exponents;

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

// Takes the dimension by value and returns the changed copy, so the shared constants below stay as
// they are. It is needed for fractional exponents such as 1/2, while the lists given to exponents
// here hold whole numbers.
Dimensions with(Dimensions dim, std::size_t index, Ratio r) {
    dim[index] = r;
    return dim;
}

// Positions count from 0: mass, length, time, current and temperature come first and angle is
// last. A newton metre, kg·m²/s², is therefore {1, 2, -2, 0, 0, 0, 0, 0}.
const Dimensions NONE = exponents({0, 0, 0, 0, 0, 0, 0, 0});
const Dimensions LENGTH_1 = exponents({0, 1, 0, 0, 0, 0, 0, 0});
const Dimensions LENGTH_2 = exponents({0, 2, 0, 0, 0, 0, 0, 0});
const Dimensions CELSIUS_DIM = exponents({0, 0, 0, 0, 1, 0, 0, 0});
const Dimensions ANGLE_1 = exponents({0, 0, 0, 0, 0, 0, 0, 1});

// The offset defaults to 0, so only the rows for Celsius need to spell it out.
struct AcceptRow {
    std::string_view text;
    Dimensions dim;
    double scale;
    double offset = 0.0;
};

void check_all(std::span<const AcceptRow> rows) {
    for (const AcceptRow& row : rows) {
        SCOPED_TRACE(row.text);
        expect_unit(parse_unit(row.text), row.dim, row.scale, row.offset);
    }
}

struct RefuseRow {
    std::string_view text;
    std::string_view message;
};

// The element type of the table selects the overload: an array of RefuseRow converts only to this
// span, an array of AcceptRow only to the other.
void check_all(std::span<const RefuseRow> rows) {
    for (const RefuseRow& row : rows) {
        SCOPED_TRACE(row.text);
        expect_refused(parse_unit(row.text), std::string(row.message));
    }
}

TEST(ParseUnit, SquareWrittenThreeWaysIsOneUnit) {
    const AcceptRow rows[] = {
        {"m\u00B2", LENGTH_2, 1}, {"m**2", LENGTH_2, 1}, {"m^2", LENGTH_2, 1},
        {"m ^2", LENGTH_2, 1},  // white space before "^" is skipped between tokens
        {" m^2 ", LENGTH_2, 1},
    };
    check_all(rows);
}

TEST(ParseUnit, Products) {
    // Operators of equal rank apply from left to right, so in "m/s*kg" only the second is divided
    // by, and "kg/m/s" divides twice. Scales follow along: "%*%" is 0.01 times 0.01, and "1/%" is
    // 1 over 0.01, which is 100.
    const AcceptRow rows[] = {
        {"m/s\u00B2", exponents({0, 1, -2, 0, 0, 0, 0, 0}), 1},
        {"kg/m/s", exponents({1, -1, -1, 0, 0, 0, 0, 0}), 1},  // kg/(m·s)
        {"m/s*kg", exponents({1, 1, -1, 0, 0, 0, 0, 0}), 1},   // m·kg/s
        {"m/s^2", exponents({0, 1, -2, 0, 0, 0, 0, 0}), 1},
        {"(m/s)^2", exponents({0, 2, -2, 0, 0, 0, 0, 0}), 1},
        {"N\u00B7m", exponents({1, 2, -2, 0, 0, 0, 0, 0}), 1},
        {"N\u22C5m", exponents({1, 2, -2, 0, 0, 0, 0, 0}), 1},
        {"N * m", exponents({1, 2, -2, 0, 0, 0, 0, 0}), 1},
        {"m\t/\u00A0s", exponents({0, 1, -1, 0, 0, 0, 0, 0}), 1},
        {"km/h", exponents({0, 1, -1, 0, 0, 0, 0, 0}), 1000.0 / 3600.0},
        {"mi/h", exponents({0, 1, -1, 0, 0, 0, 0, 0}), 0.44704},
        {"W/(m^2*K)", exponents({1, 0, -3, 0, -1, 0, 0, 0}), 1},
        {"K/s", exponents({0, 0, -1, 0, 1, 0, 0, 0}), 1},
        {"kg*m^2/s^2", exponents({1, 2, -2, 0, 0, 0, 0, 0}), 1},
        {"((m))", LENGTH_1, 1},
        {"m/m", NONE, 1},
        {"h/h", NONE, 1},
        {"%/%", NONE, 1},
        {"%*%", NONE, 0.0001},
        {"1/%", NONE, 100},
    };
    check_all(rows);
}

TEST(ParseUnit, DimensionlessAndPercent) {
    // "1" is the only number that stands as a factor, with no dimension and scale 1. It lets a
    // reciprocal be written: "1/min" is 1/60 per second.
    const AcceptRow rows[] = {
        {"1", NONE, 1},
        {"1/min", exponents({0, 0, -1, 0, 0, 0, 0, 0}), 0.016666666666666666},
        {"1/h", exponents({0, 0, -1, 0, 0, 0, 0, 0}), 0.0002777777777777778},
        {"%", NONE, 0.01},
        {"1^2", NONE, 1},
        {"(1)", NONE, 1},
        {"1*1", NONE, 1},
    };
    check_all(rows);
}

TEST(ParseUnit, AnglesAreADimension) {
    // Angles keep an exponent of their own with the radian at scale 1. "rev/min" is 2π/60, about
    // 0.1047, and "deg^2" squares π/180 along with the exponent.
    const AcceptRow rows[] = {
        {"\u00B0", ANGLE_1, 0.017453292519943295},
        {"deg", ANGLE_1, 0.017453292519943295},
        {"rev", ANGLE_1, 6.283185307179586},
        {"rad", ANGLE_1, 1},
        {"rev/min", exponents({0, 0, -1, 0, 0, 0, 0, 1}), 0.10471975511965977},
        {"deg^2", exponents({0, 0, 0, 0, 0, 0, 0, 2}), 0.00030461741978670857},
    };
    check_all(rows);
    // Both count events per time, but rpm also carries an angle. If angles were dimensionless, the
    // two would become interchangeable.
    EXPECT_NE(dim_text(parse_unit("rpm")->dim), dim_text(parse_unit("Hz")->dim));
}

TEST(ParseUnit, CelsiusFormsCarryTheOffset) {
    // Parentheses around a single offset unit combine nothing, so the offset survives them at any
    // depth shown. K has the same dimension and scale and differs only by its offset of 0.
    const AcceptRow rows[] = {
        {"\u00B0C", CELSIUS_DIM, 1, 273.15},   {"degC", CELSIUS_DIM, 1, 273.15},
        {"(\u00B0C)", CELSIUS_DIM, 1, 273.15}, {"((degC))", CELSIUS_DIM, 1, 273.15},
        {" \u00B0C ", CELSIUS_DIM, 1, 273.15}, {"K", CELSIUS_DIM, 1, 0},
    };
    check_all(rows);
}

TEST(ParseUnit, OffsetUnitsCannotBeCombinedOrPowered) {
    // The rule looks at the form, not at the outcome: "degC^1" would change nothing and
    // "degC/degC" would cancel, yet both are refused.
    const RefuseRow rows[] = {
        {"\u00B0C/s", "an offset unit cannot be combined with another unit"},
        {"\u00B0C\u00B7m", "an offset unit cannot be combined with another unit"},
        {"s*\u00B0C", "an offset unit cannot be combined with another unit"},
        {"degC/degC", "an offset unit cannot be combined with another unit"},
        {"(\u00B0C)/s", "an offset unit cannot be combined with another unit"},
        {"(\u00B0C*m)", "an offset unit cannot be combined with another unit"},
        {"1/degC", "an offset unit cannot be combined with another unit"},
        {"\u00B0C^2", "an offset unit cannot be raised to a power"},
        {"\u00B0C\u00B2", "an offset unit cannot be raised to a power"},
        {"(\u00B0C)^2", "an offset unit cannot be raised to a power"},
        {"degC^-1", "an offset unit cannot be raised to a power"},
        {"degC^1", "an offset unit cannot be raised to a power"},
        // The exponent is read before the offset is looked at, and the right
        // factor before the combination.
        {"\u00B0C^(1/0)", "not a unit: \u00B0C^(1/0)"},
        {"\u00B0C/x", "unknown unit: x"},
    };
    check_all(rows);
}

TEST(ParseUnit, Exponents) {
    // The exponent multiplies the dimension and is applied to the scale as a power: "h^0.5" is the
    // square root of 3600, so 60, and "km^( -3 / 2 )" is 1000 to the power -1.5. Some expected
    // scales, such as 9.999999999999998 for the cube root of 1000, include the rounding of double
    // arithmetic.
    const AcceptRow rows[] = {
        {"m^(1/2)", with(NONE, LENGTH, {1, 2}), 1},
        {"m^0.5", with(NONE, LENGTH, {1, 2}), 1},
        {"m^-1", with(NONE, LENGTH, {-1, 1}), 1},
        {"m^-0.25", with(NONE, LENGTH, {-1, 4}), 1},
        {"m^( -3 / 2 )", with(NONE, LENGTH, {-3, 2}), 1},
        {"m^(\u00A04\t/ 6\u3000)", with(NONE, LENGTH, {2, 3}), 1},
        {"s^\u22121", with(NONE, TIME, {-1, 1}), 1},
        {"m^0", NONE, 1},
        {"m^00", NONE, 1},
        {"km^0", NONE, 1},
        {"km^( -3 / 2 )", with(NONE, LENGTH, {-3, 2}), 3.1622776601683795e-05},
        {"km^(1/3)", with(NONE, LENGTH, {1, 3}), 9.999999999999998},  // 1000 to the double 1/3
        {"cm\u00B3", exponents({0, 3, 0, 0, 0, 0, 0, 0}), 1.0000000000000002e-06},
        {"ft^2", LENGTH_2, 0.09290304},
        {"h^0.5", with(NONE, TIME, {1, 2}), 60},
        {"mm^0.5", with(NONE, LENGTH, {1, 2}), 0.03162277660168379},
        {"min^-2", exponents({0, 0, -2, 0, 0, 0, 0, 0}), 0.0002777777777777778},
    };
    check_all(rows);

    // A power on a group reaches each dimension inside it, so both mass and length become 1/2.
    Dimensions root{};
    root[MASS] = {1, 2};
    root[LENGTH] = {1, 2};
    expect_unit(parse_unit("(kg*m)^(1/2)"), root, 1);

    // A farad is s⁴·A²/(kg·m²), so times 3/2 the exponents -1, -2, 4 and 2 become -3/2, -3, 6 and
    // 3.
    Dimensions farad_power{};
    farad_power[MASS] = {-3, 2};
    farad_power[LENGTH] = {-3, 1};
    farad_power[TIME] = {6, 1};
    farad_power[CURRENT] = {3, 1};
    expect_unit(parse_unit("F^1.5"), farad_power, 1);
}

TEST(ParseUnit, CallersTextInNotAUnit) {
    // Several rows are near-misses of accepted forms. White space may stand before "^" but not
    // after it, a decimal exponent takes no parentheses, and a factor takes one exponent, so
    // "m^2^3" is refused instead of being grouped either way.
    const RefuseRow rows[] = {
        {"m2", "not a unit: m2"},
        {"m^+2", "not a unit: m^+2"},
        {"m^ 2", "not a unit: m^ 2"},
        {"m^(1.5)", "not a unit: m^(1.5)"},
        {"m^(1/0)", "not a unit: m^(1/0)"},
        {"m^2^3", "not a unit: m^2^3"},
        {"10", "not a unit: 10"},
        {"1.5", "not a unit: 1.5"},
        {"2", "not a unit: 2"},
        {"1m", "not a unit: 1m"},
        {"1_", "not a unit: 1_"},
        {"m)", "not a unit: m)"},
        {"m/", "not a unit: m/"},
        {"/m", "not a unit: /m"},
        {"*m", "not a unit: *m"},
        {"^2", "not a unit: ^2"},
        {"()", "not a unit: ()"},
        {"m*/s", "not a unit: m*/s"},
        {"\u00B0 C", "not a unit: \u00B0 C"},
        {"N m", "not a unit: N m"},
        {"m,s", "not a unit: m,s"},
        {"m-1", "not a unit: m-1"},
        {"1 1", "not a unit: 1 1"},
        {"m***2", "not a unit: m***2"},
        // Exactly as passed: before normalisation and trimming.
        {"  m2 ", "not a unit:   m2 "},
        {"N\u00B7m2", "not a unit: N\u00B7m2"},
        {"s\u2212\u00B9", "not a unit: s\u2212\u00B9"},
        {"m\xFF", "not a unit: m\xFF"},
    };
    check_all(rows);
}

TEST(ParseUnit, UnknownUnitNamesTheSymbol) {
    // Here the message carries only the symbol that failed, even from inside a group. Symbols are
    // case-sensitive, "kNm" is not split into a product, and "kkg" shows that kg takes no second
    // prefix.
    const RefuseRow rows[] = {
        {"kNm", "unknown unit: kNm"},
        {"kkg", "unknown unit: kkg"},
        {"d", "unknown unit: d"},
        {"\u00B0F", "unknown unit: \u00B0F"},
        {"m/furlong", "unknown unit: furlong"},
        {"(m/xyz)^2", "unknown unit: xyz"},
        {"DEGC", "unknown unit: DEGC"},
        {"M", "unknown unit: M"},
    };
    check_all(rows);
}

TEST(ParseUnit, UnbalancedParenthesis) {
    // The message belongs to a group that began well but did not reach its ")": in "(m s)" the
    // product stops at "s", where ")" was due. A surplus ")" after a complete unit is leftover
    // text instead, hence "not a unit".
    const RefuseRow rows[] = {
        {"(m/s", "unbalanced parenthesis"},
        {"(m s)", "unbalanced parenthesis"},
        {"((m)", "unbalanced parenthesis"},
        {"(m^2", "unbalanced parenthesis"},
        {"(", "not a unit: ("},  // no factor after "(" at all
        {"(m))", "not a unit: (m))"},
    };
    check_all(rows);
}

TEST(ParseUnit, SizeLimitCountsCodePointsAfterNormalising) {
    // 60 characters: "kg" and 29 times "*m".
    std::string sixty = "kg";
    for (int i = 0; i < 29; ++i)
        sixty += "*m";
    // Guards the test itself: with ASCII only, bytes equal characters, so this proves that the
    // text sits exactly on the limit.
    ASSERT_EQ(sixty.size(), 60u);
    expect_unit(parse_unit(sixty), exponents({1, 29, 0, 0, 0, 0, 0, 0}), 1);

    // One more character (an inner space counts) is too long.
    std::string sixty_one = "kg " + sixty.substr(2);
    ASSERT_EQ(sixty_one.size(), 61u);
    expect_refused(parse_unit(sixty_one), "empty or oversized unit");

    // "m²" counts 3: 47 characters as typed, 63 once "²" is "^2".
    std::string squares = "m\u00B2";
    for (int i = 0; i < 15; ++i)
        squares += "*m\u00B2";
    expect_refused(parse_unit(squares), "empty or oversized unit");

    // "**" counts 1: 64 characters as typed, 51 once folded.
    std::string powers = "m**2";
    for (int i = 0; i < 12; ++i)
        powers += "*m**2";
    ASSERT_EQ(powers.size(), 64u);
    // Thirteen squares multiplied give length to the power 26.
    expect_unit(parse_unit(powers), exponents({0, 26, 0, 0, 0, 0, 0, 0}), 1);

    // Trimmed white space does not count; Greek letters count one each.
    expect_unit(parse_unit(std::string(100, ' ') + "m" + std::string(100, '\t')), LENGTH_1, 1);
    std::string omegas = "k\u03A9";  // 60 characters in 90 bytes
    for (int i = 0; i < 29; ++i)
        omegas += "/\u03A9";
    ASSERT_EQ(omegas.size(), 90u);
    // The first ohm multiplies and 29 divide, which leaves the power -28. An ohm is kg·m²/(s³·A²),
    // so the exponents are -28, -56, 84 and 56; the 1000 comes from the single "k".
    expect_unit(parse_unit(omegas), exponents({-28, -56, 84, 56, 0, 0, 0, 0}), 1000);
    // A trailing "/" would be a grammar error, but as the 61st character it is reported as
    // oversized: the length is checked before the grammar.
    expect_refused(parse_unit(omegas + "/"), "empty or oversized unit");
}

TEST(ParseUnit, EmptyTexts) {
    const RefuseRow rows[] = {
        {"", "empty or oversized unit"},
        {"   ", "empty or oversized unit"},
        {"\u3000\u00A0\t\n", "empty or oversized unit"},
    };
    check_all(rows);
}

// Exponent arithmetic that leaves 64 bits has no meaning: the unit is refused,
// and nothing overflows on the way (run under the sanitizer build).
TEST(ParseUnit, ExponentOverflowIsRefused) {
    // m and s have scale 1, which stays 1 under any power, so only the exponent arithmetic can
    // cause a refusal here. The largest value of 64 bits may also cancel against itself to 0.
    const AcceptRow accepted[] = {
        {"m^9223372036854775807", with(NONE, LENGTH, {MAX, 1}), 1},
        {"m^-9223372036854775808", with(NONE, LENGTH, {MIN, 1}), 1},
        {"m^(1/9223372036854775807)", with(NONE, LENGTH, {1, MAX}), 1},
        {"s^9223372036854775807/s^9223372036854775807", NONE, 1},
        {"(m^(1/3037000499))^(1/3037000499)",
         with(NONE, LENGTH, {1, std::int64_t{3037000499} * 3037000499}), 1},
    };
    check_all(accepted);

    // Each row leaves the range by a different step: reading the number, adding 1 to MAX, taking 1
    // from MIN, negating MIN, or multiplying. For F the mass exponent -1 times MIN gives 2^63, one
    // too many. In the roots, 3037000500 squared is just above MAX, while 3037000499 squared was
    // accepted above.
    const RefuseRow refused[] = {
        {"m^9223372036854775808", "not a unit: m^9223372036854775808"},
        {"m^9223372036854775807*m", "not a unit: m^9223372036854775807*m"},
        {"m^-9223372036854775808/m", "not a unit: m^-9223372036854775808/m"},
        {"1/m^-9223372036854775808", "not a unit: 1/m^-9223372036854775808"},
        {"F^-9223372036854775808", "not a unit: F^-9223372036854775808"},
        {"(m^-9223372036854775808)^-1", "not a unit: (m^-9223372036854775808)^-1"},
        {"(m^(1/3037000500))^(1/3037000500)", "not a unit: (m^(1/3037000500))^(1/3037000500)"},
        {"m^(1/9223372036854775807)*m^(1/9223372036854775806)",
         "not a unit: m^(1/9223372036854775807)*m^(1/9223372036854775806)"},
        {"m^(1/-9223372036854775808)", "not a unit: m^(1/-9223372036854775808)"},
    };
    check_all(refused);
}

// A scale beyond the double range would turn values into inf, 0 or NaN.
TEST(ParseUnit, ScaleBeyondTheDoubleRangeIsRefused) {
    // Cancelling on paper does not help: in "km^200*km^-200" the scales 1e600 and 1e-600 have
    // already become infinity and 0 in a double, and their product is NaN.
    const RefuseRow rows[] = {
        {"km^400", "not a unit: km^400"},                // 1e1200
        {"fm^100", "not a unit: fm^100"},                // 1e-1500
        {"km^400/km^400", "not a unit: km^400/km^400"},  // inf/inf
        {"km^200*km^-200", "not a unit: km^200*km^-200"},
        {"(km^400)^-1", "not a unit: (km^400)^-1"},
    };
    check_all(rows);
    // What counts is the finished scale, not each step: km^400 inside the group is out of range,
    // but the power 0 brings the scale back to 1. km^102 is 1e306 and stays just below the largest
    // double, about 1.8e308.
    const AcceptRow accepted[] = {
        {"(km^400)^0", NONE, 1},
        {"km^102", with(NONE, LENGTH, {102, 1}), 1e306},
    };
    check_all(accepted);
}

TEST(UnitFactor, ReadsOneFactorAndItsExponent) {
    const std::optional<std::vector<UnitToken>> tokens = tokenize_unit_text("km^2/s");
    ASSERT_TRUE(tokens.has_value());
    UnitTokenStream in{*tokens};
    expect_unit(unit_factor(in, "km^2/s"), LENGTH_2, 1e6);
    // The factor used up two tokens, "km" and "^2", the exponent being a single token. The "/"
    // must stay unread, because the product that calls for factors decides on it.
    EXPECT_EQ(in.next, 2u);
    ASSERT_NE(in.peek(), nullptr);
    EXPECT_EQ(in.peek()->kind, UnitTokenKind::Divide);
}

TEST(ParseUnitProduct, StopsAtATokenThatJoinsNothing) {
    const std::optional<std::vector<UnitToken>> tokens = tokenize_unit_text("N*m s");
    ASSERT_TRUE(tokens.has_value());
    UnitTokenStream in{*tokens};
    // The product returns a valid unit for "N*m" and does not treat the rest as an error. Judging
    // leftovers is up to the caller, which is how parse_unit comes to refuse "N m" as a whole.
    expect_unit(parse_unit_product(in, "N*m s"), exponents({1, 2, -2, 0, 0, 0, 0, 0}), 1);
    // "N", "*" and "m" are consumed and the stream stands at "s"; white space yields no token of
    // its own, or the count would differ.
    EXPECT_EQ(in.next, 3u);
}

}  // namespace
}  // namespace ko::units
