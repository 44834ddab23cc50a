/*
 * Compiles pattern text with flags and checks the result: which compiles share an object, what
 * text, flags and group data it keeps, and which error comes back for refused input. Tests that
 * need a pattern take it from the compiled helper, while those that expect a refusal call
 * re_compile and compare the error. Several then run the pattern through re_dispatch, since the
 * effect of a flag or a spelling shows only in what it matches.
 */
#include "pyre/compiled_pattern.h"

#include <gtest/gtest.h>

#include <thread>

#include "pyre/matching.h"
#include "pyre/pattern_translation.h"
#include "test_support.h"

namespace ko::pyre {
namespace {

using testing::compiled;
using testing::other;

// Both references are held at once, so equal addresses mean one shared object and not a new one
// placed where a freed one was.
TEST(ReCompile, SameTextTwiceOnOneThreadIsOnePattern) {
    PatternRef first = compiled("(a)(b)?cache-probe");
    PatternRef second = compiled("(a)(b)?cache-probe");
    EXPECT_EQ(first.get(), second.get());
    // The key is (text, flags): other flags give another pattern.
    PatternRef ignoring_case = compiled("(a)(b)?cache-probe", RE_IGNORECASE);
    EXPECT_NE(first.get(), ignoring_case.get());
}

TEST(ReCompile, AnotherThreadCompilesAfresh) {
    PatternRef here = compiled("thread-probe");
    // These raw pointers are only compared after the join and not dereferenced, because the
    // references a and b end with the worker's function.
    const CompiledPattern* there = nullptr;
    const CompiledPattern* there_again = nullptr;
    std::thread worker([&] {
        PatternRef a = compiled("thread-probe");
        PatternRef b = compiled("thread-probe");
        there = a.get();
        there_again = b.get();
        EXPECT_NE(a.get(), here.get());  // both alive: distinct objects
    });
    // The join orders the worker's writes to the two pointers before the reads below; without it
    // they would race.
    worker.join();
    EXPECT_EQ(there, there_again);
    // This thread still gets its earlier object, so the worker's compile did not replace it.
    EXPECT_EQ(here.get(), compiled("thread-probe").get());
}

TEST(ReCompile, KeepsTheCallersTextAndFlags) {
    PatternRef p = compiled("a{,3}$", RE_DOTALL);
    // The stored text must be the caller's own spelling, whatever form the engine is given.
    EXPECT_EQ(p->pattern, "a{,3}$");
    EXPECT_EQ(p->flags, RE_DOTALL);
}

TEST(ReCompile, RefusesFlagBitsOutsideTheMask) {
    // One refused bit is enough: 0x5a | 4 fails just as 4 does. Negative values carry the high
    // bits in two's complement, so -2, which lacks only the lowest bit, fails as well.
    const std::int64_t rows[] = {4, 32, 256, 1, 0x5a | 4, -1, -2, INT64_MIN};
    for (std::int64_t flags : rows) {
        SCOPED_TRACE(flags);
        auto result = re_compile("a", flags);
        ASSERT_FALSE(result.has_value());
        // The message holds the whole value in signed decimal, not just the refused bit: 0x5a | 4
        // is reported as 94.
        EXPECT_EQ(result.error(),
                  (ReError{ReErrorKind::Unsupported, "re flags " + std::to_string(flags)}));
    }
    EXPECT_EQ(re_compile("a", -2).error().message, "re flags -2");
}

TEST(ReCompile, FlagsReachTheEngine) {
    // Gives the text of group 0, or nullopt when nothing matched. An engine error also ends as
    // nullopt, but the check before it has then already failed the test.
    auto search = [](std::string_view pattern, std::int64_t flags, std::string_view text) {
        PatternRef p = compiled(pattern, flags);
        auto m = re_dispatch(*p, MatchMethod::Search, text, 0);
        EXPECT_TRUE(m.has_value());
        return m && *m ? *match_group(**m, std::int64_t{0}) : std::optional<std::string>{};
    };
    EXPECT_EQ(search("AB", 0, "xaby"), std::nullopt);
    EXPECT_EQ(search("AB", RE_IGNORECASE, "xaby"), "ab");
    EXPECT_EQ(search("^b$", 0, "a\nb\nc"), std::nullopt);
    EXPECT_EQ(search("^b$", RE_MULTILINE, "a\nb\nc"), "b");
    EXPECT_EQ(search("a.b", 0, "a\nb"), std::nullopt);
    EXPECT_EQ(search("a.b", RE_DOTALL, "a\nb"), "a\nb");
    // Verbose mode drops the spaces and everything from # to the newline, which leaves the pattern
    // ab.
    EXPECT_EQ(search("a b # comment\n", RE_VERBOSE, "xaby"), "ab");
    EXPECT_EQ(search("a b", RE_VERBOSE | RE_IGNORECASE, "xABy"), "AB");
}

TEST(ReCompile, VerbosePatternMayEndInAComment) {
    // No newline ends this comment, so anything appended directly to the pattern text, such as a
    // closing parenthesis or an end anchor, would be swallowed by it.
    PatternRef p = compiled("a b  # two letters", RE_VERBOSE);
    for (MatchMethod method : {MatchMethod::Match, MatchMethod::Fullmatch}) {
        auto m = re_dispatch(*p, method, "ab", 0);
        ASSERT_TRUE(m.has_value());
        EXPECT_NE(*m, nullptr);
        auto tail = re_dispatch(*p, method, "xab", 1);
        ASSERT_TRUE(tail.has_value());
        EXPECT_NE(*tail, nullptr);
    }
}

TEST(ReCompile, TrailingBackslashFailsAndDoubleBackslashMatchesOne) {
    auto lone = re_compile("ab\\", 0);
    ASSERT_FALSE(lone.has_value());
    EXPECT_EQ(lone.error(), other("re.error: bad escape (end of pattern)"));

    // After C++ escaping the pattern ends in two backslashes, which match the single one that ends
    // the subject.
    PatternRef two = compiled("ab\\\\");
    auto m = re_dispatch(*two, MatchMethod::Fullmatch, "ab\\", 0);
    ASSERT_TRUE(m.has_value());
    ASSERT_NE(*m, nullptr);
}

TEST(ReCompile, BracesWithoutCountAreLiteral) {
    PatternRef p = compiled("a{,}");
    auto m = re_dispatch(*p, MatchMethod::Fullmatch, "a{,}", 0);
    ASSERT_TRUE(m.has_value());
    ASSERT_NE(*m, nullptr);
    EXPECT_EQ(match_span(**m, std::int64_t{0}).value(),
              (std::pair<std::int64_t, std::int64_t>{0, 4}));
    // while a{,3} is a repetition of up to three
    PatternRef counted = compiled("a{,3}");
    EXPECT_NE(re_dispatch(*counted, MatchMethod::Fullmatch, "aaa", 0).value(), nullptr);
    EXPECT_NE(re_dispatch(*counted, MatchMethod::Fullmatch, "", 0).value(), nullptr);
    // Calling value() first separates the two outcomes: an engine error would throw here, while a
    // null match means that the pattern did not fit.
    EXPECT_EQ(re_dispatch(*counted, MatchMethod::Fullmatch, "aaaa", 0).value(), nullptr);
}

TEST(ReCompile, GroupCountAndNamedGroups) {
    PatternRef p = compiled("(\\d+)-(?P<year>\\d{4})-(x)?");
    EXPECT_EQ(p->group_count, 3u);
    EXPECT_EQ(p->named_groups, (std::vector<NamedGroup>{{"year", 2}}));

    // Entries follow the group numbers, not the alphabet, so zeta comes before alpha. The group
    // (?:c) takes no number, which makes mid the third.
    PatternRef names = compiled("(?P<zeta>a)(?P<alpha>b)(?:c)(?P<mid>d)");
    EXPECT_EQ(names->group_count, 3u);
    EXPECT_EQ(names->named_groups,
              (std::vector<NamedGroup>{{"zeta", 1}, {"alpha", 2}, {"mid", 3}}));

    EXPECT_EQ(compiled("abc")->group_count, 0u);
    EXPECT_TRUE(compiled("abc")->named_groups.empty());
}

TEST(ReCompile, EngineRefusalsAreReErrors) {
    struct Row {
        const char* pattern;
        const char* message;
    };
    // Each message is a fixed prefix followed by the PCRE2 text. In the last row \xC3 opens a
    // two-byte character, but the parenthesis after it is no continuation byte, so byte 2 is
    // named.
    const Row rows[] = {
        {"(ab", "re.error: missing closing parenthesis"},
        {"ab)", "re.error: unmatched closing parenthesis"},
        {"[ab", "re.error: missing terminating ] for character class"},
        {"*a", "re.error: quantifier does not follow a repeatable item"},
        {"a{3,2}", "re.error: numbers out of order in {} quantifier"},
        {"(?P<n>a)(?P<n>b)",
         "re.error: two named subpatterns have the same name (PCRE2_DUPNAMES not set)"},
        {"a\\Cb", "re.error: using \\C is disabled by the application"},
        {"\xC3(", "re.error: UTF-8 error: byte 2 top bits not 0x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        auto result = re_compile(row.pattern, 0);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), other(row.message));
    }
}

// The second attempt must fail exactly like the first, so a failed compile may not leave an entry
// that a later call would find.
TEST(ReCompile, FailuresAreNotCached) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto result = re_compile("(unclosed", 0);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), other("re.error: missing closing parenthesis"));
    }
}

}  // namespace
}  // namespace ko::pyre
