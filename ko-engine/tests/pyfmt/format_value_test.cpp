/*
 * Drives format_value, the entry point that takes a runtime value of some kind and a format text
 * and gives either a text or a runtime exception. Tables fix exact results for numbers, containers
 * and other values, with and without a spec. A seeded test then throws arbitrary specs at numbers
 * and checks weaker promises: which kinds may fail, with which exception, and that the width is
 * filled. The last test covers the mapping from FormatError to a runtime exception.
 */
#include "pyfmt/format_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "py/function_value.h"
#include "pyfmt/format_spec.h"
#include "support/value_builders.h"
#include "test_doubles.h"
#include "unicode/utf8.h"

namespace ko::pyfmt {
namespace {

using namespace py::testing;
using py::ExceptionKind;
using py::RuntimeValue;

// The expected text is a std::string so that a row can compute it, as the one with a hundred
// threes does.
struct TextRow {
    RuntimeValue value;
    const char* spec;
    std::string text;
};

// A row that yields an exception ends the table, because there is no text to read; a wrong text is
// reported and the later rows still run.
void expect_texts(const std::vector<TextRow>& rows) {
    for (const TextRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "spec '" << row.spec << "', expected " << row.text);
        const py::Result<std::string> got = format_value(row.value, row.spec);
        ASSERT_TRUE(got.has_value()) << py::exception_debug_text(got.error());
        EXPECT_EQ(*got, row.text);
    }
}

struct ErrorRow {
    RuntimeValue value;
    const char* spec;
    ExceptionKind kind;
    std::string message;
};

void expect_errors(const std::vector<ErrorRow>& rows) {
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "spec '" << row.spec << "'");
        const py::Result<std::string> got = format_value(row.value, row.spec);
        ASSERT_FALSE(got.has_value()) << *got;
        // Kind and message are compared together as one exception, so a right kind with a changed
        // message fails too.
        EXPECT_EQ(got.error(), (py::RuntimeException{row.kind, row.message}));
    }
}

const char* const kLimitMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; use "
    "sys.set_int_max_str_digits() to increase the limit";

const double kNan = std::numeric_limits<double>::quiet_NaN();

// Non-numbers are accepted as long as the spec is empty. A string prints bare by itself but quoted
// inside a list, as in [1, 'x']. The real part of a complex number keeps its negative zero.
TEST(FormatValue, EmptySpecificationGivesThePlainText) {
    expect_texts({
        {F(3.5), "", "3.5"},
        {F(1e16), "", "1e+16"},
        {B(true), "", "True"},
        {I(-42), "", "-42"},
        {BIG(power(2, 64)), "", "18446744073709551616"},
        {C(1.0, 2.0), "", "(1+2j)"},
        {C(-0.0, 1.0), "", "(-0+1j)"},
        {FR(-1, 2), "", "-1/2"},
        {FR(3, 1), "", "3"},
        {S("abc"), "", "abc"},
        {S("it's"), "", "it's"},
        {L({I(1), S("x")}), "", "[1, 'x']"},
        {N(), "", "None"},
        {py::new_function_value({}), "", "<function>"},
    });
}

// These go through the runtime value's kind, so they check that booleans, small integers and big
// integers each reach the integer formatter. Booleans count as 1 and 0 once a spec is given.
TEST(FormatValue, IntegersAndBools) {
    expect_texts({
        {B(true), "d", "1"},
        {B(false), "+.1f", "+0.0"},
        {I(255), "#x", "0xff"},
        {I(255), "#X", "0XFF"},
        {I(255), "b", "11111111"},
        {I(10), "_b", "1010"},
        {I(1234567), "_", "1_234_567"},
        {I(1234567), ",", "1,234,567"},
        {I(-5), "05", "-0005"},
        {I(1234), "010,", "000001,234"},
        {I(12), "=^9", "===12===="},
        {I(65), "c", "A"},
        {I(7), ".2f", "7.00"},
        {I(7), "g", "7"},
        {I(1234567), ".6g", "1.23457e+06"},
        // A width beyond the limit makes the format unusable: the float formatter's text.
        {I(5), "2000000d", "5.0"},
        {BIG(power(2, 64)), ",", "18,446,744,073,709,551,616"},
        {BIG(power(2, 64)), "#x", "0x10000000000000000"},
        {BIG(-power(2, 64)), "e", "-1.844674e+19"},
    });
    // The digit limit is for decimal texts only.
    EXPECT_TRUE(format_value(BIG(power(10, 4300)), "x").has_value());
}

