// sorted() with and without a key, and the "in" test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "py/function_value.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/tuple_value.h"
#include "pybuiltins/membership.h"
#include "pybuiltins/sorting.h"
#include "pybuiltins/subscript.h"
#include "support/value_builders.h"

namespace ko::pybuiltins {
namespace {

using namespace ko::py::testing;
using py::RuntimeResult;
using py::RuntimeValue;
using EK = py::ExceptionKind;

// Exercises builtin_sorted, sorted_by_key and value_contains on small hand-made values and on
// larger random ones, whose fixed seeds make each run repeat. The two sorts treat reverse
// differently: builtin_sorted reverses the finished ascending list, so equal items change places,
// while sorted_by_key keeps equal items in input order both ways. A comparison that raises does
// not stop a sort; it counts as "not less", and the exception comes back at the end. The key
// functions are function values made here, some of which record their calls.
const double NaN = std::nan("");

// A key function giving item[index].
RuntimeValue item_key(std::int64_t index) {
    // The index is captured by value because the function value outlives this call. A failing
    // get_item is returned as the key's own failure.
    return py::new_function_value([index](std::span<const RuntimeValue> args) -> RuntimeResult {
        return get_item(args[0], py::int_value(index));
    });
}

TEST(BuiltinSorted, AscendingAndStable) {
    // Five items of four kinds are ordered by value alone: -1/2, 1.5, 2, 3, 2^70. The big int must
    // compare with the floats and the fraction as well as with the ints.
    EXPECT_TRUE(matches(builtin_sorted(L({I(3), F(1.5), I(2), POW2(70), FR(-1, 2)}), false),
                        ok(L({FR(-1, 2), F(1.5), I(2), I(3), POW2(70)}))));
    // 1 and 1.0 compare equal, so only their input order can place them; the kinds show which is
    // which.
    EXPECT_TRUE(matches(builtin_sorted(L({I(1), F(1.0)}), false), ok(L({I(1), F(1.0)}))));
    EXPECT_TRUE(matches(builtin_sorted(S("cab"), false), ok(L({S("a"), S("b"), S("c")}))));
    // A dict is iterated by its keys, and the result is a list of those keys.
    EXPECT_TRUE(matches(builtin_sorted(D({{I(2), N()}, {I(1), N()}}), false), ok(L({I(1), I(2)}))));
    EXPECT_TRUE(matches(builtin_sorted(L({}), true), ok(L({}))));
    EXPECT_TRUE(matches(builtin_sorted(I(3), false), err(EK::Type, "object is not iterable")));
}

TEST(BuiltinSorted, ReverseReversesTheAscendingList) {
    EXPECT_TRUE(matches(builtin_sorted(L({I(1), F(1.0)}), true), ok(L({F(1.0), I(1)}))));
    // True and 1.0 are equal. The stable ascending list is True, 1.0, 2, 3, and reversing it puts
    // 1.0 before True, the opposite of their input order.
    EXPECT_TRUE(matches(builtin_sorted(L({I(2), B(true), I(3), F(1.0)}), true),
                        ok(L({I(3), I(2), F(1.0), B(true)}))));
}

TEST(BuiltinSorted, AFailingComparisonEndsInItsException) {
    EXPECT_TRUE(
        matches(builtin_sorted(L({I(1), S("a")}), false), err(EK::Type, "'<' not supported")));
    // NaN against a float raises Unsupported instead of quietly answering false, so a list holding
    // both cannot be sorted.
    EXPECT_TRUE(matches(builtin_sorted(L({F(1.0), F(NaN)}), false), err(EK::Unsupported, "nan")));
    // With one failing pair among many the sort still runs to its end: the
    // comparisons made after the failure succeed, and the exception is returned.
    std::vector<RuntimeValue> items;
    // The items run from 100 down to 1, followed by None and 0. None is the only item that cannot
    // be compared with its neighbours.
    for (int i = 0; i < 100; ++i)
        items.push_back(I(100 - i));
    items.push_back(N());
    items.push_back(I(0));
    const RuntimeValue list = py::new_list_value(items);
    EXPECT_TRUE(matches(builtin_sorted(list, true), err(EK::Type, "'<' not supported")));
    // 100 descending ints, None and 0 make 102 items. Only the size is compared, not the contents.
    EXPECT_EQ(py::list_box(list).items.size(), 102u);  // the argument is untouched
}

TEST(BuiltinSorted, TheLastFailureRaisedIsReturned) {
    // Three items are sorted by insertion: item 1 is compared with item 0, then
    // item 2 with item 1. Both comparisons fail here, each differently, and the
    // second replaces the first.
    EXPECT_TRUE(
        matches(builtin_sorted(L({S("a"), I(1), F(NaN)}), false), err(EK::Unsupported, "nan")));
    // The same items in the opposite order: now the NaN pair fails first and the text against the
    // int fails last, so the Type error is the one returned.
    EXPECT_TRUE(matches(builtin_sorted(L({F(NaN), I(1), S("a")}), false),
                        err(EK::Type, "'<' not supported")));
}

// Such comparisons break the ordering that std::sort demands, and breaking it there is undefined
// behaviour that may run past the ends of the array. The sort under test must cope, so the test
// asks only that it ends and reports a failure.
TEST(BuiltinSorted, InconsistentComparisonsNeverLeaveTheRange) {
    // NaNs and texts among numbers: most comparisons fail and count as "not
    // less", so the order the sort sees is no order at all.
    std::mt19937_64 rng(12345);
    std::vector<RuntimeValue> items;
    for (int i = 0; i < 500; ++i) {
        // Of the four remainders, 0 gives a NaN, 1 gives a text, and 2 and 3 give a float, so
        // about half of the items can be compared with each other.
        switch (rng() % 4) {
            case 0:
                items.push_back(F(NaN));
                break;
            case 1:
                items.push_back(S("x"));
                break;
            default:
                items.push_back(F(static_cast<double>(rng() % 1000)));
                break;
        }
    }
    EXPECT_FALSE(builtin_sorted(py::new_list_value(items), false).has_value());
    EXPECT_FALSE(builtin_sorted(py::new_list_value(items), true).has_value());
}

TEST(BuiltinSorted, MatchesAnOrdinarySortOnManyFloats) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> uniform(-1e6, 1e6);
    std::vector<double> values(1000);
    for (double& v : values)
        v = uniform(rng);
    // The call has to come before std::sort, which puts values in order in place; afterwards the
    // input would already be sorted and the test would prove little. The values hold no NaN, so
    // std::sort gives a proper reference.
    auto got = builtin_sorted(py::new_float_list_value(values), false);
    std::sort(values.begin(), values.end());
    EXPECT_TRUE(matches(got, ok(py::new_float_list_value(values))));
}

TEST(BuiltinSorted, MatchesAnOrdinarySortOnManyMixedNumbers) {
    // Ints among the floats take the general sort.
    std::mt19937_64 rng(11);
    std::vector<RuntimeValue> items;
    std::vector<double> expected;
    for (int i = 0; i < 1000; ++i) {
        // The cast comes before the subtraction because rng() is unsigned: 5 - 1000 would wrap to
        // a huge number instead of giving -995. The result lies between -1000 and 999.
        const auto n = static_cast<std::int64_t>(rng() % 2000) - 1000;
        // Odd positions get an int and even ones a float ending in .5, so with n = 7 the item is 7
        // or 7.5. An int and a float are therefore never equal here, and the comparison by value
        // below leaves no tie between kinds unseen.
        items.push_back(i % 2 ? I(n) : F(static_cast<double>(n) + 0.5));
        expected.push_back(i % 2 ? static_cast<double>(n) : static_cast<double>(n) + 0.5);
    }
    auto got = builtin_sorted(py::new_list_value(items), false);
    ASSERT_TRUE(got.has_value());
    std::sort(expected.begin(), expected.end());
    const auto& sorted = py::list_box(*got).items;
    // Equal sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Each item is read by its own kind; the ints are small enough to become doubles without
        // rounding.
        const double v = sorted[i].is(py::Kind::Int) ? static_cast<double>(sorted[i].as_int())
                                                     : sorted[i].as_float();
        ASSERT_EQ(v, expected[i]) << "at " << i;
    }
}

