/*
 * Checks the set methods, where a set is a collection in insertion order without equal items.
 * Membership is found by equality and not by hashing, so lists can be items and NaN is never
 * recognised. Except for add, remove and discard, a call first turns its arguments into items and
 * only then looks at the name and the receiver. That order decides which error wins, lets a set be
 * its own argument, and keeps a failing update from doing half its work.
 */
#include "pymethods/set_methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;

TEST(SetMethods, AddRemoveDiscard) {
    // The expected reprs also fix the order: items print as they were added, and adding an equal
    // item (1.0 to 1) neither replaces nor moves the stored one.
    const RuntimeValue s = SET({I(1)});
    EXPECT_TRUE(gives(call(s, "add", {F(1.0)}), "None"));
    EXPECT_EQ(repr(s), "{1}");
    ASSERT_TRUE(call(s, "add", {S("x")}));
    ASSERT_TRUE(call(s, "add", {L({I(2)})}));  // no hashing: any value is an item
    EXPECT_EQ(repr(s), "{1, 'x', [2]}");
    // Equality also reaches into nested items: True removes 1, and discarding [2.0] removes [2]. A
    // missing item is no error for discard, unlike remove.
    EXPECT_TRUE(gives(call(s, "remove", {B(true)}), "None"));
    EXPECT_EQ(repr(s), "{'x', [2]}");
    EXPECT_TRUE(gives(call(s, "discard", {I(7)}), "None"));
    EXPECT_TRUE(gives(call(s, "discard", {L({F(2.0)})}), "None"));
    EXPECT_EQ(repr(s), "{'x'}");

    // add, remove and discard read their argument as it is (no materialising).
    check_rows({
        err(SET({I(1)}), "remove", {S("b")}, ExceptionKind::Key, "'b'"),
        err(SET({I(1)}), "remove", {I(3)}, ExceptionKind::Key, "3"),
        err(SET({}), "add", {}, ExceptionKind::Type, "add() missing an argument"),
        err(SET({}), "remove", {}, ExceptionKind::Type, "remove() missing an argument"),
        err(SET({}), "discard", {}, ExceptionKind::Type, "discard() missing an argument"),
    });
}

TEST(SetMethods, NanIsNeverFound) {
    // The add finds no equal item, so a second NaN goes in. For the same reason neither of them
    // can be removed.
    const RuntimeValue s = SET({F(NAN)});
    ASSERT_TRUE(call(s, "add", {F(NAN)}));
    EXPECT_EQ(repr(s), "{nan, nan}");
    EXPECT_TRUE(fails_with(call(s, "remove", {F(NAN)}), ExceptionKind::Key, "nan"));
}

TEST(SetMethods, PopTakesTheOldestItem) {
    EXPECT_TRUE(fails_with(call(SET({}), "pop"), ExceptionKind::Key, "'pop from an empty set'"));
    // The first item put in comes out first: 3, not the smallest. Python leaves the choice open,
    // so this order is a rule of the engine.
    const RuntimeValue s = SET({I(3), I(1), I(2)});
    EXPECT_TRUE(gives(call(s, "pop"), "3"));
    EXPECT_EQ(repr(s), "{1, 2}");
    // pop materialises its arguments like every other name: emptiness is tested after.
    EXPECT_TRUE(
        fails_with(call(SET({}), "pop", {L({})}), ExceptionKind::Key, "'pop from an empty set'"));
    // A pop argument is never used but still has to be iterable. The int fails before the empty
    // set is noticed, so the error is a type error and not a key error.
    EXPECT_TRUE(
        fails_with(call(SET({}), "pop", {I(1)}), ExceptionKind::Type, "object is not iterable"));
}

