/*
 * Runs compiled patterns over subjects: re_dispatch finds one match from a given position, and
 * collect_matches gathers the successive matches of a whole text. The tests keep three outcomes
 * apart: an error, a null for no match, and a match. Positions given to re_dispatch count
 * characters, while the spans gathered by collect_matches count bytes. Tables hold most of the
 * cases, and the longer patterns at the end combine alternatives, optional groups and non-ASCII
 * characters.
 */
#include "pyre/matching.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace ko::pyre {
namespace {

using testing::compiled;
using testing::other;
using SpanPair = std::pair<std::int64_t, std::int64_t>;

// No real span is negative, and this value also differs from the (-1, -1) of a group that took no
// part.
constexpr SpanPair NO_MATCH{-2, -2};

// The character span of the match, NO_MATCH for None.
SpanPair dispatch_span(std::string_view pattern, MatchMethod method, std::string_view subject,
                       std::int64_t position) {
    PatternRef p = compiled(pattern);
    // No row expects (-9, -9), so a pattern that did not compile fails its row instead of
    // dereferencing null.
    if (!p) return {-9, -9};
    auto m = re_dispatch(*p, method, subject, position);
    // The macro evaluates the streamed message only when the check fails, so error() is not read
    // on a successful result.
    EXPECT_TRUE(m.has_value()) << m.error().message;
    // An engine error also returns NO_MATCH, but the check above has already failed the test, so
    // it cannot pass as a plain miss.
    if (!m || !*m) return NO_MATCH;
    return match_span(**m, std::int64_t{0}).value();
}

TEST(ReDispatch, MatchSearchFullmatchFromAPosition) {
    struct Row {
        const char* pattern;
        MatchMethod method;
        const char* subject;
        std::int64_t position;
        SpanPair span;
    };
    const auto M = MatchMethod::Match;
    const auto S = MatchMethod::Search;
    const auto F = MatchMethod::Fullmatch;
    // Positions are clamped to the subject, so in "ab" -5 acts as 0 and 99 as 2. A position does
    // not start a new text: ^b fails at 1 although b stands there. In the first white space row a
    // is at 0 and the four control characters at 1 to 4, so the space found is at 5. Each digit in
    // the Arabic-Indic row takes two bytes, yet the span 1 to 3 counts two characters.
    const Row rows[] = {
        {"ab", M, "xxab", 2, {2, 4}},
        {"ab", M, "xxab", 1, NO_MATCH},  // a match starts at 2, not at 1
        {"ab", M, "xxab", 0, NO_MATCH},
        {"ab", S, "xxab", 1, {2, 4}},
        {"ab", S, "xxab", 3, NO_MATCH},
        {"ab", F, "xxab", 2, {2, 4}},
        {"a", F, "xxab", 2, NO_MATCH},
        {"a|ab", F, "xab", 1, {1, 3}},  // fullmatch backtracks into the longer branch
        {"a|ab", M, "xab", 1, {1, 2}},
        {"ab", M, "ab", -5, {0, 2}},  // a negative position counts as 0
        {"$", M, "ab", 99, {2, 2}},   // beyond the end: at the end
        {"", F, "ab", 99, {2, 2}},
        {"b", M, "ab", 99, NO_MATCH},
        {"\\Ab", S, "ab", 1, NO_MATCH},  // \A never matches after the start
        {"^b", M, "ab", 1, NO_MATCH},
        {"^b", S, "ab", 1, NO_MATCH},
        {"(?<=a)b", M, "ab", 1, {1, 2}},  // look-behind sees the text before the position
        {"\\bb", M, "ab", 1, NO_MATCH},   // and so does \b
        {"\\Bb", M, "ab", 1, {1, 2}},
        {"a+", M, "aaab", 0, {0, 3}},
        {"b", M, "ab", 0, NO_MATCH},
        {"a", F, "aa", 0, NO_MATCH},
        {"a+", F, "aa", 0, {0, 2}},
        {"b",
         S,
         "\xC3\xA4"
         "b",
         0,
         {1, 2}},  // äb: characters, not bytes
        {"ab",
         S,
         "\xC3\xA9\xC3\xA9"
         "ab",
         0,
         {2, 4}},
        {"b",
         M,
         "\xC3\xA4"
         "b",
         1,
         {1, 2}},
        {"\\d+", S, "x\xD9\xA3\xD9\xA4y", 0, {1, 3}},  // Unicode digits (Arabic-Indic 3, 4)
        {"\\w+", S, "--\xC3\xA9t\xC3\xA9--", 0, {2, 5}},
        // \s is Unicode white space, as the text methods read it: U+001C to
        // U+001F are not white space, NEL, no-break and ideographic spaces are.
        {"\\s", S, "a\x1c\x1d\x1e\x1f b", 0, {5, 6}},
        {"\\S+",
         S,
         "\x1c"
         "a\x1f",
         0,
         {0, 3}},
        {"\\s", S, "a\xC2\x85", 0, {1, 2}},
        {"\\s",
         S,
         "a\xC2\xA0"
         "b",
         0,
         {1, 2}},
        {"\\s", S, "a\xE3\x80\x80", 0, {1, 2}},
        {"ab$", S, "ab\n", 0, {0, 2}},  // $ before a final newline
        {"ab$", S, "ab\nx", 0, NO_MATCH},
        {"ab\\Z", S, "ab\n", 0, NO_MATCH},  // \Z only at the very end
        {"ab\\Z", S, "ab", 0, {0, 2}},
        {"a.c", S, "a\nc", 0, NO_MATCH},
        {"a.c", S, "a\rc", 0, {0, 3}},  // only LF is a newline
    };
    for (const Row& row : rows) {
        // The position is part of the trace because several rows differ in nothing else.
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.subject + " at " +
                     std::to_string(row.position));
        EXPECT_EQ(dispatch_span(row.pattern, row.method, row.subject, row.position), row.span);
    }
}

