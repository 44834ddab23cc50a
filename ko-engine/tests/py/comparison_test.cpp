// Ordering, equality and identity.
#include "py/comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "py/dict_value.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "support/value_builders.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;

// Tables of value pairs drive the comparison functions, and each pair is checked under a trace
// naming its row. Equality and identity answer with a plain bool, while the ordering calls return
// either an answer or an error, so those tests confirm that a value is present before reading it.
// Much of the weight lies on which route a pair takes: some number pairs are compared as doubles,
// others exactly, and the answers and error texts differ with it. Two further themes are
// containers that hold themselves, whose cycles must be cleared by hand, and the shared step
// counter, which is read as a difference.
constexpr double INF = std::numeric_limits<double>::infinity();
// NaN is unequal to itself under ==, so the rows using it expect false for equality, and false or
// an error for ordering, depending on the function and the other operand.
const double NaN = std::nan("");

struct PairRow {
    const char* name;
    RuntimeValue a;
    RuntimeValue b;
};

TEST(ValueEq, NumbersAcrossKinds) {
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        bool equal;
    };
    // The route decides the rows near the limit of double precision. A 64-bit int against a double
    // goes through doubles: 2**53 + 1 has no double of its own and rounds to 9007199254740992.0,
    // so the two count as equal. A big int is compared exactly: 2**63 + 1 would also round to
    // 2.0**63, yet the expected answer is false. Fractions are exact too, so 1/10 differs from the
    // double 0.1, whereas 1/2 equals 0.5 because 0.5 has an exact binary form.
    const Row rows[] = {
        {"1 == 1.0", I(1), F(1.0), true},
        {"1.0 == True", F(1.0), B(true), true},
        {"1 == True", I(1), B(true), true},
        {"0 == -0.0", I(0), F(-0.0), true},
        {"2**53 + 1 == 9007199254740992.0 (as doubles)", I((std::int64_t{1} << 53) + 1),
         F(9007199254740992.0), true},
        {"2**63 == 2.0**63 (exactly)", POW2(63), F(9223372036854775808.0), true},
        {"2**63 + 1 == 2.0**63 (exactly)", POW2(63, 1), F(9223372036854775808.0), false},
        {"2.0**63 == 2**63 + 1", F(9223372036854775808.0), POW2(63, 1), false},
        {"0.1 == Fraction 1/10", F(0.1), FR(1, 10), false},
        {"Fraction 1/2 == 0.5", FR(1, 2), F(0.5), true},
        {"Fraction 2/1 == 2", FR(2, 1), I(2), true},
        {"Fraction 1/2 == inf", FR(1, 2), F(INF), false},
        {"1 == 1+0j", I(1), C(1.0, 0.0), true},
        {"1+0j == True", C(1.0, 0.0), B(true), true},
        {"1j == 1", C(0.0, 1.0), I(1), false},
        {"Fraction 1/4 == 0.25+0j", FR(1, 4), C(0.25, 0.0), true},
        {"nan == nan", F(NaN), F(NaN), false},
        {"complex nan == itself", C(NaN, 0.0), C(NaN, 0.0), false},
        {"big == big", POW2(70), POW2(70), true},
        {"big == its float", POW2(70), F(1180591620717411303424.0), true},
        {"big == nan", POW2(70), F(NaN), false},
        {"2**70 == '1'", POW2(70), S("1"), false},
        {"1 == '1'", I(1), S("1"), false},
        {"None == None", N(), N(), true},
        {"None == 0", N(), I(0), false},
        {"1+2j == 1+2j", C(1.0, 2.0), C(1.0, 2.0), true},
        {"complex == huge big (no conversion)", C(1.0, 0.0), POW2(1100), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_eq(row.a, row.b), row.equal);
    }
}