// The minus sign of -10^4300 plays no part in the limit: what counts is its 4301 digits, and the
// small width does not help.
TEST(FormatValue, IntegerSpecificationErrors) {
    expect_errors({
        {I(-1), "c", ExceptionKind::Value, "%c arg not in range(0x110000)"},
        {I(5), ".2d", ExceptionKind::Value, "Precision not allowed in integer format specifier"},
        {I(10), ",x", ExceptionKind::Value, "Cannot specify ',' with 'x'."},
        {B(true), ",b", ExceptionKind::Value, "Cannot specify ',' with 'b'."},
        {BIG(power(10, 4300)), "", ExceptionKind::Value, kLimitMessage},
        {BIG(power(10, 4300)), "d", ExceptionKind::Value, kLimitMessage},
        {BIG(power(10, 4300)), ",d", ExceptionKind::Value, kLimitMessage},
        {BIG(-power(10, 4300)), ">5", ExceptionKind::Value, kLimitMessage},
        // Beyond the double range with a float type: Overflow, no message.
        {BIG(power(2, 1024)), "g", ExceptionKind::Overflow, ""},
    });
}

// 2.5, 0.125 and 0.375 are exact in binary and go to the even digit. 2.675 is stored slightly
// below its decimal value, so it gives 2.67 and not 2.68. In "=+12,.2f" the sign and 1,234.50 take
// nine places, which leaves three spaces between them. A text that does not parse gives the plain
// text, not an error.
TEST(FormatValue, Floats) {
    expect_texts({
        {F(2.5), ".0f", "2"},
        {F(0.125), ".2f", "0.12"},
        {F(0.375), ".2f", "0.38"},
        {F(2.675), ".2f", "2.67"},
        {F(1234.5678), ",.2f", "1,234.57"},
        {F(0.5), "%", "50.000000%"},
        {F(1.5), "e", "1.500000e+00"},
        {F(-1.5), ".2E", "-1.50e+00"},
        {F(1.0 / 3.0), ".12g", "0.333333333333"},
        {F(1234567.0), "g", "1.23457e+06"},
        {F(123456.5), ".6g", "123456"},
        {F(-0.0), ".6g", "-0"},
        {F(2.0), "+g", "+2"},
        {F(kNan), "+f", "+nan"},
        {F(-1234.5), "=+12,.2f", "-   1,234.50"},
        {F(3.14159), "^10.2f", "   3.14   "},
        {F(3.14159), "*<8.1f", "3.1*****"},
        {F(0.1 + 0.2), "+", "+0.3"},
        {F(1234567.0), ",", "1,234,567"},
        {F(5.0), "unknown", "5.0"},
    });
}

// The width applies to each part and not to the whole: "5.1f" pads 1.5 and 2.5 to five characters
// each around the joining plus. A negative imaginary part brings its own minus, so no plus is
// added.
TEST(FormatValue, ComplexFormatsEachPartWithTheWholeSpec) {
    expect_texts({
        {C(1.0, 2.0), ".1f", "1.0+2.0j"},
        {C(1.0, -2.0), ".1f", "1.0-2.0j"},
        {C(0.0, 1.0), "g", "0+1j"},
        {C(1.5, 2.5), "5.1f", "  1.5+  2.5j"},
    });
}

// A third sent through a double would stop showing threes after sixteen places, so the row with a
// hundred of them proves the exact path. The "e" and "g" rows take the double.
TEST(FormatValue, Fractions) {
    expect_texts({
        {FR(1, 3), ".2f", "0.33"},
        {FR(1, 3), ".+2f", "0.33"},
        {FR(1, 3), ".3e", "3.333e-01"},
        {FR(-1, 1000), ".2f", "-0.00"},
        {FR(5, 2), ".0f", "2"},
        {FR(7, 2), ".0f", "4"},
        {FR(1, 8), ".2f", "0.12"},
        {FR(2, 3), ".12f", "0.666666666667"},
        // Three digits of precision are used in full, on the exact path.
        {FR(1, 3), ".100f", "0." + std::string(100, '3')},
        {FR(1, 3), "g", "0.333333"},
    });
}

