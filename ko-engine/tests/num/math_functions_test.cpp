/*
 * Tests the one-argument math functions reached by name: math_function_named finds the function,
 * apply_math_function gives a double or a MathError, and math_result_kind says whether that double
 * stands for a float, an int or a bool. The hand-written cases go through expect_value and
 * expect_error, which share the lookup in call. They cover the edges of each domain, overflow,
 * signed zeros and rounding to integers. The last test runs a whole table of expected results
 * through the same two steps.
 */
#include "num/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "oracle_table.h"
#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::bits_of;
using py::testing::same_double;
using testing::hex_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

// Looks the name up and applies the function. An unknown name is recorded as a failure first; the
// Domain error returned after it only avoids reading an empty optional, so a misspelt name cannot
// pass unnoticed in expect_error.
std::expected<double, MathError> call(std::string_view name, double x) {
    const std::optional<MathFunction> f = math_function_named(name);
    EXPECT_TRUE(f.has_value()) << name;
    if (!f) return std::unexpected(MathError::Domain);
    return apply_math_function(*f, x);
}

// The assertion leaves only this helper, so the calling test goes on with its next case.
// std::to_string prints six decimals: 5e-324 appears as 0.000000 in the trace and
// 0.9999999999999999 as 1.000000.
void expect_value(std::string_view name, double x, double expected) {
    SCOPED_TRACE(std::string(name) + "(" + std::to_string(x) + ")");
    const auto r = call(name, x);
    ASSERT_TRUE(r.has_value()) << "refused with error " << static_cast<int>(r.error());
    EXPECT_TRUE(same_double(*r, expected));
}

void expect_error(std::string_view name, double x, MathError expected) {
    SCOPED_TRACE(std::string(name) + "(" + std::to_string(x) + ")");
    const auto r = call(name, x);
    // The message reads *r only when the assertion fails, which is when there is a value;
    // r.error() below is reached only when there is none.
    ASSERT_FALSE(r.has_value()) << "gave " << *r;
    EXPECT_EQ(r.error(), expected);
}

TEST(MathFunctionNames, AllThirtyTwoRoundTrip) {
    const char* names[] = {
        "exp",   "expm1", "sinh",     "cosh",  "tanh",  "log",   "log2",    "log10",
        "log1p", "sqrt",  "sin",      "cos",   "tan",   "asin",  "acos",    "atan",
        "asinh", "erf",   "erfc",     "acosh", "atanh", "fabs",  "radians", "degrees",
        "isnan", "isinf", "isfinite", "floor", "ceil",  "trunc", "gamma",   "lgamma",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::optional<MathFunction> f = math_function_named(name);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(math_function_name(*f), name);
    }
}