// Items are compared by the same cross-kind number rule as bare values, so [1, 'x'] equals [1.0,
// 'x'] and a True inside a tuple matches a 1. The container kinds themselves must agree: a list
// and a tuple with the same items are unequal, and so are an empty list and an empty dict.
TEST(ValueEq, Containers) {
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        bool equal;
    };
    // Position counts for lists and tuples but not for sets and dicts, where the second operand
    // lists its members in another order. The last row shows that NaN gets no exception inside a
    // list: its item is unequal to its counterpart, so the lists are unequal as well.
    const Row rows[] = {
        {"texts by bytes", S("abc"), S("abc"), true},
        {"texts differ", S("abc"), S("abd"), false},
        {"lists item by item", L({I(1), S("x")}), L({F(1.0), S("x")}), true},
        {"lists of different length", L({I(1)}), L({I(1), I(1)}), false},
        {"a list never equals a tuple", L({I(1)}), T({I(1)}), false},
        {"tuples", T({I(1), T({})}), T({B(true), T({})}), true},
        {"sets in any order", SET({I(1), I(2)}), SET({I(2), I(1)}), true},
        {"sets of different length", SET({I(1)}), SET({I(1), I(2)}), false},
        {"dicts in any order", D({{S("a"), I(1)}, {S("b"), I(2)}}),
         D({{S("b"), I(2)}, {S("a"), F(1.0)}}), true},
        {"dicts with a different value", D({{S("a"), I(1)}}), D({{S("a"), I(2)}}), false},
        {"dicts of different size", D({{S("a"), I(1)}}), D({}), false},
        {"a dict and a list", L({}), D({}), false},
        {"a list holding nan", L({F(NaN)}), L({F(NaN)}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_eq(row.a, row.b), row.equal);
        // The swapped call guards symmetry. A set check that merely looked for the left members on
        // the right would find {1} equal to {1, 2} one way round and unequal the other.
        EXPECT_EQ(value_eq(row.b, row.a), row.equal);
    }
}

// x = [first]; x.append(x). The cycle of references is broken by the caller
// (break_cycle) so the boxes are freed.
RuntimeValue self_containing(RuntimeValue first, bool self_first = false) {
    RuntimeValue x = L({first});
    // This must be a reference to the items inside the box. With a copy, the insertion below would
    // change a temporary vector and x would never contain itself.
    auto& items = list_box(x).items;
    if (self_first) {
        // Here the result is [x, first], so a comparison meets the cycle at item 0, before it has
        // seen the item in which two such lists can differ.
        items.insert(items.begin(), x);
    } else {
        // The usual shape is [first, x]: the plain item comes first and the cycle is met at item
        // 1.
        items.push_back(x);
    }
    return x;
}

// Clearing the items drops the reference that the list holds to itself, while the caller's own
// handle keeps the box alive meanwhile. The handle can be const because the box behind it is what
// changes. Call this after the last comparison, since the list is empty afterwards.
void break_cycle(const RuntimeValue& x) {
    list_box(x).items.clear();
}

// x and y are separate lists, so comparing their second items leads back to the pair (x, y)
// already being compared. Plain recursion would not return. Whatever ends the walk must not count
// as a difference, or the second check would be false.
TEST(ValueEq, ContainersThatContainThemselvesCompareWithoutEnd) {
    RuntimeValue x = self_containing(I(1));
    RuntimeValue y = self_containing(I(1));
    RuntimeValue z = self_containing(I(2));
    EXPECT_TRUE(value_eq(x, x));
    EXPECT_TRUE(value_eq(x, y));
    // The difference between 1 and 2 at item 0 must survive the handling of the cycle, so cycle
    // handling cannot simply answer true for the whole pair.
    EXPECT_FALSE(value_eq(x, z));

    RuntimeValue d = D({{S("k"), I(1)}});
    // The dict becomes a value of its own entry "self" through a direct push into its entries,
    // giving the same kind of cycle as in the lists above.
    dict_box(d).entries.push_back({S("self"), d});
    EXPECT_TRUE(value_eq(d, d));
    // break_cycle goes through list_box and so serves lists; the dict's cycle has to be cleared
    // here directly.
    dict_box(d).entries.clear();

    // The braces copy the handles, but a copied handle still refers to the same box, so clearing
    // through v empties the original lists.
    for (const RuntimeValue& v : {x, y, z})
        break_cycle(v);
}

