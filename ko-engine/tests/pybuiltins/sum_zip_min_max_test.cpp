// sum(), zip(), min() and max().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "py/list_value.h"
#include "py/step_budget.h"
#include "pybuiltins/min_max.h"
#include "pybuiltins/sum_builtin.h"
#include "pybuiltins/zip_builtin.h"
#include "support/value_builders.h"

namespace ko::pybuiltins {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;
using EK = py::ExceptionKind;

constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

RuntimeValue floats(std::vector<double> values) {
    return py::new_float_list_value(values);
}

// Restores an unlimited budget when a test that set a limit ends.
struct UnlimitedAfter {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. The step
    // limit and the exhausted flag are set through free functions and outlive the test, so a
    // leftover low limit would make sums in later tests of the same process fail.
    ~UnlimitedAfter() {
        py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
        py::clear_step_exhausted();
    }
};

// An empty start means that the one-argument form is called, so the default start gets tested as
// well. The wanted outcome is either a value or an exception kind, optionally with message text.
struct SumRow {
    const char* what;
    RuntimeValue iterable;
    std::optional<RuntimeValue> start;
    Expect want;
};

// Follows a sum through its phases: exact addition of ints and Fractions, compensated addition
// once a float appears, and plain "+" for other kinds. The start can move the sum out of the first
// phase before any item is read.
TEST(BuiltinSum, ExactIntegersThenCompensatedFloats) {
    // The rounding row shows why the order matters. 2^53 + 1 is first rounded to 9007199254740992;
    // adding 1.0 makes 9007199254740993, which rounds to 9007199254740992 again. Adding all three
    // exactly would give 9007199254740994. In the cancellation row, 1e100 + 1.0 loses the 1.0 when
    // added plainly, and the compensation brings it back. After an overflow to infinity the
    // compensation must stay out, or the result could turn into NaN.
    const SumRow rows[] = {
        {"ints stay an int", L({I(1), I(2), I(3)}), {}, ok(I(6))},
        {"bools count as ints", L({B(true), B(true), I(1)}), {}, ok(I(3))},
        {"ints widen exactly", L({POW2(63, -1), I(1)}), {}, ok(POW2(63))},
        {"big ints cancel back to an int",
         L({POW2(64), BIG("-18446744073709551616"), I(5)}),
         {},
         ok(I(5))},
        {"ten times 0.1 is exactly 1.0", floats(std::vector<double>(10, 0.1)), {}, ok(F(1.0))},
        {"int then float", L({I(1), F(2.5)}), {}, ok(F(3.5))},
        {"cancellation keeps the small term", floats({1e100, 1.0, -1e100}), {}, ok(F(1.0))},
        {"infinite sum is not spoilt", floats({1e308, 1e308, -1e308}), {}, ok(F(INF))},
        {"inf and -inf give NaN", floats({INF, -INF}), {}, ok(F(NaN))},
        {"NaN", floats({1.0, NaN, 2.0}), {}, ok(F(NaN))},
        {"negative zeros stay negative", floats({-0.0, -0.0}), F(-0.0), ok(F(-0.0))},
        {"the int start 0 turns -0.0 into 0.0", floats({-0.0}), {}, ok(F(0.0))},
        {"a big int among floats", L({F(0.5), POW2(70)}), {}, ok(F(std::ldexp(1.0, 70) + 0.5))},
        {"a big int beyond the float range", L({F(0.5), POW2(1024)}), {}, err(EK::Overflow)},
        // The exact total becomes its nearest double before the floats join it.
        {"the exact total is rounded once",
         L({POW2(53), I(1), F(1.0)}),
         {},
         ok(F(9007199254740992.0))},
        {"a total past the float range", L({POW2(1024), F(1.0)}), {}, err(EK::Overflow)},
        {"a float start", L({I(1), I(2)}), F(0.5), ok(F(3.5))},
        {"a bool start skips the exact phase", L({I(1), I(2)}), B(true), ok(F(4.0))},
        {"a bool start alone", L({}), B(true), ok(B(true))},
        {"empty with no start", L({}), {}, ok(I(0))},
        {"empty gives the start itself", L({}), F(5.5), ok(F(5.5))},
        {"lists concatenate", L({L({I(1)}), L({I(2)})}), L({}), ok(L({I(1), I(2)}))},
        {"a Fraction keeps the sum exact", L({I(1), FR(1, 3), FR(1, 6)}), {}, ok(FR(3, 2))},
        {"a Fraction after floats", L({F(0.5), FR(1, 2)}), {}, ok(F(1.0))},
        {"a complex item", L({F(1.0), C(0, 1)}), {}, ok(C(1, 1))},
        // A start outside the five real kinds sends every float through plain
        // "+": no compensation, so ten times 0.1 falls short of 1.0.
        {"a Fraction start adds the floats plainly", floats(std::vector<double>(10, 0.1)), FR(0, 1),
         ok(F(0.9999999999999999))},
        {"a complex start adds the floats plainly", floats(std::vector<double>(10, 0.1)), C(0, 0),
         ok(C(0.9999999999999999, 0))},
        {"one Fraction late sends the rest through +",
         L({F(0.1), F(0.1), F(0.1), F(0.1), F(0.1), FR(0, 1), F(0.1), F(0.1), F(0.1), F(0.1),
            F(0.1)}),
         {},
         ok(F(0.9999999999999999))},
        {"a tuple of floats", T({F(0.25), F(0.5)}), {}, ok(F(0.75))},
        {"a set", SET({I(1), I(2)}), {}, ok(I(3))},
        {"a str item", L({I(1), S("a")}), {}, err(EK::Type, "unsupported operand for +")},
        {"a str start concatenates", L({S("a"), S("b")}), S(""), ok(S("ab"))},
        {"None among floats", L({F(1.0), N()}), {}, err(EK::Type, "unsupported operand for +")},
        {"not iterable", I(5), {}, err(EK::Type, "object is not iterable")},
    };
    for (const SumRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The two forms are called separately instead of passing int 0 for an empty start. That
        // way the rows without a start also prove that the default is int 0, as the empty list
        // shows.
        const auto got =
            row.start ? builtin_sum(row.iterable, *row.start) : builtin_sum(row.iterable);
        EXPECT_TRUE(matches(got, row.want));
    }
}

// The step counter keeps running across tests, so each check compares a difference with the value
// read just before the call. The ASSERT on the result comes first because a failed sum would make
// the count meaningless.
TEST(BuiltinSum, OnlyTheExactAdditionsChargeSteps) {
    const std::uint64_t before = py::step_counter();
    // Starting from 0, the three ints take three exact additions and three steps. The two floats
    // go through the compensated phase and charge nothing.
    ASSERT_TRUE(builtin_sum(L({I(1), I(2), I(3), F(0.5), F(0.25)})).has_value());
    EXPECT_EQ(py::step_counter() - before, 3u);

    const std::uint64_t again = py::step_counter();
    // Fractions belong to the exact phase, so the two ints and the two Fractions charge one step
    // each, four in total.
    ASSERT_TRUE(builtin_sum(L({I(1), I(2), FR(1, 2), FR(1, 3)})).has_value());
    EXPECT_EQ(py::step_counter() - again, 4u);

    // A start outside the real kinds: every float is a charged addition, the
    // first (a Fraction plus a float, tried again on two floats) charging two.
    const std::uint64_t fraction_start = py::step_counter();
    // The first float costs two steps and turns the total into a float. The other two cost one
    // step each, so 2 + 1 + 1 gives 4.
    ASSERT_TRUE(builtin_sum(L({F(0.5), F(0.25), F(0.125)}), FR(1, 2)).has_value());
    EXPECT_EQ(py::step_counter() - fraction_start, 4u);
}

// Concatenation must build new lists. If the sum extended one of the inner lists in place, the
// second call would see longer items and give a different result. The borrow count of 0 shows that
// iteration let go of the list.
TEST(BuiltinSum, LeavesTheIterableAsItWas) {
    const RuntimeValue list = L({L({I(1)}), L({I(2)})});
    EXPECT_TRUE(matches(builtin_sum(list, L({})), ok(L({I(1), I(2)}))));
    EXPECT_TRUE(matches(builtin_sum(list, L({})), ok(L({I(1), I(2)}))));
    EXPECT_EQ(py::list_box(list).borrow, 0);
    EXPECT_EQ(py::list_box(list).items.size(), 2u);
}

TEST(BuiltinSum, StopsAtTheWorkLimit) {
    UnlimitedAfter restore;
    // The limit is set relative to the running counter because earlier tests have already used
    // steps. It leaves room for two more additions while this sum needs three, so the call fails
    // before it has a total.
    py::set_step_limit(py::step_counter() + 2);
    EXPECT_TRUE(matches(builtin_sum(L({I(1), I(2), I(3)})), err(EK::Unsupported, "work limit")));
    EXPECT_TRUE(py::step_exhausted());
}

TEST(BuiltinZip, PairsUpToTheShorter) {
    // A str is walked by character, so the third int finds no partner and is dropped without an
    // error.
    EXPECT_TRUE(matches(builtin_zip(L({I(1), I(2), I(3)}), S("ab")),
                        ok(L({T({I(1), S("a")}), T({I(2), S("b")})}))));
    // A dict supplies its keys, which is why the pair holds "k" and not 9.
    EXPECT_TRUE(matches(builtin_zip(D({{S("k"), I(9)}}), T({F(1.5), F(2.5)})),
                        ok(L({T({S("k"), F(1.5)})}))));
    EXPECT_TRUE(matches(builtin_zip(L({}), L({I(1)})), ok(L({}))));
    // An empty partner does not hide a bad argument: both positions are checked even though no
    // pair would be made.
    EXPECT_TRUE(matches(builtin_zip(I(1), L({})), err(EK::Type, "object is not iterable")));
    EXPECT_TRUE(matches(builtin_zip(L({}), N()), err(EK::Type, "object is not iterable")));
}

// A single argument is taken as the iterable to search; two or more are themselves the candidates.
// The flag picks max when true and min when false.
struct MinMaxRow {
    const char* what;
    std::vector<RuntimeValue> args;
    bool want_max;
    Expect want;
};

TEST(BuiltinMinMax, StrictlyBetterReplacesSoTiesKeepTheFirst) {
    // 1 and 1.0 compare equal, so the wanted kind, int or float, tells which item was kept. In the
    // last row the best starts at 2, the NaN does not replace it because the comparison is false,
    // and then 1 < 2 makes 1 the result.
    const MinMaxRow rows[] = {
        {"max of a list", {L({I(3), F(7.5), I(-1)})}, true, ok(F(7.5))},
        {"min of a list", {L({I(3), F(7.5), I(-1)})}, false, ok(I(-1))},
        {"max of [1, 1.0] is the first", {L({I(1), F(1.0)})}, true, ok(I(1))},
        {"min of [1.0, 1] is the first", {L({F(1.0), I(1)})}, false, ok(F(1.0))},
        {"two arguments", {I(2), F(2.5)}, true, ok(F(2.5))},
        {"two arguments, min", {I(2), F(2.5)}, false, ok(I(2))},
        {"texts", {L({S("pear"), S("apple"), S("fig")})}, false, ok(S("apple"))},
        {"big ints", {T({POW2(70), POW2(80), I(1)})}, true, ok(POW2(80))},
        {"a str's characters", {S("bca")}, true, ok(S("c"))},
        {"empty list, min", {L({})}, false, err(EK::Value, "min() arg is an empty sequence")},
        {"empty list, max", {L({})}, true, err(EK::Value, "min() arg is an empty sequence")},
        {"not iterable", {I(4)}, true, err(EK::Type, "object is not iterable")},
        {"mixed kinds", {L({I(1), S("a")})}, true, err(EK::Type, "'<' not supported")},
        // "<" with a NaN is false, not a failure: the NaN neither wins nor loses.
        {"max of [nan, 1] keeps the nan", {L({F(NaN), I(1)})}, true, ok(F(NaN))},
        {"max of [1, nan] keeps 1", {L({I(1), F(NaN)})}, true, ok(I(1))},
        {"min of [nan, 1] keeps the nan", {L({F(NaN), I(1)})}, false, ok(F(NaN))},
        {"min of [2, nan, 1] reaches 1", {L({I(2), F(NaN), I(1)})}, false, ok(I(1))},
    };
    for (const MinMaxRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(builtin_min_max(row.args, row.want_max), row.want));
    }
}

TEST(BuiltinMinMax, EachComparisonChargesAStep) {
    const RuntimeValue list = L({I(4), I(1), I(3), I(2)});
    const std::uint64_t before = py::step_counter();
    // The span holds one argument, the list itself, so its items are compared. The first item is
    // taken as the best without a comparison, which leaves three comparisons for four items.
    ASSERT_TRUE(builtin_min_max(std::span(&list, 1), false).has_value());
    EXPECT_EQ(py::step_counter() - before, 3u);
}

}  // namespace
}  // namespace ko::pybuiltins
