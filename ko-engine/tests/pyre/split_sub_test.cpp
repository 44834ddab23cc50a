/*
 * Drives splitting and substitution from pattern text to final string. re_split and re_sub run a
 * compiled pattern over a subject, and re_sub reads its replacement as a template whose group
 * references are filled from each match. The lower steps also run alone: collect_matches yields
 * records that template_group_text and splice_replacements take together with the subject, and
 * since spans index that subject, the two must stay paired.
 */
#include "pyre/split_sub.h"

#include <gtest/gtest.h>

#include "pyre/matching.h"
#include "pyre/replacement_template.h"
#include "test_support.h"

namespace ko::pyre {
namespace {

using testing::compiled;
using testing::other;
using Pieces = std::vector<std::optional<std::string>>;

TEST(ReSplit, PiecesBetweenMatches) {
    struct Row {
        const char* pattern;
        const char* subject;
        std::int64_t maxsplit;
        Pieces pieces;
    };
    // Each match adds one entry per group after the piece before it, nullopt for a group that took
    // no part: (,)|(;) on "a,b;c" gives three pieces and two pairs. A maxsplit of 0 or below sets
    // no limit. Empty matches split too, so \b cuts "ab cd" at 0, 2, 3 and 5.
    const Row rows[] = {
        {"x*", "abc", 0, {"", "a", "b", "c", ""}},
        {"([,;])", "a,b;c", 0, {"a", ",", "b", ";", "c"}},
        {"(,)|(;)", "a,b;c", 0, {"a", ",", std::nullopt, "b", std::nullopt, ";", "c"}},
        {",", "a,b,c", 1, {"a", "b,c"}},
        {",", "a,b,c", 2, {"a", "b", "c"}},
        {",", "a,b,c", 0, {"a", "b", "c"}},
        {",", "a,b,c", -1, {"a", "b", "c"}},
        {",", "a,b,c", 99, {"a", "b", "c"}},
        {",", ",a,", 0, {"", "a", ""}},
        {",", "", 0, {""}},
        {"q", "abc", 0, {"abc"}},
        {"\\b", "ab cd", 0, {"", "ab", " ", "cd", ""}},
        {"[;,]\\s*",
         "A-B 4; B\xE2\x80\x93"
         "C 2,C D,, A-B C",
         0,
         {"A-B 4",
          "B\xE2\x80\x93"
          "C 2",
          "C D", "", "A-B C"}},
        {"\xC3\xA9",
         "a\xC3\xA9"
         "b",
         0,
         {"a", "b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.subject);
        PatternRef p = compiled(row.pattern);
        auto pieces = re_split(*p, row.subject, row.maxsplit);
        ASSERT_TRUE(pieces.has_value());
        EXPECT_EQ(*pieces, row.pieces);
    }
}

TEST(ReSplit, EngineFailureEvenPastMaxsplit) {
    PatternRef p = compiled("(a+)+$|,");
    // The comma uses up the one allowed split, yet the later failure still surfaces. (a+)+ can
    // divide 40 a's in a huge number of ways, and the b after them makes $ fail for each.
    auto pieces = re_split(*p, "x,y" + std::string(40, 'a') + "b", 1);
    ASSERT_FALSE(pieces.has_value());
    EXPECT_EQ(pieces.error(), other("re.error: match limit exceeded"));
}

std::string sub(std::string_view pattern, std::string_view replacement, std::string_view subject) {
    PatternRef p = compiled(pattern);
    auto result = re_sub(*p, replacement, subject);
    EXPECT_TRUE(result.has_value()) << result.error().message;
    // A marker instead of value(), which would throw on failure; the row's comparison then fails
    // and the loop goes on.
    return result.value_or("<failed>");
}

TEST(ReSub, ReplacesEveryMatch) {
    struct Row {
        const char* pattern;
        const char* replacement;
        const char* subject;
        const char* result;
    };
    // For x* on "abxd" the empty matches lie at 0, 1 and 4 and x spans 2 to 3; no further dash
    // appears at 3, where that match ended. With (?=b)|b the empty match at 1 wins and the b is
    // copied. In the digit row the lookahead keeps 3e5 whole, while "2 e" becomes 2*e.
    const Row rows[] = {
        {"x*", "-", "abxd", "-a-b-d-"},
        {"", "-", "abc", "-a-b-c-"},
        {"(?=b)|b", "-", "abc", "a-bc"},
        {"a", "b", "aaa", "bbb"},
        {"q", "b", "aaa", "aaa"},
        {"(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", "\\1*\\2", "2x+3e5+4 (y)+2 e",
         "2*x+3e5+4*(y)+2*e"},
        {"\\)\\s*([A-Za-z0-9(])", ")*\\1", "(x+1) (x-1)2", "(x+1)*(x-1)*2"},
        {"\xC3\xA9+", "e", "caf\xC3\xA9\xC3\xA9!", "cafe!"},
        {"b", "\xE2\x80\x93", "abc",
         "a\xE2\x80\x93"
         "c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.subject);
        EXPECT_EQ(sub(row.pattern, row.replacement, row.subject), row.result);
    }
}

TEST(ReSub, TemplateSyntax) {
    struct Row {
        const char* replacement;
        const char* result;  // for the pattern (a)(b)?(?P<c>c) over "xacy"
    };
    // The match is "ac", so x and y stay around each result. \g<1>0 puts a digit right after a
    // reference, where \10 would mean group 10.
    const Row rows[] = {
        {"\\0", "xacy"},  // the whole match
        {"<\\0>", "x<ac>y"},
        {"\\1\\3", "xacy"},
        {"[\\2]", "x[]y"},  // a group that took no part is empty
        {"\\g<1>", "xay"},
        {"\\g<c>", "xcy"},
        {"\\g<+1>", "xay"},  // a number may carry one plus sign
        {"\\g<003>", "xcy"},
        {"\\g<1>0", "xa0y"},
        {"\\g{1>", "xay"},  // the character after g is not examined
        {"a\\", "xa\\y"},   // a final backslash is copied
        {"\\&", "x\\&y"},   // an escape that means nothing keeps its backslash
        {"\\\xC3\xA9", "x\\\xC3\xA9y"},
        {"\\\\", "x\\y"},
        {"\\a\\f\\n\\r\\t\\v", "x\a\f\n\r\t\vy"},
        {"\xC3\xA9", "x\xC3\xA9y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.replacement);
        EXPECT_EQ(sub("(a)(b)?(?P<c>c)", row.replacement, "xacy"), row.result);
    }
}

TEST(ReSub, TwoDigitGroupReference) {
    const char* ten_groups = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)";
    EXPECT_EQ(sub(ten_groups, "\\10", "abcdefghij"), "j");
    EXPECT_EQ(sub(ten_groups, "\\100", "abcdefghij"), "j0");  // at most two digits
    EXPECT_EQ(sub(ten_groups, "\\01", "abcdefghij"), "a");
}

TEST(ReSub, TemplateFailures) {
    struct Row {
        const char* replacement;
        const char* message;
    };
    // 2**64 - 1 still reads as a number and is refused as a group, while twenty nines overflow 64
    // bits and count as a name. A minus sign also makes a name, and +04 is reported as 4.
    const Row rows[] = {
        {"\\b", "re.error: bad escape \\b"},
        {"x\\d", "re.error: bad escape \\d"},
        {"\\Z", "re.error: bad escape \\Z"},
        {"\\4", "re.error: invalid group reference 4"},
        {"\\10", "re.error: invalid group reference 10"},
        {"\\g<4>", "re.error: invalid group reference 4"},
        {"\\g<+04>", "re.error: invalid group reference 4"},
        {"\\g<-1>", "re.error: unknown group name '-1'"},
        {"\\g<name>", "re.error: unknown group name 'name'"},
        {"\\g<>", "re.error: unknown group name ''"},
        {"\\g<99999999999999999999>", "re.error: unknown group name '99999999999999999999'"},
        {"\\g<18446744073709551615>", "re.error: invalid group reference 18446744073709551615"},
        {"\\g<1", "re.error: missing >"},
        {"\\g", "re.error: missing >"},
        {"\\g>", "re.error: missing group name"},
        {"\\b\\9", "re.error: bad escape \\b"},  // the first failure in reading order
        {"\\9\\b", "re.error: invalid group reference 9"},
        {"\xFF", "re.error: the replacement is not valid UTF-8"},
    };
    PatternRef p = compiled("(a)(b)?(?P<c>c)");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.replacement);
        auto result = re_sub(*p, row.replacement, "xacy");
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), other(row.message));
    }
}

TEST(ReSub, NoMatchNeverReadsTheReplacement) {
    PatternRef p = compiled("q");
    // This template would fail at \b if it were read; without a match the subject comes back
    // unchanged.
    EXPECT_EQ(re_sub(*p, "\\b\\g<", "abc").value(), "abc");
}

TEST(ReSub, EngineFailureFailsTheCall) {
    PatternRef p = compiled("(a+)+$|,");
    auto result = re_sub(*p, "-", "x," + std::string(40, 'a') + "b");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), other("re.error: match limit exceeded"));
}