// Ordering has to do more than equality when it meets a pair again: it must treat that pair as
// equal for the moment and carry on to later items, because the answer may still lie there.
TEST(ValueLess, ContainersThatContainThemselvesOrderAtTheirFirstDifference) {
    RuntimeValue x = self_containing(I(1), /*self_first=*/true);  // [x, 1]
    RuntimeValue y = self_containing(I(2), /*self_first=*/true);  // [y, 2]
    // Item 0 leads back to the same pair and gives no difference, so the false answer must come
    // from item 1, where 1 meets 2.
    EXPECT_FALSE(value_eq(x, y));
    // [x, 1] against [y, 2]: the first items go round the cycle, the second differ.
    ASSERT_TRUE(value_less(x, y).has_value());
    EXPECT_EQ(*value_less(x, y), Ordering::Less);
    // A difference found before the cycle still orders them.
    RuntimeValue a = self_containing(I(1));  // [1, a]
    RuntimeValue b = self_containing(I(2));  // [2, b]
    ASSERT_TRUE(value_less(a, b).has_value());
    EXPECT_EQ(*value_less(a, b), Ordering::Less);
    for (const RuntimeValue& v : {x, y, a, b})
        break_cycle(v);
}

// The same value stands on both sides, so an identity shortcut at the top of value_eq or value_is
// would turn these answers into true. Lists differ in this: a list compared with itself is equal
// and identical.
TEST(ValueEq, FunctionsEqualNothingNotEvenThemselves) {
    const RuntimeValue fn = new_function_value(
        [](std::span<const RuntimeValue>) -> RuntimeResult { return none_value(); });
    EXPECT_FALSE(value_eq(fn, fn));
    EXPECT_FALSE(value_is(fn, fn));
}

TEST(ValueIs, SmallIntsTextsAndBoxes) {
    // The text and the list are held in variables so that a row can put one box on both sides. Two
    // separate builder calls with equal contents give two boxes, which the rows expect not to be
    // identical.
    const RuntimeValue text = S("abc");
    const RuntimeValue list = L({});
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        bool identical;
    };
    // Small ints are identical by value, and the rows pin both edges of that range: 256 and -5 lie
    // inside it, 257 and -6 outside. Identity also needs the same kind, so True is not 1 although
    // the two are equal. Doubles have no such range, and 1.0 is not identical to another 1.0.
    const Row rows[] = {
        {"256 is 256", I(256), I(256), true},
        {"257 is 257", I(257), I(257), false},
        {"-5 is -5", I(-5), I(-5), true},
        {"-6 is -6", I(-6), I(-6), false},
        {"True is True", B(true), B(true), true},
        {"True is 1", B(true), I(1), false},
        {"None is None", N(), N(), true},
        {"1.0 is 1.0", F(1.0), F(1.0), false},
        {"equal texts made apart", S("abc"), S("abc"), false},
        {"a text and its copy", text, value_clone(text), true},
        {"a list and its alias", list, list, true},
        {"empty lists made apart", L({}), L({}), false},
        {"a big int and its copy", POW2(64), POW2(64), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_is(row.a, row.b), row.identical);
    }
}

