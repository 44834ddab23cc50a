/*
 * Pins the exact Python-style text that the layout functions build from element texts already in
 * repr form, so quotes around 'a' are part of the input and not added here.
 */
#include "pyfmt/repr_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::pyfmt {
namespace {

using Items = std::vector<std::string>;

// One item needs the trailing comma, since "(5)" would be a plain parenthesised value, and the
// empty set is "set()" because "{}" belongs to the empty dict.
TEST(ReprLayout, Containers) {
    EXPECT_EQ(tuple_repr(Items{"5"}), "(5,)");
    EXPECT_EQ(tuple_repr(Items{}), "()");
    EXPECT_EQ(tuple_repr(Items{"1", "'a'"}), "(1, 'a')");
    EXPECT_EQ(set_repr(Items{}), "set()");
    EXPECT_EQ(set_repr(Items{"1", "2"}), "{1, 2}");
    EXPECT_EQ(list_repr(Items{"None", "True", "'x'"}), "[None, True, 'x']");
    EXPECT_EQ(list_repr(Items{}), "[]");
    const std::vector<std::pair<std::string, std::string>> entries = {{"'a'", "1"}};
    EXPECT_EQ(dict_repr(entries), "{'a': 1}");
    EXPECT_EQ(dict_repr({}), "{}");
}

TEST(ReprLayout, LibraryValues) {
    // The quote inside the pattern switches the outer quotes to double ones, so nothing is
    // escaped.
    EXPECT_EQ(pattern_repr("a'b"), "re.compile(\"a'b\")");
    // The pattern b over the subject äb: bytes [2, 3), characters [1, 2).
    EXPECT_EQ(match_repr("äb", 2, 3), "<re.Match object; span=(1, 2), match='b'>");
    EXPECT_EQ(match_repr("abc", 0, 0), "<re.Match object; span=(0, 0), match=''>");
    EXPECT_EQ(mpf_repr(1.0 / 3.0), "mpf('0.3333333333333333')");
    EXPECT_EQ(poly_repr("0", "x"), "Poly(0, x, domain='QQ')");
}

}  // namespace
}  // namespace ko::pyfmt
