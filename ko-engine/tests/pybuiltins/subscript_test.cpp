// Calls, subscripts, slices and len().
#include "pybuiltins/subscript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "py/function_value.h"
#include "py/list_value.h"
#include "py/match_value.h"
#include "pybuiltins/function_call.h"
#include "pyre/compiled_pattern.h"
#include "pyre/match_data.h"
#include "pyre/matching.h"
#include "support/value_builders.h"

namespace ko::pybuiltins {
namespace {

using namespace ko::py::testing;
using py::RuntimeResult;
using py::RuntimeValue;
using EK = py::ExceptionKind;

// Checks four operations: calling a function value, taking one item, taking a slice, and len().
// The subscript and len() tests run tables of rows, each giving a container, its arguments and the
// expected value or exception. Texts containing characters of several bytes appear throughout,
// because indexes, bounds and lengths count characters, not bytes. Other tests look at box
// identity and the reference count, to tell a shared value from a new one. The two int64 limits
// serve as extreme indexes, and the maximum also stands for an omitted slice stop.
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();

TEST(InvokeFunction, CallsWithTheOneArgumentAndPassesTheResultOn) {
    std::vector<std::size_t> seen;
    const RuntimeValue twice =
        py::new_function_value([&seen](std::span<const RuntimeValue> args) -> RuntimeResult {
            // The number of arguments is recorded on each call, so a list holding the single entry
            // 1 proves both one call and one argument.
            seen.push_back(args.size());
            return py::int_value(args[0].as_int() * 2);
        });
    EXPECT_TRUE(matches(invoke_function(twice, I(21)), ok(I(42))));
    EXPECT_EQ(seen, std::vector<std::size_t>{1});

    const RuntimeValue failing =
        py::new_function_value([](std::span<const RuntimeValue>) -> RuntimeResult {
            // The function's own exception must come back with its kind and message unchanged, not
            // wrapped in another.
            return py::raise(EK::Value, "x must be positive");
        });
    EXPECT_TRUE(matches(invoke_function(failing, I(1)), err(EK::Value, "x must be positive")));
}

TEST(InvokeFunction, RefusesEveryOtherKind) {
    for (const RuntimeValue& v : {N(), I(1), S("f"), L({}), D({})}) {
        SCOPED_TRACE(describe(v));
        EXPECT_TRUE(matches(invoke_function(v, I(1)), err(EK::Type, "object is not callable")));
    }
}

// Shared by the sequence, dict and match tests, which differ only in what their keys may be.
struct ItemRow {
    const char* what;
    RuntimeValue container;
    RuntimeValue key;
    Expect want;
};

TEST(GetItem, SequencesByIndex) {
    const RuntimeValue list = L({S("a"), S("b"), S("c")});
    // A negative index has the length added once: with three items, -1 becomes 2 and -4 becomes
    // -1, which is still out of range. The int64 minimum must go the same way without overflowing.
    // The key is converted before the bounds are looked at, so a float key on an empty list is a
    // Type error, not an Index error. In the text with a two-byte character, index 5 falls inside
    // its six bytes but past its five characters.
    const ItemRow rows[] = {
        {"list first", list, I(0), ok(S("a"))},
        {"list -1 is the last", list, I(-1), ok(S("c"))},
        {"list -3 is the first", list, I(-3), ok(S("a"))},
        {"list 3 is past the end", list, I(3), err(EK::Index)},
        {"list -4 is before the start", list, I(-4), err(EK::Index)},
        {"list True is 1", list, B(true), ok(S("b"))},
        {"list False is 0", list, B(false), ok(S("a"))},
        {"list 2.0 is no index", list, F(2.0), err(EK::Type, "an integer is required")},
        {"list big int", list, POW2(64), err(EK::Unsupported, "an integer beyond 64 bits")},
        {"list str key", list, S("0"), err(EK::Type, "an integer is required")},
        {"list int64 min", list, I(I64_MIN), err(EK::Index)},
        {"list int64 max", list, I(I64_MAX), err(EK::Index)},
        {"empty list", L({}), I(0), err(EK::Index)},
        {"empty list with a bad key converts the key first", L({}), F(0.0),
         err(EK::Type, "an integer is required")},
        {"tuple", T({I(1), I(2)}), I(-1), ok(I(2))},
        {"tuple past the end", T({I(1), I(2)}), I(2), err(EK::Index)},
        {"str by character", S("h\xC3\xA9llo"), I(1), ok(S("\xC3\xA9"))},
        {"str after a two-byte character", S("h\xC3\xA9llo"), I(2), ok(S("l"))},
        {"str from the end", S("h\xC3\xA9llo"), I(-1), ok(S("o"))},
        {"str four-byte character", S("a\xF0\x9F\x98\x80z"), I(-2), ok(S("\xF0\x9F\x98\x80"))},
        {"str past the end counts characters", S("h\xC3\xA9llo"), I(5), err(EK::Index)},
        {"empty str", S(""), I(0), err(EK::Index)},
        {"str float key", S("abc"), F(1.0), err(EK::Type, "an integer is required")},
    };
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(get_item(row.container, row.key), row.want));
    }
}

