// Random texts through the engine's own patterns, and random patterns and
// templates through compilation, matching, splitting and substitution. Every
// call must answer (a result or an "re.error: " failure), and the results must
// fit the text they came from: spans on character boundaries and in order,
// character positions that count the bytes before them, pieces that join back
// into the text. Run under the sanitizer build to catch memory faults too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pyre/matching.h"
#include "pyre/pattern_translation.h"
#include "pyre/split_sub.h"
#include "test_support.h"
#include "unicode/utf8.h"

namespace ko::pyre {
namespace {

using testing::compiled;

// Valid UTF-8 from pieces the patterns below care about.
std::string random_text(std::mt19937& rng, int max_pieces) {
    static const char* const PIECES[] = {
        "a",
        "b",
        "x",
        "A",
        "-",
        ",",
        ";",
        " ",
        "\n",
        "2",
        "4.5",
        "e3",
        "(",
        ")",
        "sin",
        "**",
        "\t",
        "\xC3\xA9",
        "\xE2\x80\x93",
        "\xE2\x88\x92",
        "\xC2\x85",
        "\xE3\x80\x80",
        "\xF0\x9F\x98\x80",
        "\\",
    };
    std::uniform_int_distribution<int> length(0, max_pieces);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(PIECES) - 1);
    std::string text;
    for (int n = length(rng); n > 0; --n)
        text += PIECES[pick(rng)];
    return text;
}

bool is_boundary(std::string_view text, std::size_t offset) {
    return offset <= text.size() && unicode::is_valid_utf8(text.substr(0, offset));
}

std::size_t chars_before(std::string_view text, std::size_t offset) {
    return unicode::count_code_points(text.substr(0, offset));
}

// The match's spans lie on character boundaries of the subject, and its
// character spans count the characters before each byte offset.
void expect_consistent(const MatchData& m, std::string_view subject) {
    ASSERT_EQ(m.byte_spans.size(), m.char_spans.size());
    for (std::size_t g = 0; g < m.byte_spans.size(); ++g) {
        ASSERT_EQ(m.byte_spans[g].has_value(), m.char_spans[g].has_value()) << "group " << g;
        if (!m.byte_spans[g]) continue;
        const Span bytes = *m.byte_spans[g];
        EXPECT_LE(bytes.start, bytes.end);
        EXPECT_TRUE(is_boundary(subject, bytes.start) && is_boundary(subject, bytes.end));
        EXPECT_EQ(m.char_spans[g]->start, chars_before(subject, bytes.start));
        EXPECT_EQ(m.char_spans[g]->end, chars_before(subject, bytes.end));
    }
}

TEST(RegexFuzz, EnginePatternsFitTheirTexts) {
    const char* const patterns[] = {
        "x*",
        "",
        "\\b",
        "[;,]\\s*",
        "(,)|(;)",
        "\\s+",
        "[-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?",
        "(?<=a)b|\xC3\xA9",
        "a|",
        "[A-Za-z_]+",
        "(\\w)(\\d)?",
        "\\s*([^\\s\\-\xE2\x80\x93]+)\\s*[-\xE2\x80\x93]\\s*([^\\s\\-\xE2\x80\x93]+)"
        "(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*",
        "\\b(sin|cos)\\s*\\*\\*\\s*(\\d+)\\s*\\(",
        "\\)\\s*([A-Za-z0-9(])",
        "$",
    };
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<std::int64_t> position(-3, 40);
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        PatternRef p = compiled(pattern);
        ASSERT_TRUE(p);
        for (int round = 0; round < 300; ++round) {
            const std::string subject = random_text(rng, 10);
            SCOPED_TRACE(subject);

            auto matches = collect_matches(*p, subject);
            ASSERT_TRUE(matches.has_value()) << matches.error().message;
            std::size_t previous_end = 0;
            for (const MatchRecord& m : *matches) {
                const Span whole = m.whole();
                EXPECT_GE(whole.start, previous_end);
                EXPECT_TRUE(is_boundary(subject, whole.start) && is_boundary(subject, whole.end));
                previous_end = whole.end;
            }

            // Splitting, then putting each match back between its pieces,
            // gives the text; the group texts follow each piece.
            auto pieces = re_split(*p, subject, 0);
            ASSERT_TRUE(pieces.has_value());
            ASSERT_EQ(pieces->size(), matches->size() * (1 + p->group_count) + 1);
            std::string joined;
            for (std::size_t k = 0; k < matches->size(); ++k) {
                const Span whole = (*matches)[k].whole();
                joined += pieces->at(k * (1 + p->group_count)).value_or("<None>");
                joined += subject.substr(whole.start, whole.end - whole.start);
            }
            joined += pieces->back().value_or("<None>");
            EXPECT_EQ(joined, subject);

            // The whole match put back in its place changes nothing.
            EXPECT_EQ(re_sub(*p, "\\0", subject).value_or("<failed>"), subject);

            const std::int64_t from = position(rng);
            const auto length = static_cast<std::int64_t>(unicode::count_code_points(subject));
            const std::int64_t clamped = std::clamp<std::int64_t>(from, 0, length);
            for (MatchMethod method :
                 {MatchMethod::Match, MatchMethod::Search, MatchMethod::Fullmatch}) {
                auto found = re_dispatch(*p, method, subject, from);
                ASSERT_TRUE(found.has_value()) << found.error().message;
                if (!*found) continue;
                expect_consistent(**found, subject);
                const Span chars = *(*found)->char_spans[0];
                if (method == MatchMethod::Search) {
                    EXPECT_GE(static_cast<std::int64_t>(chars.start), clamped);
                } else {
                    EXPECT_EQ(static_cast<std::int64_t>(chars.start), clamped);
                }
                if (method == MatchMethod::Fullmatch) {
                    EXPECT_EQ(static_cast<std::int64_t>(chars.end), length);
                }
            }
        }
    }
}