TEST(BuiltinSorted, SignedZerosAreEqualAndKeepTheirOrder) {
    EXPECT_TRUE(matches(builtin_sorted(L({F(0.0), F(-0.0), F(-1.0)}), false),
                        ok(L({F(-1.0), F(0.0), F(-0.0)}))));
    // 0.0 and -0.0 compare equal, so the ascending list is -1.0, 0.0, -0.0 and its reversal puts
    // -0.0 first. The check on the zeros is only as strict as matches is about their sign.
    EXPECT_TRUE(matches(builtin_sorted(L({F(0.0), F(-0.0), F(-1.0)}), true),
                        ok(L({F(-0.0), F(0.0), F(-1.0)}))));
    // The int 0 between the two float zeros makes the list mixed; all three are equal, so the
    // result is simply the input backwards.
    EXPECT_TRUE(
        matches(builtin_sorted(L({F(-0.0), I(0), F(0.0)}), true), ok(L({F(0.0), I(0), F(-0.0)}))));
}

TEST(BuiltinSorted, ChargesNoSteps) {
    // The counter is read before the list is built, so both building and sorting it must leave the
    // counter alone.
    const std::uint64_t before = py::step_counter();
    ASSERT_TRUE(builtin_sorted(L({I(3), I(1), I(2)}), false).has_value());
    EXPECT_EQ(py::step_counter(), before);
}

