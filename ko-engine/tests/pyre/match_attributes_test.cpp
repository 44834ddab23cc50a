/*
 * Calls match methods by name and subscripts matches by key, the way a script does, and compares
 * the printed result or the kind of exception. The match values come from pattern_method;
 * match_attribute then takes a name with an argument list, and match_item takes one key. Tables of
 * calls run against a single match value, so their rows do not depend on order.
 */
#include "pyre/match_attributes.h"

#include <gtest/gtest.h>

#include <vector>

#include "pyre/pattern_methods.h"
#include "value_support.h"

namespace ko::pyre {
namespace {

using namespace py::testing;
using namespace testing;
using py::ExceptionKind;

// The check does not stop the test, since a function that returns a value cannot use the fatal
// macros. When the search fails, None is returned so that the empty result is not dereferenced.
RuntimeValue match(std::string_view pattern, std::string_view subject) {
    py::RuntimeResult found = pattern_method(pattern_value(pattern), "search", A({S(subject)}));
    EXPECT_TRUE(found && found->is(py::Kind::Match)) << pattern << " in " << subject;
    return found ? *found : N();
}

struct Row {
    const char* name;
    std::vector<RuntimeValue> args;
    const char* repr;
};

void expect_attributes(const RuntimeValue& m, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.name << " with " << row.args.size() << " args");
        EXPECT_TRUE(gives(match_attribute(m, row.name, row.args), row.repr));
    }
}

TEST(MatchAttribute, GroupsWithADefault) {
    const RuntimeValue m = *pattern_method(pattern_value("(a)(b)?"), "match", A({S("a")}));
    // The default fills only the slot of a group that took no part, so 'a' stays. Just the first
    // argument counts: with "-" and 9 the slot gets "-".
    expect_attributes(m, {
                             {"groups", {I(0)}, "('a', 0)"},
                             {"groups", {}, "('a', None)"},
                             {"groups", {S("-"), I(9)}, "('a', '-')"},
                             {"group", {I(2)}, "None"},
                             {"span", {I(2)}, "(-1, -1)"},
                             {"start", {I(2)}, "-1"},
                             {"end", {I(2)}, "-1"},
                         });
}

TEST(MatchAttribute, GroupByNumberNameAndSeveralKeys) {
    // The text "on " fills positions 0 to 2, so the digits span 3 to 7 and the dash ends the match
    // at 8. No digits are left for the second group.
    const RuntimeValue m = match("(?P<y>\\d+)-(\\d+)?", "on 2024-");
    // No key means group 0, one key gives a bare value, and several give a tuple. By contrast, end
    // reads only its first key, so "ignored" causes no failure although it names no group.
    expect_attributes(m, {
                             {"group", {}, "'2024-'"},
                             {"group", {I(0)}, "'2024-'"},
                             {"group", {I(1)}, "'2024'"},
                             {"group", {S("y")}, "'2024'"},
                             {"group", {I(0), S("y"), I(2)}, "('2024-', '2024', None)"},
                             {"groups", {}, "('2024', None)"},
                             {"start", {}, "3"},
                             {"end", {}, "8"},
                             {"span", {}, "(3, 8)"},
                             {"span", {S("y")}, "(3, 7)"},
                             {"end", {I(1), S("ignored")}, "7"},
                         });
}

TEST(MatchAttribute, PositionsCountCharacters) {
    const RuntimeValue m = match("ab", "ééab");
    expect_attributes(m, {
                             {"start", {}, "2"},
                             {"end", {}, "4"},
                             {"span", {I(0)}, "(2, 4)"},
                         });
}

TEST(MatchAttribute, KeysThatNameNoGroupAreIndexFailures) {
    const RuntimeValue m = match("(?P<y>a)(b)", "ab");
    // Two groups make 0 to 2 the valid numbers. Bools and 1.0 are refused although Python holds
    // them equal to valid numbers, and an integer too big for 64 bits is an Index failure here,
    // not an Unsupported one.
    const std::vector<RuntimeValue> bad_keys = {
        S("nosuch"), I(-1), I(3), B(true), B(false), F(1.0), N(), POW2(70),
    };
    for (const char* name : {"group", "start", "end", "span"}) {
        for (const RuntimeValue& key : bad_keys) {
            SCOPED_TRACE(::testing::Message() << name << " of " << pyfmt::value_repr(key));
            EXPECT_TRUE(fails_with(match_attribute(m, name, A({key})), ExceptionKind::Index));
        }
    }
    // With several keys the first failure is the answer.
    EXPECT_TRUE(fails_with(match_attribute(m, "group", A({I(1), I(7), S("nosuch")})),
                           ExceptionKind::Index));
}

TEST(MatchAttribute, UnknownNames) {
    const RuntimeValue m = match("a", "a");
    // Names are compared with their case, and even an empty name is reported, as "Match." with
    // nothing after it.
    for (const char* name : {"groupdict", "pos", "Group", ""}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fails_with(match_attribute(m, name, {}), ExceptionKind::Unsupported,
                               std::string("Match.") + name));
    }
}

TEST(MatchItem, SubscriptsUseTheGroupKeys) {
    const RuntimeValue m = match("(?P<y>a)(b)?", "a");
    EXPECT_TRUE(gives(match_item(m, I(0)), "'a'"));
    EXPECT_TRUE(gives(match_item(m, S("y")), "'a'"));
    // Group 2 exists but took no part, which gives None; number 3 lies past the last group and
    // fails.
    EXPECT_TRUE(gives(match_item(m, I(2)), "None"));
    EXPECT_TRUE(fails_with(match_item(m, I(3)), ExceptionKind::Index));
    EXPECT_TRUE(fails_with(match_item(m, B(false)), ExceptionKind::Index));
    EXPECT_TRUE(fails_with(match_item(m, S("z")), ExceptionKind::Index));
}

}  // namespace
}  // namespace ko::pyre
