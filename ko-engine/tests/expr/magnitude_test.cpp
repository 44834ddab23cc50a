// Judging magnitudes and signs: known magnitudes, decimal magnitudes worked
// out through the tree where the value overflows, their certainty, and signs.
#include "expr/magnitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "expr/expr_sign.h"
#include "expr_test_support.h"
#include "num/log_f64.h"

namespace ko::expr {
namespace {

using testing::same_double;
using testing::tree;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Stands for "no answer", which is different from 0.0: a decimal magnitude of 0.0 means a value of
// size 1, as for the empty product.
constexpr std::optional<double> kNothing = std::nullopt;

// A sum whose value overflows: 1e600 and 1.
constexpr const char* OVERFLOWING_SUM = R"({"+": [{"*": [{"n": 1e300}, {"n": 1e300}]}, {"n": 1}]})";

// The states are compared first because both optionals are dereferenced afterwards. Values must
// match bit for bit, so the expected logarithms in the tables are exact doubles, and a change in
// the last digit fails the row.
void expect_optional(std::optional<double> actual, std::optional<double> expected) {
    ASSERT_EQ(actual.has_value(), expected.has_value())
        << (actual ? std::to_string(*actual) : "nothing");
    if (expected) {
        EXPECT_TRUE(same_double(*actual, *expected)) << *actual << " vs " << *expected;
    }
}

TEST(MagnitudeKnown, BoundAgainstValue) {
    struct Row {
        const char* json;
        bool expected;
    };
    // What counts is the error bound relative to the value. An exact 0 with bound 0 is known, but
    // 1 - 1 is not, because its tiny bound is still larger than the value 0. Likewise 1e16 - 1e16
    // + 1 has value 1 under a bound of 8.9, so even its order of magnitude is open.
    const Row rows[] = {
        {R"({"n": 0})", true},  // value 0 and bound 0
        {R"({"n": -3})", true},
        {R"({"+": [{"n": 1}, {"n": -1}]})", false},  // value 0, bound 4u
        {R"({"*": [{"n": 0}, {"n": 5}]})", true},
        {R"({"+": [{"n": 1e16}, {"n": -1e16}, {"n": 1}]})", false},  // bound 8.9 against 1
        {R"({"^": [{"n": 0}, {"n": -1}]})", false},                  // infinite bound
        {R"({"f": "exp", "a": [{"n": 1000}]})", false},              // infinite value
        {R"({"s": "y"})", false},                                    // refused
        {R"({"f": "asin", "a": [{"n": 1}]})", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(magnitude_known(*tree(row.json), {}), row.expected);
    }
}

TEST(ValueLog10Magnitude, FromTheValue) {
    // The sign is dropped and a complex number counts by its modulus: -1000 gives 3 and 0.01i
    // gives -2. Zero, overflow, 0/0 and a symbol without a value all give nothing, since this
    // function looks at the value alone.
    expect_optional(value_log10_magnitude(*tree(R"({"n": -1000})"), {}), 3.0);
    expect_optional(value_log10_magnitude(*tree(R"({"c": [0, 0.01]})"), {}), -2.0);
    expect_optional(value_log10_magnitude(*tree(R"({"n": 0})"), {}), kNothing);
    expect_optional(value_log10_magnitude(*tree(R"({"f": "exp", "a": [{"n": 1000}]})"), {}),
                    kNothing);
    expect_optional(value_log10_magnitude(*tree(R"({"q": [0, 0]})"), {}), kNothing);
    expect_optional(value_log10_magnitude(*tree(R"({"s": "y"})"), {}), kNothing);
}

TEST(ExprLog10Magnitude, ThroughTheTree) {
    struct Row {
        const char* json;
        std::optional<double> expected;
    };
    // Where the value is out of range, the tree is worked out in logarithms. For exp the argument
    // is multiplied by log10(e), so 1000 gives 434.29; a product adds, 300 + 300 = 600; a power
    // multiplies, 300 · 3 = 900. A sum takes its dominant term if the lead is large enough: 600
    // against 0 is, 600 against 590 is not. A zero factor, base or term has no logarithm and
    // leaves no answer.
    const Row rows[] = {
        {R"({"f": "exp", "a": [{"n": 1000}]})", 434.2944819032518},
        {R"({"f": "exp", "a": [{"c": [1000, 1]}]})", kNothing},
        {R"({"f": "exp", "a": [{"s": "y"}]})", kNothing},
        {R"({"f": "exp", "a": []})", kNothing},
        {R"({"*": [{"n": 1e300}, {"n": 1e300}]})", 600.0},
        {R"({"*": []})", 0.0},
        {R"({"*": [{"n": 1e300}, {"n": 0}]})", kNothing},
        {R"({"^": [{"n": 1e300}, {"n": 3}]})", 900.0},
        {R"({"^": [{"n": 1e300}, {"c": [3, 1]}]})", kNothing},
        {R"({"^": [{"n": 0}, {"n": 3}]})", kNothing},
        {R"({"^": [{"n": 1e-300}, {"n": 2}]})", -600.0},
        {OVERFLOWING_SUM, 600.0},
        // Two equal dominant terms, or a dominant term by only 10 decades: none.
        {R"({"+": [{"*": [{"n": 1e300}, {"n": 1e300}]}, {"*": [{"n": 1e300}, {"n": 1e300}]}]})",
         kNothing},
        {R"({"+": [{"*": [{"n": 1e300}, {"n": 1e300}]}, {"*": [{"n": 1e300}, {"n": 1e290}]}]})",
         kNothing},
        {R"({"+": [{"*": [{"n": 1e300}, {"n": 1e300}]}, {"n": 0}]})", kNothing},
        {R"({"+": [{"n": 100}, {"n": -1}]})", 1.9956351945975499},  // the value's own
        {R"({"+": []})", kNothing},
        {R"({"n": 0.001})", -3.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        expect_optional(expr_log10_magnitude(*tree(row.json), {}), row.expected);
    }
}

TEST(ExprMagnitudeCertain, WithinHalfADecade) {
    struct Row {
        const char* json;
        bool expected;
    };
    // Errors grow on the way into an exponent. An error d in the argument of exp shifts the
    // decimal magnitude by about 0.43 · d, and in the exponent of 1e300 by 300 · d, so a
    // cancelling sum of 1e16 terms spoils both. The literal 0 is certain although it has no
    // logarithm, whereas 1 - 1 is not.
    const Row rows[] = {
        {R"({"f": "exp", "a": [{"n": 1000}]})", true},
        {R"({"f": "exp", "a": [{"+": [{"n": 1e16}, {"n": -1e16}]}]})", false},
        {R"({"f": "exp", "a": [{"c": [1, 1]}]})", false},
        {R"({"*": [{"n": 1e300}, {"n": 1e300}]})", true},
        {R"({"*": []})", true},
        {R"({"*": [{"n": 2}, {"+": [{"n": 1}, {"n": -1}]}]})", false},
        {R"({"^": [{"n": 1e300}, {"n": 2}]})", true},
        {R"({"^": [{"n": 1e300}, {"+": [{"n": 1e16}, {"n": -1e16}, {"n": 2}]}]})", false},
        {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 2}]})", false},
        {OVERFLOWING_SUM, true},
        {R"({"+": [{"n": 1}, {"n": -1}]})", false},
        {R"({"+": [{"n": 1}, {"n": 2}]})", true},
        {R"({"n": 0})", true},
        {R"({"s": "y"})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(expr_magnitude_certain(*tree(row.json), {}), row.expected);
    }
}

TEST(ExprSign, ThroughTheTree) {
    struct Row {
        const char* json;
        std::optional<double> expected;
    };
    // A negative base needs the parity of its exponent: 3 and -3 give -1, 2 gives 1, and 0.5 gives
    // nothing. The exponent 1e300 counts as even, because doubles that large are all even
    // integers. For exp the argument's value is not needed, so even the unbound y gives 1. In the
    // overflowing sum the dominant term -1e600 decides.
    const Row rows[] = {
        {R"({"^": [{"n": -2}, {"n": 3}]})", -1.0},
        {R"({"^": [{"n": -2}, {"n": 2}]})", 1.0},
        {R"({"^": [{"n": -2}, {"n": 0.5}]})", kNothing},
        {R"({"^": [{"n": -2}, {"n": 1e300}]})", 1.0},
        {R"({"^": [{"n": -2}, {"n": -3}]})", -1.0},
        {R"({"^": [{"n": -2}, {"q": [1, 0]}]})", kNothing},  // no parity at infinity
        {R"({"^": [{"n": 2}, {"n": 0.5}]})", 1.0},
        {R"({"^": [{"n": 0}, {"n": 2}]})", kNothing},
        {R"({"f": "exp", "a": [{"s": "x"}]})", 1.0},
        {R"({"f": "exp", "a": [{"s": "y"}]})", 1.0},
        {R"({"+": [{"n": 1}, {"n": -1}]})", kNothing},
        {R"({"+": [{"n": 1}, {"n": -3}]})", -1.0},
        {R"({"+": [{"*": [{"n": -1e300}, {"n": 1e300}]}, {"n": 1}]})", -1.0},
        {R"({"*": [{"n": -2}, {"s": "x"}, {"n": -1}]})", -1.0},
        {R"({"*": []})", 1.0},
        {R"({"*": [{"n": 2}, {"n": 0}]})", kNothing},
        {R"({"n": -0.5})", -1.0},
        {R"({"c": [1, 1]})", kNothing},
        {R"({"f": "sin", "a": [{"n": -1}]})", -1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Only x has a value. The product row relies on its being negative: -2 · -4 · -1 is -8,
        // hence -1.
        expect_optional(expr_sign(*tree(row.json), {{"x", -4.0}}), row.expected);
    }
}

TEST(Log10F64, ExactPowersOfTenAndSpecialValues) {
    // Powers of ten must come out exact, since the tables above compare results such as 3.0 and
    // -2.0 by their bits.
    EXPECT_TRUE(same_double(num::log10_f64(1000.0), 3.0));
    EXPECT_TRUE(same_double(num::log10_f64(0.0), -kInf));
    EXPECT_TRUE(std::isnan(num::log10_f64(-1.0)));
    // The smallest positive double is no power of ten, so a tolerance is used; the row shows that
    // subnormal input gives a finite logarithm.
    EXPECT_NEAR(num::log10_f64(5e-324), -323.3, 0.01);
}

}  // namespace
}  // namespace ko::expr
