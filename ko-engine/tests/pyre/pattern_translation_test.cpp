/*
 * Pins how pattern text in Python's syntax is rewritten for the matching engine, comparing strings
 * only: nothing here is compiled or matched. translate_pattern takes the text and the flags and
 * answers with new text or a ReError; it needs the flags because they decide what $ means.
 * flag_prefix turns the same flag bits into an inline group such as (?i).
 */
#include "pyre/pattern_translation.h"

#include <gtest/gtest.h>

namespace ko::pyre {
namespace {

TEST(TranslatePattern, RewritesWhatPythonReadsDifferently) {
    struct Row {
        const char* pattern;
        const char* translated;
    };
    // A brace stays a quantifier when it holds digits with at most one comma. So a{,3} gains its
    // missing 0, while a{,} and a{1,2,3} become literal text.
    const Row rows[] = {
        {"a{,3}", "a{0,3}"},
        {"a{2,}", "a{2,}"},
        {"a{2,5}", "a{2,5}"},
        {"a{3}", "a{3}"},
        {"x{3", "x\\{3"},
        {"a{x}", "a\\{x\\}"},
        {"a{,}", "a\\{,\\}"},
        {"a{}", "a\\{\\}"},
        {"a{1,2,3}", "a\\{1,2,3\\}"},
        {"a{ 1}", "a\\{ 1\\}"},
        {"a{-1}", "a\\{-1\\}"},
        {"a}", "a\\}"},
        {"[]a]", "[\\]a]"},
        {"[^]a]", "[^\\]a]"},
        {"[a[b]", "[a\\[b]"},
        {"[{]", "[{]"},  // braces are plain members inside a class
        {"[\\]]", "[\\]]"},
        {"ab\\Z", "ab\\z"},
        {"[\\Z]", "[\\Z]"},
        {"ab$", "ab(?:\\z|(?=\\n\\z))"},
        {"[$]", "[$]"},
        {"\\$", "\\$"},
        {"\\d+\\s\\w\\b\\\\", "\\d+\\s\\w\\b\\\\"},  // other escapes pass unchanged
        {"(?P<y>\\d)(?P=y)", "(?P<y>\\d)(?P=y)"},
        {"[a", "[a"},  // an unclosed class is the engine's to report
        {"\xE2\x80\x93{2}", "\xE2\x80\x93{2}"},
        {"\\\xC3\xA9", "\\\xC3\xA9"},  // a backslash takes the whole next character
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        auto translated = translate_pattern(row.pattern, 0);
        ASSERT_TRUE(translated.has_value());
        EXPECT_EQ(*translated, row.translated);
    }
}

TEST(TranslatePattern, DollarStaysWithMultiline) {
    EXPECT_EQ(translate_pattern("a$", RE_MULTILINE).value(), "a$");
    EXPECT_EQ(translate_pattern("a$", RE_IGNORECASE).value(), "a(?:\\z|(?=\\n\\z))");
}

TEST(TranslatePattern, TrailingBackslashIsBadEscape) {
    const ReError expected{ReErrorKind::Other, "re.error: bad escape (end of pattern)"};
    EXPECT_EQ(translate_pattern("ab\\", 0).error(), expected);
    EXPECT_EQ(translate_pattern("[a\\", 0).error(), expected);
    // Two backslashes pair up as one escaped backslash, so nothing is left open at the end.
    EXPECT_EQ(translate_pattern("ab\\\\", 0).value(), "ab\\\\");
}

TEST(FlagPrefix, LettersInFixedOrder) {
    EXPECT_EQ(flag_prefix(0), "");
    EXPECT_EQ(flag_prefix(RE_IGNORECASE), "(?i)");
    // The flags are given as x then i, yet the letters come out as ix.
    EXPECT_EQ(flag_prefix(RE_VERBOSE | RE_IGNORECASE), "(?ix)");
    EXPECT_EQ(flag_prefix(RE_ACCEPTED_FLAGS), "(?imsx)");
}

}  // namespace
}  // namespace ko::pyre
