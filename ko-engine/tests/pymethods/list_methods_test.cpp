/*
 * Checks the list methods and the two that tuples share, again by name on runtime values. Searches
 * use value equality, so 1, 1.0 and True match one another and NaN matches nothing. Results alone
 * say little about methods that return None, so those tests keep a handle and look at the list
 * afterwards. Several cases pass the list to itself, or store it inside itself, because a method
 * that reads its argument while writing the receiver would go wrong there.
 */
#include "pymethods/list_methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;

TEST(ListMethods, AppendExtendInsert) {
    // One list carries through the calls, so each repr depends on the steps before it. A string is
    // extended character by character: "ab" adds 'a' and 'b'.
    const RuntimeValue list = L({I(1)});
    EXPECT_TRUE(gives(call(list, "append", {I(2), I(3)}), "None"));  // only the first argument
    EXPECT_EQ(repr(list), "[1, 2]");
    EXPECT_TRUE(gives(call(list, "extend", {S("ab")}), "None"));
    EXPECT_EQ(repr(list), "[1, 2, 'a', 'b']");
    EXPECT_TRUE(gives(call(list, "extend", {D({{S("k"), I(0)}})}), "None"));  // a dict's keys
    EXPECT_TRUE(gives(call(list, "extend", {T({N()})}), "None"));
    EXPECT_EQ(repr(list), "[1, 2, 'a', 'b', 'k', None]");

    // The receivers here are temporaries, so the rows can check only the return value or the
    // error. Where the item lands is tested on named lists below.
    check_rows({
        ok(L({I(1), I(2)}), "insert", {I(-10), I(0)}, "None"),
        ok(L({I(1), I(2)}), "insert", {I(10), I(9)}, "None"),
        ok(L({I(1), I(2)}), "insert", {B(true), I(5)}, "None"),
        err(L({}), "append", {}, ExceptionKind::Type, "append() missing an argument"),
        err(L({}), "extend", {}, ExceptionKind::Type, "extend() missing an argument"),
        err(L({}), "extend", {I(5)}, ExceptionKind::Type, "object is not iterable"),
        err(L({}), "insert", {}, ExceptionKind::Type, "insert() missing an argument"),
        err(L({}), "insert", {I(0)}, ExceptionKind::Type, "insert() missing an argument"),
        err(L({}), "insert", {F(1.0), I(0)}, ExceptionKind::Type, "an integer is required"),
        err(L({}), "insert", {POW2(70), I(0)}, ExceptionKind::Unsupported,
            "an integer beyond 64 bits"),
    });

    // Positions out of range are clamped, not refused: -10 becomes 0 and 10 becomes the end. True
    // counts as index 1, and -1 in a list of three means 3 - 1 = 2, so the new item goes before
    // the last one and not after it.
    const RuntimeValue a = L({I(1), I(2)});
    ASSERT_TRUE(call(a, "insert", {I(-10), I(0)}));
    EXPECT_EQ(repr(a), "[0, 1, 2]");
    const RuntimeValue b = L({I(1), I(2)});
    ASSERT_TRUE(call(b, "insert", {I(10), I(9)}));
    EXPECT_EQ(repr(b), "[1, 2, 9]");
    const RuntimeValue c = L({I(1), I(2)});
    ASSERT_TRUE(call(c, "insert", {B(true), I(5)}));
    EXPECT_EQ(repr(c), "[1, 5, 2]");
    const RuntimeValue d = L({I(1), I(2), I(3)});
    ASSERT_TRUE(call(d, "insert", {I(-1), I(7)}));
    EXPECT_EQ(repr(d), "[1, 2, 7, 3]");
}

// The items must be read off before the list grows. A loop running over the live list would keep
// meeting the items it had just added.
TEST(ListMethods, ExtendedWithItselfDoubles) {
    const RuntimeValue list = L({I(1), S("a")});
    EXPECT_TRUE(gives(call(list, "extend", {list}), "None"));
    EXPECT_EQ(repr(list), "[1, 'a', 1, 'a']");
}

TEST(ListMethods, UpdatedWithItselfStaysAsItWas) {
    // update only adds what is not there yet. It does not tidy up the list, so the two equal items
    // already in it remain.
    const RuntimeValue list = L({I(1), I(1), I(2)});
    EXPECT_TRUE(gives(call(list, "update", {list}), "None"));
    EXPECT_EQ(repr(list), "[1, 1, 2]");
}

