/*
 * Reads finished matches through the accessors for group text, start, end and span, with groups
 * named by number or by name. Results have two layers: a key that names no group is an Index
 * error, while a group that took no part is a success holding an empty text or -1 positions. A
 * match keeps byte spans, but the accessors report characters.
 */
#include "pyre/match_data.h"

#include <gtest/gtest.h>

#include "pyre/matching.h"
#include "test_support.h"

namespace ko::pyre {
namespace {

using testing::compiled;
using Texts = std::vector<std::optional<std::string>>;
using SpanPair = std::pair<std::int64_t, std::int64_t>;

// The local pattern reference ends on return, yet callers go on to look up groups by name in the
// match. A failed search records a failure and returns an empty reference or a null match.
MatchRef found(std::string_view pattern, std::string_view subject) {
    PatternRef p = compiled(pattern);
    auto m = re_dispatch(*p, MatchMethod::Search, subject, 0);
    EXPECT_TRUE(m.has_value() && *m != nullptr);
    return m ? *m : MatchRef{};
}

const ReError INDEX{ReErrorKind::Index, ""};

TEST(MatchGroups, UnmatchedGroupIsEmpty) {
    // ('a', 0) in Python: the wrapper puts its default where an entry is empty.
    PatternRef p = compiled("(a)(b)?");
    auto m = re_dispatch(*p, MatchMethod::Match, "a", 0);
    ASSERT_TRUE(m.has_value() && *m != nullptr);
    EXPECT_EQ(match_groups(**m), (Texts{"a", std::nullopt}));
    // Here value() removes only the error layer; the nullopt inside says that the group exists but
    // matched nothing.
    EXPECT_EQ(match_group(**m, std::int64_t{2}).value(), std::nullopt);
    EXPECT_EQ(match_span(**m, std::int64_t{2}).value(), (SpanPair{-1, -1}));
    EXPECT_EQ(match_start(**m, std::int64_t{2}).value(), -1);
    EXPECT_EQ(match_end(**m, std::int64_t{2}).value(), -1);
    EXPECT_EQ(match_group(**m, std::int64_t{0}).value(), "a");
}

TEST(MatchGroups, NoGroupsGivesEmptyList) {
    MatchRef m = found("b", "abc");
    // Group 0 is not part of this list, so it is empty even though the match itself has text.
    EXPECT_TRUE(match_groups(*m).empty());
}

TEST(MatchGroup, ByNameAndByNumber) {
    // In "n 12-2024!" the digits 12 stand at 2 and 3 and the dash at 4, so year covers 5 to 9.
    MatchRef m = found("(\\d+)-(?P<year>\\d{4})(x)?", "n 12-2024!");
    EXPECT_EQ(match_group(*m, std::string_view("year")).value(), "2024");
    EXPECT_EQ(match_group(*m, std::int64_t{1}).value(), "12");
    EXPECT_EQ(match_group(*m, std::int64_t{0}).value(), "12-2024");
    EXPECT_EQ(resolve_group(*m, std::string_view("year")).value(), 2u);
    EXPECT_EQ(match_span(*m, std::string_view("year")).value(), (SpanPair{5, 9}));
}

TEST(MatchGroup, KeysThatNameNoGroupAreIndexFailures) {
    MatchRef m = found("(a)(?P<name>b)", "ab");
    // "Name" differs from the real name only in case, and 3 is one past the last group. INT64_MIN
    // has 32 zero low bits, so narrowing it before the range check would turn it into the valid
    // group 0.
    const GroupKey rows[] = {std::string_view("nope"), std::string_view("Name"),
                             std::string_view(""),     std::int64_t{-1},
                             std::int64_t{3},          std::int64_t{INT64_MIN}};
    for (const GroupKey& key : rows) {
        EXPECT_EQ(match_group(*m, key).error(), INDEX);
        EXPECT_EQ(match_start(*m, key).error(), INDEX);
        EXPECT_EQ(match_end(*m, key).error(), INDEX);
        EXPECT_EQ(match_span(*m, key).error(), INDEX);
    }
    EXPECT_EQ(match_group(*m, std::int64_t{2}).value(), "b");
}

TEST(MatchSpan, CountsCharactersNotBytes) {
    MatchRef m = found("a(b)",
                       "\xC3\xA9\xC3\xA9"
                       "ab");  // ééab
    EXPECT_EQ(match_start(*m, std::int64_t{0}).value(), 2);
    EXPECT_EQ(match_end(*m, std::int64_t{0}).value(), 4);
    EXPECT_EQ(match_span(*m, std::int64_t{1}).value(), (SpanPair{3, 4}));
    EXPECT_EQ(m->byte_spans[0], (Span{4, 6}));
}

TEST(MatchSpan, GroupsOutsideTheWholeMatch) {
    // Groups in look-around lie outside group 0; their positions still count.
    MatchRef m = found("(?<=(\xC3\xA9))b(?=(c\xC3\xA9))",
                       "a\xC3\xA9"
                       "bc\xC3\xA9");
    // The characters are a, é, b, c, é, so b is at 2. Group 1 starts before the whole match does,
    // so a count that only walked forward from the start of group 0 could not place it.
    EXPECT_EQ(match_span(*m, std::int64_t{0}).value(), (SpanPair{2, 3}));
    EXPECT_EQ(match_span(*m, std::int64_t{1}).value(), (SpanPair{1, 2}));
    EXPECT_EQ(match_span(*m, std::int64_t{2}).value(), (SpanPair{3, 5}));
    EXPECT_EQ(match_group(*m, std::int64_t{2}).value(), "c\xC3\xA9");
}

TEST(MatchData, KeepsItsOwnCopyOfTheSubject) {
    MatchRef m;
    {
        // The string is overwritten and then destroyed before the match is read, so a match that
        // only viewed it would dangle.
        std::string subject = "xyz";
        m = found("y", subject);
        subject = "changed";
    }
    EXPECT_EQ(match_group(*m, std::int64_t{0}).value(), "y");
    EXPECT_EQ(m->group_count(), 0u);
}

}  // namespace
}  // namespace ko::pyre