TEST(SortedByKey, EqualKeysKeepTheirInputOrderInBothDirections) {
    // The keys are 1, 0, 1, 2, 0. In both directions "a" stays before "c" and "b" before "e";
    // merely reversing the ascending result would swap each pair.
    const RuntimeValue items = L({T({I(1), S("a")}), T({I(0), S("b")}), T({I(1), S("c")}),
                                  T({I(2), S("d")}), T({I(0), S("e")})});
    EXPECT_TRUE(matches(sorted_by_key(items, item_key(0), false),
                        ok(L({T({I(0), S("b")}), T({I(0), S("e")}), T({I(1), S("a")}),
                              T({I(1), S("c")}), T({I(2), S("d")})}))));
    EXPECT_TRUE(matches(sorted_by_key(items, item_key(0), true),
                        ok(L({T({I(2), S("d")}), T({I(1), S("a")}), T({I(1), S("c")}),
                              T({I(0), S("b")}), T({I(0), S("e")})}))));
}

TEST(SortedByKey, StableOverManyEqualKeys) {
    // Long enough to need several merge passes.
    std::vector<RuntimeValue> items;
    // The first field is the key and the second the input position, so item 4 is (1, 4). With 300
    // items each key occurs a hundred times.
    for (int i = 0; i < 300; ++i)
        items.push_back(T({I(i % 3), I(i)}));
    auto got = sorted_by_key(py::new_list_value(items), item_key(0), true);
    ASSERT_TRUE(got.has_value());
    const auto& sorted = py::list_box(*got).items;
    ASSERT_EQ(sorted.size(), 300u);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const auto& a = py::tuple_box(sorted[i - 1]).items;
        const auto& b = py::tuple_box(sorted[i]).items;
        // Keys must fall, and within one key the positions must rise. Checking neighbours is
        // enough for the whole list, and since both tests are strict, no item can appear twice.
        ASSERT_TRUE(a[0].as_int() > b[0].as_int() ||
                    (a[0].as_int() == b[0].as_int() && a[1].as_int() < b[1].as_int()))
            << "at " << i;
    }
}

TEST(SortedByKey, CallsTheKeyOncePerItemInOrder) {
    // The key function holds a reference to this vector, so the vector must live as long as the
    // function is called.
    std::vector<std::int64_t> calls;
    const RuntimeValue negate =
        py::new_function_value([&calls](std::span<const RuntimeValue> args) -> RuntimeResult {
            calls.push_back(args[0].as_int());
            return py::int_value(-args[0].as_int());
        });
    // The keys are -2, -3 and -1, so ascending keys give the items in descending order.
    EXPECT_TRUE(
        matches(sorted_by_key(L({I(2), I(3), I(1)}), negate, false), ok(L({I(3), I(2), I(1)}))));
    // Exactly three calls in input order show that the keys are computed once up front, not again
    // during comparisons.
    EXPECT_EQ(calls, (std::vector<std::int64_t>{2, 3, 1}));
}