TEST(TemplateGroupText, NumberAboveTheGroupCount) {
    PatternRef p = compiled("(a)(b)?");
    auto matches = collect_matches(*p, "xa").value();
    ASSERT_EQ(matches.size(), 1u);
    // The first argument is the group count. It separates group 2, which exists but took no part
    // and gives empty text, from group 3, which is an error.
    EXPECT_EQ(template_group_text(2, matches[0], "xa", 0).value(), "a");
    EXPECT_EQ(template_group_text(2, matches[0], "xa", 1).value(), "a");
    EXPECT_EQ(template_group_text(2, matches[0], "xa", 2).value(), "");
    EXPECT_EQ(template_group_text(2, matches[0], "xa", 3).error(),
              other("re.error: invalid group reference 3"));
}

TEST(SpliceReplacements, JoinsTheTextsOfAFunctionReplacement) {
    // What the value-level wrapper does for a function: one text per match.
    PatternRef p = compiled("\\d+");
    const std::string subject = "a1b22c";
    auto matches = collect_matches(*p, subject).value();
    // texts[i] replaces matches[i]. The spans, 1 to 2 and 3 to 5, refer to the original subject,
    // so the longer "None" does not shift the second one.
    const std::vector<std::string> texts = {"None", "<22>"};
    EXPECT_EQ(splice_replacements(subject, matches, texts), "aNoneb<22>c");
    auto m = build_match(*p, std::make_shared<const std::string>(subject), matches[1]);
    EXPECT_EQ(match_group(*m, std::int64_t{0}).value(), "22");
    EXPECT_EQ(match_span(*m, std::int64_t{0}).value(),
              (std::pair<std::int64_t, std::int64_t>{3, 5}));
}

}  // namespace
}  // namespace ko::pyre
