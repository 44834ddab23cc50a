/*
 * Checks the dict methods by calling them by name on runtime values and comparing the repr of the
 * result, or the kind and text of the error. Lookup goes by value equality, which makes 1, 1.0 and
 * True the same key and a NaN key impossible to find. Handles share their box, so a const
 * RuntimeValue still changes when a method writes to it. The longer tests rely on this: they run
 * calls in sequence on one dict and look at it through an alias.
 */
#include "pymethods/dict_methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;

// The default counts only on a miss: get(1, 0) gives 'a' when 1 is stored and 0 when the dict is
// empty. Arguments after the default are ignored.
TEST(DictMethods, GetComparesKeysAsNumbers) {
    const RuntimeValue d = D({{I(1), S("a")}});
    check_rows({
        ok(d, "get", {B(true)}, "'a'"),
        ok(d, "get", {F(1.0)}, "'a'"),
        ok(d, "get", {I(1), I(0)}, "'a'"),
        ok(d, "get", {S("1")}, "None"),
        ok(D({}), "get", {I(1)}, "None"),
        ok(D({}), "get", {I(1), I(0)}, "0"),
        ok(D({}), "get", {I(1), I(0), I(9)}, "0"),
        ok(D({{L({I(1)}), I(5)}}), "get", {L({F(1.0)})}, "5"),  // any value is a key
        ok(D({{F(NAN), I(1)}}), "get", {F(NAN), S("d")}, "'d'"),
        err(d, "get", {}, ExceptionKind::Type, "get() missing an argument"),
    });
}

// The text of a key error is the repr of the key, so a string shows its quotes ('b') and an int
// does not (3).
TEST(DictMethods, Pop) {
    check_rows({
        err(D({{S("a"), I(1)}}), "pop", {S("b")}, ExceptionKind::Key, "'b'"),
        err(D({}), "pop", {I(3)}, ExceptionKind::Key, "3"),
        err(D({{F(NAN), I(1)}}), "pop", {F(NAN)}, ExceptionKind::Key, "nan"),
        ok(D({{S("a"), I(1)}}), "pop", {S("b"), I(5)}, "5"),
        err(D({}), "pop", {}, ExceptionKind::Type, "pop() missing an argument"),
    });
    // These calls build on each other. A hit returns the stored 2 and not the default 5; a miss
    // leaves the dict alone, with or without a default.
    const RuntimeValue d = D({{S("a"), I(1)}, {S("b"), I(2)}, {S("c"), I(3)}});
    EXPECT_TRUE(gives(call(d, "pop", {S("b"), I(5)}), "2"));
    EXPECT_EQ(repr(d), "{'a': 1, 'c': 3}");  // later entries keep their order
    EXPECT_TRUE(gives(call(d, "pop", {S("z"), I(5)}), "5"));
    EXPECT_EQ(repr(d), "{'a': 1, 'c': 3}");
    EXPECT_TRUE(fails_with(call(d, "pop", {S("z")}), ExceptionKind::Key, "'z'"));
    EXPECT_EQ(repr(d), "{'a': 1, 'c': 3}");
}

TEST(DictMethods, Views) {
    // items, keys and values return plain lists, not live views as in Python.
    const RuntimeValue d = D({{S("x"), I(1)}, {S("y"), I(2)}});
    check_rows({
        ok(d, "items", {}, "[('x', 1), ('y', 2)]"), ok(d, "keys", {}, "['x', 'y']"),
        ok(d, "values", {}, "[1, 2]"), ok(d, "copy", {}, "{'x': 1, 'y': 2}"),
        ok(D({}), "items", {}, "[]"), ok(d, "keys", {I(1)}, "['x', 'y']"),  // arguments are ignored
    });
    // The copy must have a box of its own: clearing it may not empty `d`.
    const RuntimeResult copy = call(d, "copy");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->box(), d.box());
    ASSERT_TRUE(call(*copy, "clear"));
    EXPECT_EQ(repr(*copy), "{}");
    EXPECT_EQ(repr(d), "{'x': 1, 'y': 2}");
    // clear empties the shared box in place, so the alias sees it too. Giving `d` a fresh box
    // would leave the alias full.
    const RuntimeValue alias = d;
    EXPECT_TRUE(gives(call(d, "clear"), "None"));
    EXPECT_EQ(repr(alias), "{}");
}

TEST(DictMethods, Update) {
    // 'a' gets its new value but stays first; only the unknown 'z' is appended.
    const RuntimeValue d = D({{S("a"), I(1)}, {S("b"), I(2)}});
    EXPECT_TRUE(gives(call(d, "update", {D({{S("a"), I(9)}, {S("z"), I(1)}})}), "None"));
    EXPECT_EQ(repr(d), "{'a': 9, 'b': 2, 'z': 1}");

    // An equal key keeps the stored key and its place.
    const RuntimeValue n = D({{I(1), S("a")}, {I(2), S("b")}});
    ASSERT_TRUE(call(n, "update", {D({{B(true), S("t")}})}));
    EXPECT_EQ(repr(n), "{1: 't', 2: 'b'}");

    // A NaN key is never found: updating appends a second NaN entry.
    const RuntimeValue with_nan = D({{F(NAN), I(1)}});
    ASSERT_TRUE(call(with_nan, "update", {D({{F(NAN), I(2)}})}));
    EXPECT_EQ(repr(with_nan), "{nan: 1, nan: 2}");

    // Python also accepts a list of pairs here. This engine refuses it as unsupported, which is
    // kept apart from the type error for a missing argument.
    check_rows({
        err(D({}), "update", {}, ExceptionKind::Type, "update() missing an argument"),
        err(D({}), "update", {L({T({S("a"), I(1)})})}, ExceptionKind::Unsupported,
            "dict.update with a non-dict"),
        err(D({}), "update", {N()}, ExceptionKind::Unsupported, "dict.update with a non-dict"),
    });
}

TEST(DictMethods, UpdatedWithItselfStaysAsItWas) {
    // The NaN entry is the telling one. Merged key by key it would not be found and would be
    // appended again, as in the test above, so an argument that shares the receiver's box has to
    // leave the dict unchanged.
    const RuntimeValue d = D({{S("a"), I(1)}, {F(NAN), I(2)}, {S("b"), L({})}});
    const RuntimeValue alias = d;
    EXPECT_TRUE(gives(call(d, "update", {alias}), "None"));
    EXPECT_EQ(repr(d), "{'a': 1, nan: 2, 'b': []}");
}

// setdefault and popitem exist in Python but not here; they fail as unsupported, like a name
// Python's dict does not have.
TEST(DictMethods, UnknownNames) {
    check_rows({
        err(D({}), "count", {I(1)}, ExceptionKind::Unsupported, "method .count"),
        err(D({}), "setdefault", {I(1)}, ExceptionKind::Unsupported, "method .setdefault"),
        err(D({}), "popitem", {}, ExceptionKind::Unsupported, "method .popitem"),
    });
}

}  // namespace
}  // namespace ko::pymethods
