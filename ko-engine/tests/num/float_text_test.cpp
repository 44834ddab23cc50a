/*
 * Tests of parse_float_text, which turns text into an optional double: an empty optional means the
 * text is refused, and a value outside the finite range is still accepted, as an infinity or a
 * signed zero. The tests are tables of texts run through one loop, split by outcome: ordinary
 * values, extreme exponents and lengths, NaN, refusals. Each loop that expects a value asserts
 * that there is one before reading it.
 */
#include "num/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::same_double;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParseFloatText, Accepts) {
    struct Row {
        const char* text;
        double expected;
    };
    // An underscore may stand between two digits, in the exponent too: "1e1_0" is 1e10. Too large
    // a magnitude gives an infinity, too small a one a zero that keeps its sign, so "-1e-400" is
    // -0.0 and no refusal.
    const Row rows[] = {
        {" 2.5 ", 2.5},
        {"-1e3", -1000.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1_000.5", 1000.5},
        {"1e1_0", 1e10},
        {"0.1", 0.1},
        {"1E+5", 1e5},
        {"-0", -0.0},
        {"-1e-400", -0.0},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"Infinity", kInf},
        {"iNfInItY", kInf},
        {"INF", kInf},
        {"+inf", kInf},
        {"-inf", -kInf},
        {"\t\n 7 \r\f\v", 7.0},
        {"\u00a012\u3000", 12.0},                  // no-break space, ideographic space
        {"\u2028-3.25\u205f", -3.25},              // line separator, medium mathematical space
        {"9007199254740993", 9007199254740992.0},  // ties to even
        {"2.2250738585072011e-308", 2.225073858507201e-308},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<double> got = parse_float_text(row.text);
        ASSERT_TRUE(got.has_value());
        // Plain == would let 0.0 pass for -0.0.
        EXPECT_TRUE(same_double(*got, row.expected));
    }
}

TEST(ParseFloatText, HugeExponentsAndLongDigitStrings) {
    struct Row {
        std::string text;
        double expected;
    };
    const std::string million_zeros(1000000, '0');
    // These exponents do not fit, or only just fit, a signed 64-bit integer, so clamping or
    // wrapping one too early shows up here. The exponent must be weighed together with the digits:
    // a million zeros after the point put the 1 at 10^-1000001, and e1000000 brings it back to
    // 0.1.
    const Row rows[] = {
        {"1e999999999999999999999999", kInf},
        {"-1e999999999999999999999999", -kInf},
        {"1e-999999999999999999999999", 0.0},
        {"-0e999999999999999999999999", -0.0},  // zero whatever its exponent
        {"9223372036854775807e9223372036854775807", kInf},
        {"1e+9223372036854775808", kInf},
        {"1e-9223372036854775808", 0.0},
        {"1" + million_zeros, kInf},
        {"0." + million_zeros + "1e1000000", 0.1},  // the exponent makes up for the zeros
        {"1" + million_zeros + "e-1000000", 1.0},
        {std::string(400, '0') + "1e-400", 0.0},
    };
    for (const Row& row : rows) {
        // Some texts are over a million characters long, so the trace keeps the first 40.
        SCOPED_TRACE(row.text.substr(0, 40));
        const std::optional<double> got = parse_float_text(row.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(same_double(*got, row.expected));
    }
}

TEST(ParseFloatText, NanWhateverTheSign) {
    for (const char* text : {"nan", "-nan", "+NaN", " NAN "}) {
        SCOPED_TRACE(text);
        const std::optional<double> got = parse_float_text(text);
        ASSERT_TRUE(got.has_value());
        // NaN equals nothing, itself included, and its sign is left unchecked.
        EXPECT_TRUE(std::isnan(*got));
    }
}

TEST(ParseFloatText, Refuses) {
    // The literal "\x1c" is kept apart from "1" because a hex escape takes in each hex digit that
    // follows it.
    const char* texts[] = {
        "",
        " ",
        "+",
        "-",
        ".",
        "e5",
        "E5",
        "--1",
        "+-1",
        "1__0",
        "_1",
        "1_",
        "1e",
        "1e-",
        "0x10",
        "5%",
        "1,5",
        "1 000",
        "- 1",
        "1_e5",
        "1._5",
        "_",
        "1.2.3",
        "1e5.0",
        ".e5",
        "infinityx",
        "in f",
        "++inf",
        "inf_",
        "1e5e5",
        "\x1c"
        "1",
        "\u0661",  // U+001C is no White_Space; Arabic-Indic one
    };
    for (const char* text : texts) {
        // The quotes make the empty and the blank text visible in a failure message.
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_FALSE(parse_float_text(text).has_value());
    }
}

}  // namespace
}  // namespace ko::num