// Despite its name, value_less gives a three-way Ordering, so one call can tell less, equal and
// greater apart.
TEST(ValueLess, Orders) {
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        Ordering order;
    };
    // The double 0.3333333333333333 lies slightly below one third, so an exact comparison puts 1/3
    // above it. Texts compare by unsigned byte: the first byte 0xC3 is 195 and 'z' is 122, giving
    // Greater, whereas a signed char would read 0xC3 as -61 and reverse the result. In the row
    // 'lists by first difference', 1 against 2 settles the order at item 0, so the pair 'x' and
    // 1.0, which has no order, does not cause an error.
    const Row rows[] = {
        {"1 < 2", I(1), I(2), Ordering::Less},
        {"True vs 1", B(true), I(1), Ordering::Equal},
        {"2**53 + 1 vs 2.0**53 (through doubles)", I((std::int64_t{1} << 53) + 1),
         F(9007199254740992.0), Ordering::Equal},
        {"2**63 + 1 vs 2.0**63 (exactly)", POW2(63, 1), F(9223372036854775808.0),
         Ordering::Greater},
        {"10**30 vs inf", POW2(100), F(INF), Ordering::Less},
        {"-inf vs 10**30", F(-INF), POW2(100), Ordering::Less},
        {"Fraction 1/3 vs 0.3333333333333333", FR(1, 3), F(0.3333333333333333), Ordering::Greater},
        {"0.3333333333333333 vs Fraction 1/3", F(0.3333333333333333), FR(1, 3), Ordering::Less},
        {"Fraction 1/2 vs 0.5", FR(1, 2), F(0.5), Ordering::Equal},
        {"2**64 vs 1", POW2(64), I(1), Ordering::Greater},
        {"texts by bytes", S("ab"), S("b"), Ordering::Less},
        {"the shorter text first", S("ab"), S("abc"), Ordering::Less},
        {"equal texts", S("ab"), S("ab"), Ordering::Equal},
        {"bytes, not characters", S("\xC3\xA9"), S("z"), Ordering::Greater},
        {"lists by first difference", L({I(1), S("x")}), L({I(2), F(1.0)}), Ordering::Less},
        {"then by length", L({I(1)}), L({I(1), I(0)}), Ordering::Less},
        {"equal lists", L({I(1), F(2.0)}), L({F(1.0), I(2)}), Ordering::Equal},
        {"tuples", T({I(3)}), T({I(2), I(9)}), Ordering::Greater},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto o = value_less(row.a, row.b);
        // The assertion stops the test on an error, which keeps the dereference below valid, and
        // it prints the exception for the failing row.
        ASSERT_TRUE(o.has_value()) << exception_debug_text(o.error());
        EXPECT_EQ(*o, row.order);
    }
}

// Two kinds of failure are kept apart: a NaN between numbers is Unsupported, while kinds that have
// no order give a Type error.
TEST(ValueLess, Failures) {
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        EK kind;
        const char* message;
    };
    // The wording follows the route. Pairs with a big int or a Fraction report "unsupported
    // operand for <", and the other type failures here report "'<' not supported". Sets fail
    // because three-way ordering does not suit them: {1} and {2} are neither less, equal nor
    // greater. value_lt answers for sets by inclusion instead.
    const Row rows[] = {
        {"nan vs 1", F(NaN), I(1), EK::Unsupported, "nan"},
        {"1.0 vs nan", F(1.0), F(NaN), EK::Unsupported, "nan"},
        {"nan vs 2**70", F(NaN), POW2(70), EK::Unsupported, "nan"},
        {"Fraction vs nan", FR(1, 2), F(NaN), EK::Unsupported, "nan"},
        {"1 vs a text", I(1), S("a"), EK::Type, "'<' not supported"},
        {"a text vs 1.5", S("a"), F(1.5), EK::Type, "'<' not supported"},
        {"Fraction 1/2 vs a text", FR(1, 2), S("a"), EK::Type, "unsupported operand for <"},
        {"a text vs a big int", S("a"), POW2(64), EK::Type, "unsupported operand for <"},
        {"nan vs a Fraction", F(NaN), FR(1, 2), EK::Unsupported, "nan"},
        {"None vs None", N(), N(), EK::Type, "'<' not supported"},
        {"a list vs a tuple", L({}), T({}), EK::Type, "'<' not supported"},
        {"dicts", D({}), D({}), EK::Type, "'<' not supported"},
        {"sets", SET({}), SET({}), EK::Type, "'<' not supported"},
        {"complex", C(1.0, 0.0), I(1), EK::Type, "'<' not supported"},
        {"a list item failure ends the comparison", L({I(1)}), L({S("a")}), EK::Type,
         "'<' not supported"},
        {"a big int vs a complex", POW2(70), C(1.0, 0.0), EK::Type, "unsupported operand for <"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(fails_with(value_less(row.a, row.b), row.kind, row.message));
    }
}