TEST(GetItem, DictsByEqualKeyWithTheKeysReprWhenMissing) {
    // Keys are found by equality across kinds, so 1, 1.0 and True all reach the same entry. A
    // missing key raises Key with the repr of that key as the message: the text b appears in
    // quotes, and a tuple is written out with its items.
    const RuntimeValue dict = D({{I(1), S("one")}, {S("a"), I(10)}, {T({I(1), I(2)}), N()}});
    const ItemRow rows[] = {
        {"int key", dict, I(1), ok(S("one"))},
        {"1.0 finds the key 1", dict, F(1.0), ok(S("one"))},
        {"True finds the key 1", dict, B(true), ok(S("one"))},
        {"str key", dict, S("a"), ok(I(10))},
        {"tuple key", dict, T({I(1), I(2)}), ok(N())},
        {"missing str key", dict, S("b"), err(EK::Key, "'b'")},
        {"missing int key", dict, I(5), err(EK::Key, "5")},
        {"missing float key", dict, F(2.5), err(EK::Key, "2.5")},
        {"missing tuple key", dict, T({I(2), S("x")}), err(EK::Key, "(2, 'x')")},
        {"missing key in an empty dict", D({}), S("a"), err(EK::Key, "'a'")},
    };
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(get_item(row.container, row.key), row.want));
    }
}

TEST(GetItem, FirstMatchingEntryWins) {
    // Entries made directly may hold keys that compare equal; the first is found.
    const RuntimeValue dict = D({{I(1), S("first")}, {F(1.0), S("second")}});
    // True equals both 1 and 1.0, so only the order of the entries decides between them.
    EXPECT_TRUE(matches(get_item(dict, B(true)), ok(S("first"))));
}

TEST(GetItem, SharesTheElementAndLeavesTheContainerAsItWas) {
    const RuntimeValue inner = L({I(1)});
    const RuntimeValue outer = L({inner});
    auto got = get_item(outer, I(0));
    ASSERT_TRUE(got.has_value());
    // Equal box addresses mean that the element itself is returned, not a copy of it.
    EXPECT_EQ(got->box(), inner.box());
    // The three holders are inner, the element inside outer, and got. A fourth would mean that
    // get_item left a reference behind.
    EXPECT_EQ(inner.ref_count(), 3u);
    // Whatever borrow the lookup took must have been given back, so the list's count is zero
    // again.
    EXPECT_EQ(py::list_box(outer).borrow, 0);
}

// The re.Match value of searching `subject` for `pattern` (which must match).
RuntimeValue search_match(std::string_view pattern, std::string_view subject) {
    auto compiled = pyre::re_compile(pattern, 0);
    // EXPECT is used since ASSERT needs a function that returns void. A bad pattern or a failed
    // search is therefore recorded but does not stop the helper, and the dereferences that follow
    // rely on a match.
    EXPECT_TRUE(compiled.has_value());
    auto found = pyre::re_dispatch(**compiled, pyre::MatchMethod::Search, subject, 0);
    EXPECT_TRUE(found.has_value() && *found);
    // The box is not deleted here; it is handed to the returned value by adopt_box on the last
    // line.
    auto* box = new py::MatchBox;
    // The match has to be set first, because the subject and both offsets are then read through
    // it.
    box->match = *found;
    box->subject = *box->match->subject;
    // Span 0 is the whole match, and its offsets count bytes, unlike the character indexes used
    // for texts elsewhere.
    box->start = box->match->byte_spans[0]->start;
    box->end = box->match->byte_spans[0]->end;
    return RuntimeValue::adopt_box(py::Kind::Match, box);
}

TEST(GetItem, MatchesByGroupNumberOrName) {
    // The word class excludes digits, spaces and hyphens, so the search skips "12 " and the match
    // starts at byte 3. The word takes the next six bytes and the hyphen one more, ending at byte
    // 10. No digit stands before the hyphen and no x after it, so groups 2 and 3 exist but took no
    // part.
    const RuntimeValue match = search_match("(?P<word>[^0-9 -]+)(\\d)?-(x)?", "12 h\xC3\xA9llo-");
    // Groups do not follow the rules for lists: -1 is not the last group and True is not group 1.
    // Every unusable key raises Index, even a float or None, which would be a Type error on a
    // list. A group that took no part gives None, unlike a number past the last group.
    const ItemRow rows[] = {
        {"whole match", match, I(0), ok(S("h\xC3\xA9llo-"))},
        {"numbered group", match, I(1), ok(S("h\xC3\xA9llo"))},
        {"named group", match, S("word"), ok(S("h\xC3\xA9llo"))},
        {"group that took no part", match, I(2), ok(N())},
        {"last group", match, I(3), ok(N())},
        {"past the last group", match, I(4), err(EK::Index)},
        {"negative group", match, I(-1), err(EK::Index)},
        {"unknown name", match, S("other"), err(EK::Index)},
        {"bool key", match, B(true), err(EK::Index)},
        {"float key", match, F(0.0), err(EK::Index)},
        {"None key", match, N(), err(EK::Index)},
    };
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(get_item(row.container, row.key), row.want));
    }
}