TEST(SetMethods, ClearAndCopy) {
    const RuntimeValue s = SET({I(1), S("a")});
    const RuntimeResult copy = call(s, "copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(repr(*copy), "{1, 'a'}");
    EXPECT_NE(copy->box(), s.box());
    // clear must empty the box that both handles share, while the copy taken earlier keeps its
    // items.
    const RuntimeValue alias = s;
    EXPECT_TRUE(gives(call(s, "clear"), "None"));
    EXPECT_EQ(repr(alias), "set()");
    EXPECT_EQ(repr(*copy), "{1, 'a'}");
}

TEST(SetMethods, BuildingNewSets) {
    // Results keep the receiver's order and its stored items, then add new ones in argument order.
    // Several arguments apply in turn: {1, 2, 3} cut with [3, 2] leaves {2, 3}, and with {2.0}
    // leaves {2}, printed as the receiver's int. For symmetric_difference a repeated 4 in the
    // argument counts once; toggling it twice would drop it. A dict stands for its keys.
    check_rows({
        ok(SET({I(1), I(3)}), "union", {L({I(3), I(3), I(4)})}, "{1, 3, 4}"),
        ok(SET({I(1)}), "union", {S("ab"), T({I(1), F(2.0)})}, "{1, 'a', 'b', 2.0}"),
        ok(SET({I(1)}), "union", {}, "{1}"),
        ok(SET({I(1), I(2), I(3)}), "intersection", {}, "{1, 2, 3}"),
        ok(SET({I(1), I(2), I(3)}), "intersection", {L({I(3), I(2)}), SET({F(2.0)})}, "{2}"),
        ok(SET({I(1), I(2), I(3)}), "difference", {L({I(1)}), L({I(3)})}, "{2}"),
        ok(SET({I(1), I(2)}), "difference", {}, "{1, 2}"),
        ok(SET({I(1), I(2), I(3)}), "symmetric_difference", {L({I(4), I(2), I(4), I(5)})},
           "{1, 3, 4, 5}"),
        ok(SET({I(1)}), "symmetric_difference", {D({{I(1), I(0)}, {I(9), I(0)}})}, "{9}"),
        err(SET({}), "symmetric_difference", {}, ExceptionKind::Type,
            "symmetric_difference() missing an argument"),
        err(SET({}), "union", {L({}), I(5)}, ExceptionKind::Type, "object is not iterable"),
    });
}

TEST(SetMethods, InPlaceVariants) {
    // The alias is read after each step to show that the change happens in the shared box. The
    // steps build on one another, and intersection_update keeps the receiver's order: [4, 3, 9]
    // gives {3, 4}.
    const RuntimeValue s = SET({I(1), I(2), I(3)});
    const RuntimeValue alias = s;
    EXPECT_TRUE(gives(call(s, "update", {L({I(4)}), S("a")}), "None"));
    EXPECT_EQ(repr(alias), "{1, 2, 3, 4, 'a'}");
    EXPECT_TRUE(gives(call(s, "difference_update", {L({S("a"), I(1)})}), "None"));
    EXPECT_EQ(repr(alias), "{2, 3, 4}");
    EXPECT_TRUE(gives(call(s, "intersection_update", {L({I(4), I(3), I(9)})}), "None"));
    EXPECT_EQ(repr(alias), "{3, 4}");
    // Updated with itself: the arguments are materialised before the change.
    EXPECT_TRUE(gives(call(s, "update", {s}), "None"));
    EXPECT_EQ(repr(alias), "{3, 4}");
    EXPECT_TRUE(gives(call(s, "intersection_update", {s}), "None"));
    EXPECT_EQ(repr(alias), "{3, 4}");
    // The hardest of the self-updates: removing items while reading them from the same set could
    // skip some, but the result must be empty.
    EXPECT_TRUE(gives(call(s, "difference_update", {s}), "None"));
    EXPECT_EQ(repr(alias), "set()");
    // A failing call leaves the set as it was.
    const RuntimeValue kept = SET({I(1)});
    EXPECT_TRUE(fails_with(call(kept, "update", {L({I(2)}), F(1.0)}), ExceptionKind::Type,
                           "object is not iterable"));
    EXPECT_EQ(repr(kept), "{1}");
}

TEST(SetMethods, Predicates) {
    // Repeats in the argument do not matter: {1, 2} is a superset of [1, 1]. An empty set is a
    // subset, a superset and disjoint with respect to an empty list.
    check_rows({
        ok(SET({}), "issubset", {L({})}, "True"),
        ok(SET({I(1), I(2)}), "issubset", {L({F(2.0), I(3), B(true)})}, "True"),
        ok(SET({I(1), I(2)}), "issubset", {L({I(1)})}, "False"),
        ok(SET({I(1), I(2)}), "issuperset", {L({I(1), I(1)})}, "True"),
        ok(SET({I(1)}), "issuperset", {S("a")}, "False"),
        ok(SET({}), "issuperset", {L({})}, "True"),
        ok(SET({I(1)}), "isdisjoint", {L({I(2)})}, "True"),
        ok(SET({I(1)}), "isdisjoint", {L({F(1.0)})}, "False"),
        ok(SET({}), "isdisjoint", {L({})}, "True"),
        err(SET({}), "issubset", {}, ExceptionKind::Type, "issubset() missing an argument"),
        err(SET({}), "issuperset", {}, ExceptionKind::Type, "issuperset() missing an argument"),
        err(SET({}), "isdisjoint", {}, ExceptionKind::Type, "isdisjoint() missing an argument"),
        err(SET({}), "issubset", {I(1)}, ExceptionKind::Type, "object is not iterable"),
    });
}

TEST(SetMethods, ArgumentsAreMaterialisedBeforeTheName) {
    // An argument that is not iterable hides an unknown name: frobnicate(5) is a type error, and
    // only with no arguments or iterable ones is the name reported. Lists and dicts do it the
    // other way round, so append(1) on a set gives a type error and not "unsupported". clear and
    // copy ignore nothing either: their unneeded arguments must still be iterable.
    check_rows({
        err(SET({}), "frobnicate", {I(5)}, ExceptionKind::Type, "object is not iterable"),
        err(SET({}), "frobnicate", {}, ExceptionKind::Unsupported, "method set.frobnicate"),
        err(SET({}), "frobnicate", {L({}), S("x")}, ExceptionKind::Unsupported,
            "method set.frobnicate"),
        err(SET({}), "clear", {N()}, ExceptionKind::Type, "object is not iterable"),
        err(SET({}), "copy", {F(1.5)}, ExceptionKind::Type, "object is not iterable"),
        err(SET({}), "get", {}, ExceptionKind::Unsupported, "method set.get"),
        err(SET({}), "append", {I(1)}, ExceptionKind::Type, "object is not iterable"),
    });
}

}  // namespace
}  // namespace ko::pymethods