TEST(CompareExact, InfinitiesAreSettledBeforeTheOtherOperand) {
    // b an infinity: a is not examined, even a text.
    const auto o = compare_exact(S("x"), F(INF));
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(*o, Ordering::Less);
    // a NaN has no rational: unordered, unless b fails first.
    const auto u = compare_exact(F(NaN), POW2(70));
    ASSERT_TRUE(u.has_value());
    // At this level a NaN is an ordinary answer, Unordered, and no error. value_less, given the
    // same pair, reports Unsupported, as the failure table above expects.
    EXPECT_EQ(*u, Ordering::Unordered);
    EXPECT_TRUE(fails_with(compare_exact(F(NaN), S("x")), EK::Type, "unsupported operand for <"));
}

// Where value_less fails on a NaN, value_lt splits the cases: against an int, a bool or a double
// the answer is false, but against a big int or a Fraction it remains an Unsupported error.
TEST(ValueLt, Table) {
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        Expect outcome;
    };
    // Rounding shows in the 2**53 rows: the left side becomes 9007199254740992.0, which is below
    // 9007199254740994.0 but not below itself. For sets, < means proper subset: {1, 2} is below
    // {1, 2, 3}, while equal sets, and sets such as {1} and {2} where neither contains the other,
    // give false.
    const Row rows[] = {
        {"nan < 1", F(NaN), I(1), ok(B(false))},
        {"1 < nan", I(1), F(NaN), ok(B(false))},
        {"nan < nan", F(NaN), F(NaN), ok(B(false))},
        {"nan < True", F(NaN), B(true), ok(B(false))},
        {"nan < 2**70", F(NaN), POW2(70), err(EK::Unsupported, "nan")},
        {"2**70 < nan", POW2(70), F(NaN), err(EK::Unsupported, "nan")},
        {"nan < Fraction 1/2", F(NaN), FR(1, 2), err(EK::Unsupported, "nan")},
        {"Fraction 1/2 < nan", FR(1, 2), F(NaN), err(EK::Unsupported, "nan")},
        {"nan < inf", F(NaN), F(INF), ok(B(false))},
        {"Fraction 1/2 < inf", FR(1, 2), F(INF), ok(B(true))},
        {"2**53 + 1 < 2.0**53 + 2 (as doubles)", I((std::int64_t{1} << 53) + 1),
         F(9007199254740994.0), ok(B(true))},
        {"2**53 + 1 < 2.0**53 (as doubles: equal)", I((std::int64_t{1} << 53) + 1),
         F(9007199254740992.0), ok(B(false))},
        {"2.0**63 < 2**63 + 1 (exactly)", F(9223372036854775808.0), POW2(63, 1), ok(B(true))},
        {"1 < 2**64", I(1), POW2(64), ok(B(true))},
        {"-1 < 0.5", I(-1), F(0.5), ok(B(true))},
        {"Fraction 1/3 < 0.3333333333333333", FR(1, 3), F(0.3333333333333333), ok(B(false))},
        {"0.3333333333333333 < Fraction 1/3", F(0.3333333333333333), FR(1, 3), ok(B(true))},
        {"10**30 < inf", POW2(100), F(INF), ok(B(true))},
        {"-inf < 10**30", F(-INF), POW2(100), ok(B(true))},
        {"'a' < 'b'", S("a"), S("b"), ok(B(true))},
        {"{1, 2} < {1, 2, 3}", SET({I(1), I(2)}), SET({I(1), I(2), I(3)}), ok(B(true))},
        {"{1, 2} < {2, 1}", SET({I(1), I(2)}), SET({I(2), I(1)}), ok(B(false))},
        {"{1} < {2}", SET({I(1)}), SET({I(2)}), ok(B(false))},
        {"set() < {1}", SET({}), SET({I(1)}), ok(B(true))},
        {"a set < a list", SET({I(1)}), L({I(1)}), err(EK::Type, "unsupported operand for <")},
        {"a list < a set", L({I(1)}), SET({I(1)}), err(EK::Type, "unsupported operand for <")},
        {"None < None", N(), N(), err(EK::Type, "'<' not supported")},
        {"1 < 'a'", I(1), S("a"), err(EK::Type, "'<' not supported")},
        {"1.5 < None", F(1.5), N(), err(EK::Type, "'<' not supported")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = value_lt(row.a, row.b);
        // value_lt yields a bool or an error, whereas matches works on a RuntimeResult. The bool
        // is wrapped as a value and the error is passed on unchanged, and *r is read only when r
        // holds a value.
        EXPECT_TRUE(
            matches(r ? RuntimeResult(bool_value(*r)) : RuntimeResult(std::unexpected(r.error())),
                    row.outcome));
    }
}