TEST(GetItem, OtherKindsAreNotSubscriptable) {
    // The key 0 would suit any sequence, so the refusal comes from the container. A set is among
    // them although it can be sliced, as the next table shows.
    for (const RuntimeValue& v :
         {N(), B(true), I(3), F(1.0), C(1, 2), FR(1, 2), POW2(70), SET({I(1)})}) {
        SCOPED_TRACE(describe(v));
        EXPECT_TRUE(matches(get_item(v, I(0)), err(EK::Type, "object is not subscriptable")));
    }
}

// The bounds are plain int64 numbers, so converting keys plays no part in these rows.
struct SliceRow {
    const char* what;
    RuntimeValue sequence;
    std::int64_t start;
    std::int64_t stop;
    Expect want;
};

TEST(GetSlice, BoundsCountFromTheEndAndAreClamped) {
    const RuntimeValue list = L({I(0), I(1), I(2), I(3), I(4)});
    // Negative bounds have the length added, then both are clamped to the range. For the list of
    // five, -2 becomes 3 and the omitted stop becomes 5, giving [3, 4]; a start of -100 becomes
    // -95 and then 0. A start at or after the stop gives an empty result, never an error. Tuples
    // and texts keep their kind, while sets and dicts give lists; those rows also rely on the
    // items coming in the order they were written.
    const SliceRow rows[] = {
        {"middle", list, 1, 3, ok(L({I(1), I(2)}))},
        {"whole with an omitted stop", list, 0, I64_MAX, ok(L({I(0), I(1), I(2), I(3), I(4)}))},
        {"last two", list, -2, I64_MAX, ok(L({I(3), I(4)}))},
        {"all but the last", list, 0, -1, ok(L({I(0), I(1), I(2), I(3)}))},
        {"start far before", list, -100, 2, ok(L({I(0), I(1)}))},
        {"int64 extremes", list, I64_MIN, I64_MAX, ok(L({I(0), I(1), I(2), I(3), I(4)}))},
        {"start beyond the length", list, 7, 9, ok(L({}))},
        {"start after stop", list, 3, 1, ok(L({}))},
        {"stop far before", list, 0, -100, ok(L({}))},
        {"tuple gives a tuple", T({I(1), I(2), I(3)}), 1, 5, ok(T({I(2), I(3)}))},
        {"empty tuple slice", T({I(1)}), 1, 1, ok(T({}))},
        {"set gives a list", SET({I(5), I(6), I(7)}), 1, 3, ok(L({I(6), I(7)}))},
        {"dict gives its keys", D({{S("a"), I(1)}, {S("b"), I(2)}}), 0, 5, ok(L({S("a"), S("b")}))},
        {"str by characters", S("h\xC3\xA9llo"), 1, 3, ok(S("\xC3\xA9l"))},
        {"str from the end", S("h\xC3\xA9llo"), -4, -2, ok(S("\xC3\xA9l"))},
        {"str start beyond", S("abc"), 5, 9, ok(S(""))},
        {"str four-byte character", S("\xF0\x9F\x98\x80x"), 0, 1, ok(S("\xF0\x9F\x98\x80"))},
        {"int is not iterable", I(5), 0, 1, err(EK::Type, "object is not iterable")},
        {"None is not iterable", N(), 0, 1, err(EK::Type, "object is not iterable")},
    };
    for (const SliceRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(get_slice(row.sequence, row.start, row.stop), row.want));
    }
}

TEST(GetSlice, GivesANewListEvenWhenWhole) {
    const RuntimeValue list = L({I(1)});
    auto copy = get_slice(list, 0, I64_MAX);
    ASSERT_TRUE(copy.has_value());
    // Unlike a single item, a slice is never the original box, even when it covers everything, so
    // changing the copy cannot change the source list.
    EXPECT_NE(copy->box(), list.box());
}

TEST(ValueLen, CountsCharactersItemsAndEntries) {
    // The row type is local because value_len takes no key or bounds. Kinds without a length raise
    // Type, numbers of every size included.
    const struct {
        const char* what;
        RuntimeValue v;
        Expect want;
    } rows[] = {
        {"empty str", S(""), ok(I(0))},
        {"five characters, one of two bytes", S("h\xC3\xA9llo"), ok(I(5))},
        {"four-byte character", S("\xF0\x9F\x98\x80"), ok(I(1))},
        {"list", L({I(1), I(2), I(3)}), ok(I(3))},
        {"tuple", T({I(1)}), ok(I(1))},
        {"set", SET({I(1), I(2)}), ok(I(2))},
        {"dict", D({{I(1), I(2)}}), ok(I(1))},
        {"int", I(3), err(EK::Type, "object has no len()")},
        {"float", F(3.0), err(EK::Type, "object has no len()")},
        {"None", N(), err(EK::Type, "object has no len()")},
        {"big int", POW2(80), err(EK::Type, "object has no len()")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(value_len(row.v), row.want));
    }
}

}  // namespace
}  // namespace ko::pybuiltins