// Names match exactly, with case and spaces counted. Functions of two arguments, such as hypot and
// atan2, do not belong to this set.
TEST(MathFunctionNames, UnknownNamesAreNotFunctions) {
    for (const char* name : {"hypot", "comb", "pow", "", "Exp", "exp ", "factorial", "atan2"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(math_function_named(name).has_value());
    }
}

// The kind is separate from the value: apply_math_function answers with a double for each kind,
// and a caller needs the kind to know what to turn it into.
TEST(MathFunctionNames, ResultKinds) {
    EXPECT_EQ(math_result_kind(MathFunction::IsNan), MathResultKind::Bool);
    EXPECT_EQ(math_result_kind(MathFunction::IsInf), MathResultKind::Bool);
    EXPECT_EQ(math_result_kind(MathFunction::IsFinite), MathResultKind::Bool);
    EXPECT_EQ(math_result_kind(MathFunction::Floor), MathResultKind::Integer);
    EXPECT_EQ(math_result_kind(MathFunction::Ceil), MathResultKind::Integer);
    EXPECT_EQ(math_result_kind(MathFunction::Trunc), MathResultKind::Integer);
    EXPECT_EQ(math_result_kind(MathFunction::Gamma), MathResultKind::Float);
    EXPECT_EQ(math_result_kind(MathFunction::Fabs), MathResultKind::Float);
}

TEST(MathFunctions, SquareRootAndLogarithmDomains) {
    expect_value("sqrt", -0.0, -0.0);
    expect_value("sqrt", kNan, kNan);
    expect_value("sqrt", kInf, kInf);
    expect_error("sqrt", -1.0, MathError::Domain);
    expect_error("sqrt", -kInf, MathError::Domain);
    // The pole is a Domain error here and not -infinity, for either sign of zero. NaN is no error
    // for the logarithm and comes back as NaN.
    expect_error("log", 0.0, MathError::Domain);
    expect_error("log", -0.0, MathError::Domain);
    expect_error("log", -1.0, MathError::Domain);
    expect_value("log", kNan, kNan);
    expect_value("log", 1.0, 0.0);
    expect_error("log2", 0.0, MathError::Domain);
    expect_error("log10", -kInf, MathError::Domain);
    expect_error("log1p", -1.0, MathError::Domain);
    expect_value("log1p", -0.0, -0.0);
    expect_value("log10", 1000.0, 3.0);
    expect_value("log2", 10.0, 3.321928094887362);
}

// asin and acos refuse NaN (where Python's math module passes it through);
// atanh refuses +-1, acosh everything below 1.
TEST(MathFunctions, InverseTrigonometricDomains) {
    expect_error("asin", kNan, MathError::Domain);
    expect_error("acos", kNan, MathError::Domain);
    // This is the next double above 1, so the bound is held without tolerance; the acosh case
    // below uses the double just under 1 in the same way.
    expect_error("asin", 1.0000000000000002, MathError::Domain);
    expect_error("acos", -kInf, MathError::Domain);
    expect_value("asin", -1.0, -1.5707963267948966);
    expect_value("acos", -1.0, 3.141592653589793);
    expect_error("atanh", 1.0, MathError::Domain);
    expect_error("atanh", -1.0, MathError::Domain);
    expect_value("atanh", kNan, kNan);
    expect_error("acosh", 0.9999999999999999, MathError::Domain);
    expect_value("acosh", 1.0, 0.0);
    expect_value("acosh", kNan, kNan);
    expect_error("sin", kInf, MathError::Domain);
    expect_error("cos", -kInf, MathError::Domain);
    expect_error("tan", kInf, MathError::Domain);
    expect_value("sin", kNan, kNan);
    expect_value("sin", -0.0, -0.0);
}

// Range means that a finite argument overflowed; an infinite argument has its limit as an exact
// answer and is accepted. The largest double is about e^709.78, so exp(709) still fits and
// exp(710) does not.
TEST(MathFunctions, RangeChecks) {
    expect_error("exp", 710.0, MathError::Range);
    expect_value("exp", -kInf, 0.0);
    expect_value("exp", kInf, kInf);
    expect_value("exp", 709.0, 8.218407461554972e+307);
    expect_error("cosh", 1000.0, MathError::Range);
    expect_error("cosh", -1000.0, MathError::Range);
    expect_value("cosh", 700.0, 5.0711602736750225e+303);
    expect_value("cosh", -kInf, kInf);
    expect_error("sinh", -1000.0, MathError::Range);
    expect_value("sinh", -kInf, -kInf);
    expect_error("expm1", 710.0, MathError::Range);
    expect_value("expm1", -kInf, -1.0);
    expect_value("tanh", kInf, 1.0);
    expect_value("tanh", -0.0, -0.0);
}

TEST(MathFunctions, PlainFunctions) {
    expect_value("fabs", -0.0, 0.0);
    expect_value("fabs", -kInf, kInf);
    expect_value("radians", 180.0, 3.141592653589793);
    expect_value("degrees", 3.141592653589793, 180.0);
    expect_value("erf", 0.5, 0.5204998778130465);
    expect_value("erfc", -kInf, 2.0);
    expect_value("atan", kInf, 1.5707963267948966);
    expect_value("asinh", -0.0, -0.0);
    // Predicates answer in the same double as the rest: 1.0 for true, 0.0 for false.
    expect_value("isnan", kNan, 1.0);
    expect_value("isnan", kInf, 0.0);
    expect_value("isinf", -kInf, 1.0);
    expect_value("isinf", kNan, 0.0);
    expect_value("isfinite", kNan, 0.0);
    expect_value("isfinite", 5e-324, 1.0);
}

TEST(MathFunctions, IntegerRounding) {
    expect_value("floor", -0.5, -1.0);
    expect_value("ceil", -0.5, -0.0);  // the int 0: its sign is dropped when it becomes an int
    expect_value("trunc", -2.5, -2.0);
    expect_value("ceil", 1e300, 1e300);
    // This is 2^52 - 0.5, the largest double that still has a fractional part.
    expect_value("floor", 4503599627370495.5, 4503599627370495.0);
    // Neither NaN nor an infinity has an integer value, but the errors differ: NanToInteger for
    // NaN, Range for an infinity.
    expect_error("trunc", kNan, MathError::NanToInteger);
    expect_error("floor", kNan, MathError::NanToInteger);
    expect_error("floor", kInf, MathError::Range);
    expect_error("ceil", -kInf, MathError::Range);
}

TEST(MathFunctions, GammaAndLogGamma) {
    expect_error("gamma", 0.0, MathError::Domain);
    expect_error("gamma", -0.0, MathError::Domain);
    expect_error("gamma", -1.0, MathError::Domain);
    expect_error("gamma", -kInf, MathError::Domain);
    expect_value("gamma", 5.0, 24.0);
    // Gamma passes the largest double between 171.5 and 172.5.
    expect_value("gamma", 171.5, 9.483367566824801e+307);
    expect_error("gamma", 172.5, MathError::Range);
    expect_error("gamma", 200.5, MathError::Range);
    // Far below zero gamma underflows, but the zero keeps the sign gamma has there. That sign
    // flips from one unit interval to the next: negative between -201 and -200, positive between
    // -202 and -201.
    expect_value("gamma", -200.5, -0.0);
    expect_value("gamma", -201.5, 0.0);
    expect_value("gamma", kInf, kInf);
    expect_value("gamma", kNan, kNan);
    expect_value("gamma", 0.5, 1.7724538509055159);
    expect_value("gamma", 1e-300, 9.999999999999999e+299);
    expect_error("gamma", 5e-324, MathError::Range);  // 1/x overflows
    expect_value("lgamma", 1.0, 0.0);
    expect_value("lgamma", 2.0, 0.0);
    expect_error("lgamma", 0.0, MathError::Domain);
    expect_error("lgamma", -3.0, MathError::Domain);
    expect_value("lgamma", 0.5, 0.5723649429247004);
    // lgamma is the logarithm of the absolute value: gamma(-0.5) is about -3.545, and log(3.545)
    // is about 1.2655.
    expect_value("lgamma", -0.5, 1.265512123484645);
    // Unlike gamma, which refuses -infinity, lgamma gives +infinity at both ends.
    expect_value("lgamma", -kInf, kInf);
    expect_value("lgamma", 1e300, 6.897755278982137e+302);
    expect_error("lgamma", 1.7976931348623157e308, MathError::Range);
}

// Every row of the CPython table: exact results (bit for bit, the sign of zero
// included) and the same refusals.
TEST(MathFunctions, MatchCPythonTable) {
    int checked = 0;
    for (const testing::OracleRow& row : testing::read_oracle_table("math_functions.txt")) {
        SCOPED_TRACE(row.id + " " + row.inputs.at(0) + "(" + row.inputs.at(1) + ")");
        const std::optional<MathFunction> f = math_function_named(row.inputs.at(0));
        ASSERT_TRUE(f.has_value());
        const double x = hex_double(row.inputs.at(1));
        // The field is a refusal word, True or False, or a float.hex text. at() throws on a row
        // with too few fields instead of reading past its end.
        const std::string& want = row.results.at(0);
        const auto got = apply_math_function(*f, x);
        ++checked;
        if (want == "domain" || want == "overflow" || want == "nan_to_int") {
            // The table's word "overflow" corresponds to MathError::Range.
            const MathError e = want == "domain"     ? MathError::Domain
                                : want == "overflow" ? MathError::Range
                                                     : MathError::NanToInteger;
            ASSERT_FALSE(got.has_value()) << "gave " << *got;
            EXPECT_EQ(got.error(), e);
            // A refused row has no value, so the comparisons below must be skipped.
            continue;
        }
        ASSERT_TRUE(got.has_value()) << "refused with error " << static_cast<int>(got.error());
        if (want == "True" || want == "False") {
            EXPECT_EQ(math_result_kind(*f), MathResultKind::Bool);
            EXPECT_EQ(*got, want == "True" ? 1.0 : 0.0);
        } else if (math_result_kind(*f) == MathResultKind::Integer) {
            // An int has no negative zero: compare values.
            EXPECT_EQ(*got, hex_double(want));
        } else {
            EXPECT_TRUE(same_double(*got, hex_double(want)));
        }
    }
    // The reader only rejects an empty table; this bound also catches one that has been cut short.
    EXPECT_GT(checked, 5000);
}

}  // namespace
}  // namespace ko::num