// A pattern or template made of the pieces that translation and template
// reading treat specially, in random order.
std::string random_syntax(std::mt19937& rng, std::span<const char* const> pieces) {
    std::uniform_int_distribution<int> length(0, 8);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (int n = length(rng); n > 0; --n)
        text += pieces[pick(rng)];
    return text;
}

bool is_re_error(const ReError& error) {
    return error.kind == ReErrorKind::Other && error.message.starts_with("re.error: ");
}

TEST(RegexFuzz, RandomPatternsAndTemplatesAnswer) {
    static const char* const PATTERN_PIECES[] = {
        "a", "b",   "\xC3\xA9", "\\",     "[",   "]",   "^",    "{", "}",   ",",
        "2", "(",   ")",        "?",      "*",   "+",   "|",    "$", "\\Z", "\\d",
        ".", "\\s", "(?P<n>",   "(?P=n)", "(?:", "(?=", "(?<=", "#", " ",   "\n",
    };
    static const char* const TEMPLATE_PIECES[] = {
        "x", "\\", "\\0", "\\1", "\\2", "\\9", "\\g<",     "\\g<n>",     ">", "<",
        "+", "1",  "n",   "\\b", "\\n", "\\&", "\xC3\xA9", "\\\xC3\xA9", "-",
    };
    const std::int64_t flag_rows[] = {0,         RE_IGNORECASE, RE_MULTILINE,
                                      RE_DOTALL, RE_VERBOSE,    RE_ACCEPTED_FLAGS};
    std::mt19937 rng(121213);
    std::uniform_int_distribution<std::size_t> flag_pick(0, std::size(flag_rows) - 1);
    std::uniform_int_distribution<std::int64_t> position(-2, 12);
    int compiled_count = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string pattern = random_syntax(rng, PATTERN_PIECES);
        const std::int64_t flags = flag_rows[flag_pick(rng)];
        SCOPED_TRACE(pattern + " with flags " + std::to_string(flags));
        auto p = re_compile(pattern, flags);
        if (!p) {
            EXPECT_TRUE(is_re_error(p.error())) << p.error().message;
            continue;
        }
        ++compiled_count;
        const std::string subject = random_text(rng, 6);
        const std::string replacement = random_syntax(rng, TEMPLATE_PIECES);
        SCOPED_TRACE(subject + " / " + replacement);
        for (MatchMethod method :
             {MatchMethod::Match, MatchMethod::Search, MatchMethod::Fullmatch}) {
            auto found = re_dispatch(**p, method, subject, position(rng));
            if (!found) {
                EXPECT_TRUE(is_re_error(found.error())) << found.error().message;
            } else if (*found) {
                expect_consistent(**found, subject);
            }
        }
        auto pieces = re_split(**p, subject, 0);
        if (!pieces) {
            EXPECT_TRUE(is_re_error(pieces.error())) << pieces.error().message;
        }
        auto replaced = re_sub(**p, replacement, subject);
        if (replaced) {
            EXPECT_TRUE(unicode::is_valid_utf8(*replaced));
        } else {
            EXPECT_TRUE(is_re_error(replaced.error())) << replaced.error().message;
        }
    }
    // The pieces are chosen so that a good share of the patterns compile
    // (about three in eight with this seed).
    EXPECT_GT(compiled_count, 1000);
}

}  // namespace
}  // namespace ko::pyre