// Python lists have neither add nor update. Here they treat a list like a set in insertion order,
// and the item stored first wins: adding 1.0 leaves the 1.
TEST(ListMethods, AddAndUpdateKeepOneOfEqualItems) {
    const RuntimeValue list = L({});
    ASSERT_TRUE(call(list, "add", {I(1)}));
    ASSERT_TRUE(call(list, "add", {I(1)}));
    ASSERT_TRUE(call(list, "add", {F(1.0)}));  // 1.0 == 1
    EXPECT_EQ(repr(list), "[1]");
    // Items added by the same call count.
    ASSERT_TRUE(call(list, "update", {L({I(2), I(1), B(true), I(2), I(3)})}));
    EXPECT_EQ(repr(list), "[1, 2, 3]");
    // Failing calls come last, followed by a look at the list: neither a missing argument nor a
    // non-iterable one may change it.
    EXPECT_TRUE(
        fails_with(call(list, "add", {}), ExceptionKind::Type, "add() missing an argument"));
    EXPECT_TRUE(
        fails_with(call(list, "update", {}), ExceptionKind::Type, "update() missing an argument"));
    EXPECT_TRUE(
        fails_with(call(list, "update", {F(2.0)}), ExceptionKind::Type, "object is not iterable"));
    EXPECT_EQ(repr(list), "[1, 2, 3]");
}

TEST(ListMethods, PopTestsEmptinessBeforeItsArgument) {
    // On an empty list even pop('x') is an index error; the same kind of argument is a type error
    // once there is an item. For three items the valid range is -3 to 2: -3 gives the first item,
    // while -4 and 3 are refused rather than clamped as in insert.
    check_rows({
        err(L({}), "pop", {}, ExceptionKind::Index, ""),
        err(L({}), "pop", {S("x")}, ExceptionKind::Index, ""),
        err(L({}), "pop", {I(0)}, ExceptionKind::Index, ""),
        ok(L({I(1), I(2), I(3)}), "pop", {}, "3"),
        ok(L({I(1), I(2), I(3)}), "pop", {I(-1)}, "3"),
        ok(L({I(1), I(2), I(3)}), "pop", {I(0)}, "1"),
        ok(L({I(1), I(2), I(3)}), "pop", {B(true)}, "2"),
        ok(L({I(1), I(2), I(3)}), "pop", {I(-3)}, "1"),
        err(L({I(1), I(2), I(3)}), "pop", {I(3)}, ExceptionKind::Index, ""),
        err(L({I(1), I(2), I(3)}), "pop", {I(-4)}, ExceptionKind::Index, ""),
        err(L({I(1)}), "pop", {S("0")}, ExceptionKind::Type, "an integer is required"),
        err(L({I(1)}), "pop", {POW2(70)}, ExceptionKind::Unsupported, "an integer beyond 64 bits"),
    });
    // After the first pop two items are left, so index 2, valid a moment ago, is now out of range
    // and must leave the list as it is.
    const RuntimeValue list = L({I(1), I(2), I(3)});
    EXPECT_TRUE(gives(call(list, "pop", {I(1)}), "2"));
    EXPECT_EQ(repr(list), "[1, 3]");
    EXPECT_TRUE(fails_with(call(list, "pop", {I(2)}), ExceptionKind::Index));
    EXPECT_EQ(repr(list), "[1, 3]");
}

TEST(ListMethods, RemoveIndexCount) {
    // count finds 1, 1.0 and True but not the text '1', hence 3. index puts the repr of the
    // missing item in its message, whereas remove has a fixed text without the item.
    check_rows({
        ok(L({I(1), F(2.0)}), "index", {I(2)}, "1"),
        ok(L({I(1), I(2)}), "index", {I(2), I(0), I(0)}, "1"),  // start and end are not read
        err(L({S("a")}), "index", {S("b")}, ExceptionKind::Value, "'b' is not in list"),
        err(L({I(1)}), "index", {I(3)}, ExceptionKind::Value, "3 is not in list"),
        err(L({I(1)}), "index", {L({N()})}, ExceptionKind::Value, "[None] is not in list"),
        err(L({}), "index", {}, ExceptionKind::Type, "index() missing an argument"),
        ok(L({I(1), F(1.0), B(true), S("1"), I(2)}), "count", {I(1)}, "3"),
        ok(L({F(NAN)}), "count", {F(NAN)}, "0"),  // NaN is unequal to itself
        err(L({}), "count", {}, ExceptionKind::Type, "count() missing an argument"),
        err(L({}), "remove", {}, ExceptionKind::Type, "remove() missing an argument"),
        err(L({I(1)}), "remove", {I(5)}, ExceptionKind::Value, "list.remove(x): x not in list"),
    });
    // True equals both 1 and 1.0. The first match goes and the 1.0 stays, still printed as a
    // float.
    const RuntimeValue list = L({I(1), I(2), F(1.0)});
    EXPECT_TRUE(gives(call(list, "remove", {B(true)}), "None"));  // the first equal item only
    EXPECT_EQ(repr(list), "[2, 1.0]");
    // A failed remove must not have touched the list.
    const RuntimeValue one = L({I(1)});
    EXPECT_FALSE(call(one, "remove", {I(5)}));
    EXPECT_EQ(repr(one), "[1]");
}