TEST(ReDispatch, OffsetsAreIntoTheWholeSubject) {
    PatternRef p = compiled("(b)(c)?");
    // Position 1 is a character index and means byte 2 here, since é takes two bytes. The search
    // passes over a and finds b at character 2, byte 3.
    auto m = re_dispatch(*p, MatchMethod::Search,
                         "\xC3\xA9"
                         "ab",
                         1);
    ASSERT_TRUE(m.has_value());
    ASSERT_NE(*m, nullptr);
    const MatchData& data = **m;
    // The match keeps the text before the position too; without it the spans below would be off by
    // one character.
    EXPECT_EQ(*data.subject,
              "\xC3\xA9"
              "ab");
    EXPECT_EQ(data.byte_spans[0], (Span{3, 4}));
    EXPECT_EQ(data.char_spans[0], (Span{2, 3}));
    EXPECT_EQ(data.char_spans[1], (Span{2, 3}));
    EXPECT_EQ(data.char_spans[2], std::nullopt);
}

TEST(ReDispatch, CatastrophicPatternFailsInsteadOfHanging) {
    PatternRef p = compiled("(a+)+$");
    // The nested repeats can divide a run of 40 letters in 2^39 ways, and the final b makes each
    // of them fail at the $. The engine stops at its match limit, and that must come back as an
    // error: a null match would claim that every way had been tried.
    const std::string subject = std::string(40, 'a') + "b";
    const ReError expected = other("re.error: match limit exceeded");
    for (MatchMethod method : {MatchMethod::Match, MatchMethod::Search, MatchMethod::Fullmatch}) {
        auto m = re_dispatch(*p, method, subject, 0);
        ASSERT_FALSE(m.has_value());
        EXPECT_EQ(m.error(), expected);
    }
    // A failing attempt from a position scans on, and fails the same way.
    auto from_one = re_dispatch(*p, MatchMethod::Match, subject, 1);
    ASSERT_FALSE(from_one.has_value());
    EXPECT_EQ(from_one.error(), expected);
}

TEST(ReDispatch, InvalidUtf8SubjectIsRefused) {
    PatternRef p = compiled("a");
    const ReError expected = other("re.error: the text is not valid UTF-8");
    // The rows are a byte that UTF-8 never uses, a lead byte without its continuation, an encoded
    // surrogate, and a continuation byte without a lead. In the last one the bad byte comes before
    // position 1, so the whole subject has to be checked and not just the part that is searched.
    const char* rows[] = {"a\xFF", "\xC3", "a\xED\xA0\x80",
                          "\x80"
                          "a"};
    for (const char* subject : rows) {
        auto m = re_dispatch(*p, MatchMethod::Search, subject, 1);
        ASSERT_FALSE(m.has_value());
        EXPECT_EQ(m.error(), expected);
        // In "a\xFF" the a alone would match, so the refusal must come instead of a partial list.
        auto all = collect_matches(*p, subject);
        ASSERT_FALSE(all.has_value());
        EXPECT_EQ(all.error(), expected);
    }
}

// The whole spans of collect_matches, in bytes.
std::vector<Span> collected(std::string_view pattern, std::string_view subject) {
    // An engine error gives an empty list as well, but the check on the result fails the test
    // first.
    PatternRef p = compiled(pattern);
    auto matches = collect_matches(*p, subject);
    EXPECT_TRUE(matches.has_value());
    std::vector<Span> spans;
    if (matches) {
        for (const MatchRecord& m : *matches)
            spans.push_back(m.whole());
    }
    return spans;
}

