// Finishing a body's outputs to 12 significant digits, and range_list.
#include "procedures/result_finishing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "py/list_value.h"
#include "py/step_budget.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// Checks how a body's raw result becomes its final one: floats are cut to 12 significant digits,
// tuples become lists and the key order stays. normalise_output does this for one value,
// finish_result for a whole dict, and finish for a list of named values that may already hold a
// failure. The last two must agree in result and in steps taken, so one test runs them side by
// side under several work limits. range_list is tested apart from these.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(FinishResult, FloatsToTwelveDigitsKeysInOrder) {
    const RuntimeValue body = D({{S("Q"), F(1224.744871391589)}, {S("n"), I(3)}});
    // The 12 digits count from the first significant one, so 1224.744871391589 keeps eight
    // decimals and becomes 1224.74487139. The int beside it stays an int.
    EXPECT_TRUE(matches(finish_result(body), ok(D({{S("Q"), F(1224.74487139)}, {S("n"), I(3)}}))));
    // The body's dict is not changed.
    EXPECT_TRUE(same_value(body, D({{S("Q"), F(1224.744871391589)}, {S("n"), I(3)}})));
}

TEST(FinishResult, EmptyDictAndNotADict) {
    EXPECT_TRUE(matches(finish_result(D({})), ok(D({}))));
    // An empty list fails like any other non-dict: the error is about the kind, not about having
    // no entries.
    EXPECT_TRUE(matches(finish_result(L({})), err(ExceptionKind::Unsupported, "method .items")));
}

// Each row is one input and its expected form. Zero loses its sign, infinities and NaN pass
// through, and True stays a bool although it could be read as a number. Ints are left alone at any
// size, while a Fraction is turned into a float first, so 1/3 gives 0.333333333333.
TEST(NormaliseOutput, OneRowPerRule) {
    const struct {
        const char* what;
        RuntimeValue in;
        RuntimeValue out;
    } rows[] = {
        {"negative zero", F(-0.0), F(0.0)},
        {"subnormal unchanged", F(1e-320), F(1e-320)},
        {"fifteen digits", F(123456789012345.6), F(123456789012000.0)},
        {"0.1 + 0.2", F(0.1 + 0.2), F(0.3)},
        {"two thirds", F(2.0 / 3.0), F(0.666666666667)},
        {"one under two", F(1.9999999999999998), F(2.0)},
        {"infinity", F(INF), F(INF)},
        {"minus infinity", F(-INF), F(-INF)},
        {"NaN", F(NaN), F(NaN)},
        {"True stays True", B(true), B(true)},
        {"str", S("A"), S("A")},
        {"None", N(), N()},
        {"int", I(-7), I(-7)},
        {"big int", POW2(80), POW2(80)},
        {"tuple becomes list", T({F(1.23456789012345), I(2)}), L({F(1.23456789012), I(2)})},
        {"nested lists", L({L({F(-0.0), T({F(2.0 / 3.0)})})}),
         L({L({F(0.0), L({F(0.666666666667)})})})},
        {"Fraction through its float", FR(1, 3), F(0.333333333333)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(normalise_output(row.in), ok(row.out)));
    }
}

TEST(NormaliseOutput, KindsWithoutAFloatFail) {
    EXPECT_TRUE(matches(normalise_output(D({})), err(ExceptionKind::Type, "a number is required")));
    // One bad element fails the whole list; the good int before it is not returned on its own.
    EXPECT_TRUE(matches(normalise_output(L({I(1), D({})})),
                        err(ExceptionKind::Type, "a number is required")));
}

TEST(NormaliseOutput, OneStepPerReducedFloat) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(normalise_output(L({F(0.1), F(0.0), I(3), F(INF), F(2.5)})));
    // Only 0.1 and 2.5 are charged. The zero, the int and the infinity need no reduction and cost
    // nothing.
    EXPECT_EQ(ko::py::step_counter() - before, 2u);
}

TEST(Finish, FirstFailingEntryWins) {
    // A failed operation is kept inside the Val and does not stop the test here; finish reports it
    // later.
    const Val zero_division = Val(F(1.0)) / Val(F(0.0));
    const Val type = Val(F(1.0)) + Val(S("x"));
    // Both b and c hold failures, and the one that comes first in the entries is returned,
    // whatever its kind.
    EXPECT_TRUE(matches(finish({{"a", F(1.0)}, {"b", zero_division}, {"c", type}}),
                        err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(finish({{"a", F(2.0 / 3.0)}, {"b", 2}}),
                        ok(D({{S("a"), F(0.666666666667)}, {S("b"), I(2)}}))));
}

// finish() decides each output as finish_result does for the same dict, with
// the same steps, also when the work limit refuses them.
TEST(Finish, EachOutputAsFinishResultDecidesIt) {
    // Covers ordinary floats, the smallest and largest magnitudes, both zeros, NaN and infinity,
    // and the kinds that are not floats. No row holds more than one float, so a budget of 10 is
    // ample and a budget of 0 makes the limit bite.
    const RuntimeValue values[] = {F(1224.744871391589),
                                   F(-2.0 / 3.0),
                                   F(123456789012345.6),
                                   F(1e-320),
                                   F(5e-324),
                                   F(1.7976931348623157e308),
                                   F(-0.0),
                                   F(0.0),
                                   F(NaN),
                                   F(INF),
                                   I(3),
                                   B(true),
                                   L({F(0.1), I(2)}),
                                   T({F(1.0 / 3.0)}),
                                   S("x"),
                                   N()};
    for (const RuntimeValue& v : values)
        for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{10}}) {
            SCOPED_TRACE(describe(v) + ", budget " + std::to_string(budget));
            const test_support::Counted got = test_support::run_counted(
                [&] {
                    return finish({{"x", v}});
                },
                budget);
            const test_support::Counted want = test_support::run_counted(
                [&] {
                    return finish_result(D({{S("x"), v}}));
                },
                budget);
            // Steps are compared even when the limit refused the work, since both ways must stop
            // at the same point.
            EXPECT_EQ(got.steps, want.steps);
            EXPECT_TRUE(matches(got.result, test_support::expect_same(want.result)));
        }
}

// The arguments are step, start and stop, in that order, and the stop is left out. A step of 0
// gives an empty list instead of an error or an endless loop.
TEST(RangeList, AscendingDescendingAndEmpty) {
    auto ints = [](const std::vector<RuntimeValue>& v) { return ko::py::new_list_value(v); };
    EXPECT_TRUE(same_value(ints(range_list(1, 0, 4)), L({I(0), I(1), I(2), I(3)})));
    EXPECT_TRUE(same_value(ints(range_list(1, 1, 4)), L({I(1), I(2), I(3)})));
    EXPECT_TRUE(range_list(1, 0, 0).empty());
    EXPECT_TRUE(range_list(1, 0, -3).empty());
    EXPECT_TRUE(same_value(ints(range_list(-1, 3, 0)), L({I(3), I(2), I(1)})));
    EXPECT_TRUE(range_list(0, 0, 5).empty());
    EXPECT_TRUE(same_value(ints(range_list(2, 0, 5)), L({I(0), I(2), I(4)})));
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    // After top - 4 and top - 1 the next value would be top + 2, which does not fit in 64 bits.
    // The list must end without computing it into an overflow.
    EXPECT_TRUE(same_value(ints(range_list(3, top - 4, top)), L({I(top - 4), I(top - 1)})));
}

}  // namespace
}  // namespace ie::procedures