// Any spec that is not empty is refused for these kinds, even an alignment that would make sense
// for a string. The message repeats the spec as given.
TEST(FormatValue, OnlyNumbersTakeASpecification) {
    expect_errors({
        {S("abc"), ">5", ExceptionKind::Unsupported, "format spec >5 for this value"},
        {S("abc"), "s", ExceptionKind::Unsupported, "format spec s for this value"},
        {N(), "d", ExceptionKind::Unsupported, "format spec d for this value"},
        {L({}), ".2f", ExceptionKind::Unsupported, "format spec .2f for this value"},
        {T({}), "x", ExceptionKind::Unsupported, "format spec x for this value"},
        {D({}), "^", ExceptionKind::Unsupported, "format spec ^ for this value"},
        {SET({I(1)}), "g", ExceptionKind::Unsupported, "format spec g for this value"},
        {py::new_function_value({}), "g", ExceptionKind::Unsupported,
         "format spec g for this value"},
    });
}

// A seeded specification text: mostly the characters the language gives a
// meaning, in any order, with now and then a multi-byte or an invalid byte.
std::string random_spec(testing::SplitMix64& rng) {
    static constexpr std::string_view kAlphabet = "<>=^+- z#0123456789,_.%bcdeEfFgGnosxX*";
    std::string spec;
    // Between zero and nine picks are made, so the empty spec turns up as well.
    const std::uint64_t length = rng.next() % 10;
    for (std::uint64_t i = 0; i < length; ++i) {
        const std::uint64_t pick = rng.next();
        // One draw makes both choices. A multiple of 16 adds a special piece, é when it is also a
        // multiple of 32 and the invalid byte otherwise. The letter is chosen from bit 8 upwards,
        // clear of the low bits just tested.
        if (pick % 16 == 0) {
            spec += pick % 32 == 0 ? "\xC3\xA9" : "\xFF";  // é, or a byte UTF-8 never uses
        } else {
            spec += kAlphabet[(pick >> 8) % kAlphabet.size()];
        }
    }
    return spec;
}

// Whatever the format text: floats, complex numbers and fractions always
// give a text; integers give a text or a Value exception; a usable format
// text's width is always filled.
TEST(FormatValue, AnySpecificationGivesATextOrAValueError) {
    testing::SplitMix64 rng(0x4B4F5256454C0005);
    const std::vector<RuntimeValue> never_fail = {
        F(-1234.5), F(0.1 + 0.2), F(-0.0),   F(kNan),  F(-std::numeric_limits<double>::infinity()),
        F(5e-324),  C(1.5, -2.0), FR(-1, 3), FR(22, 7)};
    // 2^70 and -10^30 do not fit in 64 bits but are far inside the double range and the digit
    // limit. Float types therefore cannot overflow on them, which leaves Value as the one
    // exception to expect.
    const std::vector<RuntimeValue> integers = {
        I(0), I(-42), I(65), B(true), BIG(power(2, 70)), BIG(-power(10, 30))};
    for (int draw = 0; draw < 20000; ++draw) {
        const std::string spec = random_spec(rng);
        SCOPED_TRACE(::testing::Message() << "spec '" << spec << "'");
        const std::optional<FormatSpec> parsed = parse_format_spec(spec);
        // An unusable spec promises no width, so zero makes the comparisons below hold for
        // whatever text comes back.
        const std::size_t width = parsed ? parsed->width : 0;
        for (const RuntimeValue& value : never_fail) {
            const py::Result<std::string> got = format_value(value, spec);
            ASSERT_TRUE(got.has_value()) << py::exception_debug_text(got.error());
            if (value.kind() == py::Kind::Float) {
                // Code points are counted because a fill such as é takes two bytes, and a byte
                // count could reach the width with too few characters.
                EXPECT_GE(unicode::count_code_points(*got), width);
            }
        }
        for (const RuntimeValue& value : integers) {
            const py::Result<std::string> got = format_value(value, spec);
            if (!got) {
                // Refusals are normal here: -42 is no character under "c", and a comma does not go
                // with "x".
                ASSERT_EQ(got.error().kind, ExceptionKind::Value)
                    << py::exception_debug_text(got.error());
                continue;
            }
            EXPECT_GE(unicode::count_code_points(*got), width);
        }
    }
}

// An overflow has an empty message, and the mapping has to leave it empty.
TEST(AsRuntimeException, ValueAndOverflow) {
    EXPECT_EQ(as_runtime_exception(FormatError{FormatErrorKind::Value, "bad"}),
              (py::RuntimeException{ExceptionKind::Value, "bad"}));
    EXPECT_EQ(as_runtime_exception(FormatError{FormatErrorKind::Overflow, {}}),
              (py::RuntimeException{ExceptionKind::Overflow, {}}));
}

}  // namespace
}  // namespace ko::pyfmt