// value_le cannot be replaced by negating value_lt with the operands swapped: 1 < nan is false,
// and its negation would make nan <= 1 true, where false is expected.
TEST(ValueLe, Table) {
    const RuntimeValue set = SET({I(1), I(2)});
    struct Row {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
        Expect outcome;
    };
    // The error text depends on the route here as well: a set against a tuple names <=, but None
    // against 1 still names <.
    const Row rows[] = {
        {"nan <= 1", F(NaN), I(1), ok(B(false))},
        {"1 <= 1.0", I(1), F(1.0), ok(B(true))},
        {"nan <= 2**70", F(NaN), POW2(70), err(EK::Unsupported, "nan")},
        {"nan <= Fraction 1/2", F(NaN), FR(1, 2), err(EK::Unsupported, "nan")},
        {"nan <= True", F(NaN), B(true), ok(B(false))},
        {"2**63 + 1 <= 2.0**63", POW2(63, 1), F(9223372036854775808.0), ok(B(false))},
        {"2.0**63 <= 2**63", F(9223372036854775808.0), POW2(63), ok(B(true))},
        {"Fraction 1/2 <= 0.5", FR(1, 2), F(0.5), ok(B(true))},
        {"a set <= itself", set, set, ok(B(true))},
        {"{1, 2} <= {1}", set, SET({I(1)}), ok(B(false))},
        {"a set <= a tuple", set, T({}), err(EK::Type, "unsupported operand for <=")},
        {"'b' <= 'ab'", S("b"), S("ab"), ok(B(false))},
        {"[1] <= [1]", L({I(1)}), L({F(1.0)}), ok(B(true))},
        {"None <= 1", N(), I(1), err(EK::Type, "'<' not supported")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = value_le(row.a, row.b);
        EXPECT_TRUE(
            matches(r ? RuntimeResult(bool_value(*r)) : RuntimeResult(std::unexpected(r.error())),
                    row.outcome));
    }
    // The same set on both sides separates the two operators: it is a subset of itself, as the
    // table has checked, but not a proper one.
    const auto strict = value_lt(set, set);
    ASSERT_TRUE(strict.has_value());
    EXPECT_FALSE(*strict);
}

TEST(ValueLtLe, ChargeOneStepEach) {
    // The counter is shared and may already have been advanced by earlier tests, so only the
    // difference from this reading means anything.
    const std::uint64_t before = step_counter();
    (void)value_lt(I(1), I(2));
    (void)value_le(S("a"), I(2));  // charged even when it fails
    (void)value_less(I(1), I(2));  // never charged
    (void)value_eq(I(1), I(2));
    // The two steps come from value_lt and value_le, one each; value_less and value_eq add
    // nothing. A charge placed inside a shared comparison routine would push the count above 2.
    EXPECT_EQ(step_counter() - before, 2u);
}

}  // namespace
}  // namespace ko::py