TEST(ListMethods, ClearAndCopyShareTheRightBoxes) {
    // Kept as a separate handle so that its references can be counted: before the clear there are
    // three, namely this one, the list's item and the copy's item.
    const RuntimeValue inner = L({I(1)});
    const RuntimeValue list = L({inner, S("x")});
    const RuntimeResult copy = call(list, "copy");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->box(), list.box());
    ASSERT_TRUE(call(inner, "append", {I(2)}));  // shallow: the inner list is shared
    EXPECT_EQ(repr(*copy), "[[1, 2], 'x']");
    // The alias shows that clear works on the shared box, while the copy, which has its own, keeps
    // its items.
    const RuntimeValue alias = list;
    EXPECT_TRUE(gives(call(list, "clear"), "None"));
    EXPECT_EQ(repr(alias), "[]");
    EXPECT_EQ(repr(*copy), "[[1, 2], 'x']");
    EXPECT_EQ(inner.ref_count(), 2u);  // `inner` and the copy's item; the cleared item is gone
}

TEST(ListMethods, AListHoldingItself) {
    // value_eq reads the list while a method scans it: reads may nest, and the
    // write that follows never overlaps them.
    const RuntimeValue list = L({I(1)});
    // The list is now [1, itself]. No repr is taken in this test; the results are checked by calls
    // that compare items.
    ASSERT_TRUE(call(list, "append", {list}));
    // Comparing 1 with the list itself is simply unequal, so the count is 1. After the remove only
    // the self-reference is left, and index then has to compare that with 'z'.
    EXPECT_TRUE(gives(call(list, "count", {I(1)}), "1"));
    EXPECT_TRUE(gives(call(list, "remove", {I(1)}), "None"));
    EXPECT_TRUE(
        fails_with(call(list, "index", {S("z")}), ExceptionKind::Value, "'z' is not in list"));
    // A reference count cannot free a box that holds itself. With the item gone, `list` has the
    // only reference left, which the next check confirms.
    ASSERT_TRUE(call(list, "clear"));  // breaks the cycle so the box is freed
    EXPECT_EQ(list.ref_count(), 1u);
}

// Tuples share the list's error text, so a missing item is "not in list" here too. Methods that
// would change the receiver are unsupported.
TEST(TupleMethods, IndexAndCount) {
    check_rows({
        ok(T({I(1), I(2), I(1)}), "index", {F(2.0)}, "1"),
        ok(T({I(1), I(2), I(1)}), "count", {B(true)}, "2"),
        err(T({I(1), I(2)}), "index", {I(3)}, ExceptionKind::Value, "3 is not in list"),
        err(T({}), "index", {S("b")}, ExceptionKind::Value, "'b' is not in list"),
        err(T({}), "index", {}, ExceptionKind::Type, "index() missing an argument"),
        err(T({}), "count", {}, ExceptionKind::Type, "count() missing an argument"),
        err(T({}), "append", {I(1)}, ExceptionKind::Unsupported, "method .append"),
        err(T({}), "pop", {}, ExceptionKind::Unsupported, "method .pop"),
    });
}

// Names must match in full and in case: neither "Append" nor "appen" reaches append. An empty name
// is reported like other unknown names, which leaves just "method .".
TEST(ListMethods, UnknownNames) {
    check_rows({
        err(L({}), "sort", {}, ExceptionKind::Unsupported, "method .sort"),
        err(L({}), "Append", {I(1)}, ExceptionKind::Unsupported, "method .Append"),
        err(L({}), "appen", {I(1)}, ExceptionKind::Unsupported, "method .appen"),
        err(L({}), "get", {I(1)}, ExceptionKind::Unsupported, "method .get"),
        err(L({}), "", {}, ExceptionKind::Unsupported, "method ."),
    });
}

}  // namespace
}  // namespace ko::pymethods