TEST(CollectMatches, EmptyMatchRightAfterAMatchIsSkipped) {
    struct Row {
        const char* pattern;
        const char* subject;
        std::vector<Span> spans;
    };
    // In "abxd" the x matches from 2 to 3, and the empty match at 3 is dropped because a match has
    // just ended there; the next one is at 4. Only empty matches are dropped this way: in "baac"
    // the second a at 2 directly follows the first and stays.
    const Row rows[] = {
        {"x*", "abxd", {{0, 0}, {1, 1}, {2, 3}, {4, 4}}},
        {"x*", "abc", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"x*", "", {{0, 0}}},
        {"x*", "xx", {{0, 2}}},  // the empty match at the end follows the match
        {"a|", "baac", {{0, 0}, {1, 2}, {2, 3}, {4, 4}}},
        {"(?=b)|b", "abc", {{1, 1}}},                 // the b at 1 is stepped over
        {"", "\xC3\xA9z", {{0, 0}, {2, 2}, {3, 3}}},  // steps a whole character
        {"[A-Za-z_]+", "2xy+sin(t)", {{1, 3}, {4, 7}, {8, 9}}},
        {"q", "abc", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.subject);
        EXPECT_EQ(collected(row.pattern, row.subject), row.spans);
    }
}

TEST(CollectMatches, EngineFailureFailsTheWholeScan) {
    PatternRef p = compiled("(a+)+$|c");
    // The leading c matches at once, and the run of letters after it then hits the limit. The
    // match already found is not returned on its own.
    auto matches = collect_matches(*p, "c" + std::string(40, 'a') + "b");
    ASSERT_FALSE(matches.has_value());
    EXPECT_EQ(matches.error(), other("re.error: match limit exceeded"));
}

TEST(ReDispatch, FunctionPowerPatternOfTheMathsReader) {
    const std::string pattern =
        "\\b(arcsin|arccos|arctan|sinh|cosh|tanh|asin|acos|atan|sqrt|sin|cos|tan|sec|csc|cot|"
        "exp|log|ln)\\s*\\*\\*\\s*(\\d+)\\s*\\(";
    PatternRef p = compiled(pattern);
    auto m = re_dispatch(*p, MatchMethod::Search, "y+sin**2(x)+1", 0);
    ASSERT_TRUE(m.has_value());
    ASSERT_NE(*m, nullptr);
    // The name sin starts at 2, the stars fill 5 and 6, the digit is at 7, and the parenthesis at
    // 8 puts the end at 9.
    EXPECT_EQ(match_span(**m, std::int64_t{0}).value(), (SpanPair{2, 9}));
    EXPECT_EQ(match_groups(**m), (std::vector<std::optional<std::string>>{"sin", "2"}));
    // There is no word boundary between x and sin, so the name inside a longer word is not taken.
    EXPECT_EQ(re_dispatch(*p, MatchMethod::Search, "xsin**2(x)", 0).value(), nullptr);
}

TEST(ReDispatch, EdgeFormsOfTheModelEngine) {
    // Both names exclude the hyphen and the en dash, so the separator is the only dash outside the
    // optional number. The en dash is three bytes long and works as one member of the set only
    // because the engine reads whole characters.
    const char* dash =
        "\\s*([^\\s\\-\xE2\x80\x93]+)\\s*[-\xE2\x80\x93]\\s*([^\\s\\-\xE2\x80\x93]+)"
        "(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
    // Names here are runs without white space, so they may contain a dash.
    const char* space =
        "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
    using Groups = std::vector<std::optional<std::string>>;
    // An empty outer optional means that the form does not match at all; an empty entry inside the
    // groups means that the number was left out.
    struct Row {
        const char* piece;
        std::optional<Groups> dash_groups;
        std::optional<Groups> space_groups;
    };
    // "A-B 4" fits both forms but is read differently: the dash form finds A, B and the number 4,
    // and the space form takes A-B and 4 as the two names. "A-B C" fails the dash form because C
    // is not a number.
    const Row rows[] = {
        {"A-B 4", Groups{"A", "B", "4"}, Groups{"A-B", "4", std::nullopt}},
        {" B\xE2\x80\x93"
         "C \xE2\x88\x92"
         "2.5e3 ",
         Groups{"B", "C",
                "\xE2\x88\x92"
                "2.5e3"},
         Groups{"B\xE2\x80\x93"
                "C",
                "\xE2\x88\x92"
                "2.5e3",
                std::nullopt}},
        {"C D", std::nullopt, Groups{"C", "D", std::nullopt}},
        {"A-B C", std::nullopt, Groups{"A-B", "C", std::nullopt}},
        {"A-B", Groups{"A", "B", std::nullopt}, std::nullopt},
        {"A B 4", std::nullopt, Groups{"A", "B", "4"}},
    };
    PatternRef dash_form = compiled(dash);
    PatternRef space_form = compiled(space);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.piece);
        for (auto [form, expected] :
             {std::pair{dash_form, row.dash_groups}, std::pair{space_form, row.space_groups}}) {
            auto m = re_dispatch(*form, MatchMethod::Fullmatch, row.piece, 0);
            ASSERT_TRUE(m.has_value());
            if (!expected) {
                EXPECT_EQ(*m, nullptr);
            } else {
                ASSERT_NE(*m, nullptr);
                EXPECT_EQ(match_groups(**m), *expected);
            }
        }
    }
}

}  // namespace
}  // namespace ko::pyre