TEST(SortedByKey, KeyFailuresAndNonCallableKeys) {
    int calls = 0;
    const RuntimeValue fails_on_second =
        py::new_function_value([&calls](std::span<const RuntimeValue> args) -> RuntimeResult {
            // The counter rises on every call, so the second item fails, and the final value 2
            // proves that the third item was never passed.
            if (++calls == 2) return py::raise(EK::Value, "bad item");
            return args[0];
        });
    EXPECT_TRUE(matches(sorted_by_key(L({I(1), I(2), I(3)}), fails_on_second, false),
                        err(EK::Value, "bad item")));
    EXPECT_EQ(calls, 2);

    // The key is not callable, but with no items it is never called, so no error arises.
    EXPECT_TRUE(matches(sorted_by_key(L({}), I(5), false), ok(L({}))));
    EXPECT_TRUE(
        matches(sorted_by_key(L({I(1)}), I(5), false), err(EK::Type, "object is not callable")));
    // Both arguments are unusable here; the complaint about the items must win over the one about
    // the key.
    EXPECT_TRUE(matches(sorted_by_key(N(), I(5), false), err(EK::Type, "object is not iterable")));
    // Both key calls succeed, giving 1 and "a"; the failure comes only when these keys are
    // compared.
    EXPECT_TRUE(matches(sorted_by_key(L({T({I(1)}), T({S("a")})}), item_key(0), false),
                        err(EK::Type, "'<' not supported")));
}

// A row expects either an answer or an exception; kind and message are read only when want is
// empty, so rows with an answer leave them at their defaults.
struct ContainsRow {
    const char* what;
    RuntimeValue container;
    RuntimeValue needle;
    std::optional<bool> want;  // nothing: the exception below
    EK kind = EK::Other;
    const char* message = "";
};

TEST(ValueContains, TextsDictsAndIterables) {
    // Text in text is a substring search, which is why "" is found in any text and an int raises
    // instead of answering false. A dict is searched by its keys, where True finds 1. Other
    // containers are searched by equality, which reaches into nested lists: [1.0] is found in
    // [[1]].
    const ContainsRow rows[] = {
        {"empty text in a text", S("abc"), S(""), true},
        {"empty text in the empty text", S(""), S(""), true},
        {"substring", S("abc"), S("bc"), true},
        {"not a substring", S("abc"), S("ac"), false},
        {"multi-byte character", S("h\xC3\xA9llo"), S("\xC3\xA9"), true},
        {"int in a text", S("abc"), I(1), std::nullopt, EK::Type, "a str is required"},
        {"dict key", D({{I(1), S("x")}}), B(true), true},
        {"dict value is not a key", D({{I(1), S("x")}}), S("x"), false},
        {"1.0 in a list of ints", L({I(1), I(2)}), F(1.0), true},
        {"list of lists", L({L({I(1)})}), L({F(1.0)}), true},
        {"tuple", T({S("a")}), S("a"), true},
        {"set", SET({I(3)}), I(4), false},
        {"NaN is never equal", L({F(NaN)}), F(NaN), false},
        {"character of a text", S("xyz"), S("y"), true},
        {"int container", I(5), I(2), std::nullopt, EK::Type, "object is not iterable"},
        {"None container", N(), I(2), std::nullopt, EK::Type, "object is not iterable"},
    };
    for (const ContainsRow& row : rows) {
        SCOPED_TRACE(row.what);
        const auto got = value_contains(row.container, row.needle);
        if (row.want) {
            // ASSERT is needed since the next line dereferences got; an unexpected exception ends
            // the test at this row.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, *row.want);
        } else {
            EXPECT_TRUE(fails_with(got, row.kind, row.message));
        }
    }
}

}  // namespace
}  // namespace ko::pybuiltins
