// Random texts through the text methods, each result checked against a plain
// model that works on a vector of code points (the methods work on UTF-8 bytes
// and count characters only where they report positions, so a byte offset
// leaking out as a character position, or a search that starts inside a
// character, shows up here). Run under the sanitizer build to catch memory
// faults as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "py/list_value.h"
#include "py/str_value.h"
#include "test_support.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;
using Chars = std::vector<char32_t>;

// Characters the methods treat specially, or whose UTF-8 form is long:
// ASCII white space, U+001C (not white space), NEL, no-break and ideographic
// spaces, a zero-width space (not white space), letters with full case
// mappings, a final-sigma candidate, a four-byte character.
const char32_t ALPHABET[] = {U'a',    U'b',    U'A',      U' ',      U'\t',
                             U'\n',   U',',    U'-',      U'+',      U'0',
                             U'\x1c', U'\x85', U'\xa0',   U'\u3000', U'\u200b',
                             U'\xe9', U'\xdf', U'\u03a3', U'\u01c6', U'\U0001F600'};

Chars random_chars(std::mt19937& rng, int max_length) {
    std::uniform_int_distribution<int> length(0, max_length);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(ALPHABET) - 1);
    Chars chars(static_cast<std::size_t>(length(rng)));
    for (char32_t& c : chars)
        c = ALPHABET[pick(rng)];
    return chars;
}

std::string utf8(const Chars& chars) {
    std::string out;
    for (char32_t c : chars)
        unicode::append_utf8(out, c);
    return out;
}

Chars decoded(std::string_view text) {
    Chars chars;
    for (char32_t c : unicode::code_points(text))
        chars.push_back(c);
    return chars;
}

std::string text_of(const RuntimeResult& result) {
    EXPECT_TRUE(result && result->is(py::Kind::Str));
    return result && result->is(py::Kind::Str) ? std::string(py::str_bytes(*result)) : "";
}

std::int64_t int_of(const RuntimeResult& result) {
    EXPECT_TRUE(result && result->is(py::Kind::Int));
    return result && result->is(py::Kind::Int) ? result->as_int() : -99;
}

std::vector<std::string> texts_of(const RuntimeResult& result) {
    std::vector<std::string> texts;
    EXPECT_TRUE(result && result->is(py::Kind::List));
    if (!result || !result->is(py::Kind::List)) return texts;
    for (const RuntimeValue& item : py::list_items(*result))
        texts.emplace_back(py::str_bytes(item));
    return texts;
}

// The model's search window: the start as find, index and count read it.
std::int64_t window_start(std::int64_t start, std::int64_t n) {
    return start < 0 ? std::max<std::int64_t>(start + n, 0) : start;
}

std::int64_t model_find(const Chars& text, const Chars& sub, std::int64_t start) {
    const auto n = static_cast<std::int64_t>(text.size());
    start = window_start(start, n);
    if (start > n) return -1;
    const auto hit = std::search(text.begin() + start, text.end(), sub.begin(), sub.end());
    if (hit == text.end() && !sub.empty()) return -1;
    return hit - text.begin();
}

std::int64_t model_count(const Chars& text, const Chars& sub, std::int64_t start) {
    const auto n = static_cast<std::int64_t>(text.size());
    start = window_start(start, n);
    if (start > n) return 0;
    if (sub.empty()) return n - start + 1;
    std::int64_t count = 0;
    for (auto at = text.begin() + start;;) {
        at = std::search(at, text.end(), sub.begin(), sub.end());
        if (at == text.end()) return count;
        ++count;
        at += static_cast<std::ptrdiff_t>(sub.size());
    }
}

bool is_white(char32_t c) {
    return unicode::is_white_space(c);
}

TEST(StrMethodsFuzz, SearchesCountCharacters) {
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<std::int64_t> start(-8, 10);
    for (int round = 0; round < 3000; ++round) {
        const Chars text = random_chars(rng, 12);
        const Chars sub = random_chars(rng, 2);
        const std::int64_t from = start(rng);
        const RuntimeValue receiver = S(utf8(text));
        SCOPED_TRACE(repr(receiver) + " searched for " + repr(S(utf8(sub))) + " from " +
                     std::to_string(from));
        const std::vector<RuntimeValue> args = {S(utf8(sub)), I(from)};
        const std::int64_t want = model_find(text, sub, from);
        EXPECT_EQ(int_of(invoke_method(receiver, "find", args)), want);
        EXPECT_EQ(int_of(invoke_method(receiver, "count", args)), model_count(text, sub, from));
        const RuntimeResult index = invoke_method(receiver, "index", args);
        if (want < 0) {
            EXPECT_TRUE(fails_with(index, ExceptionKind::Value, "substring not found"));
        } else {
            EXPECT_EQ(int_of(index), want);
        }
    }
}

TEST(StrMethodsFuzz, SplitJoinAndStripAgreeWithTheText) {
    std::mt19937 rng(61212);
    for (int round = 0; round < 3000; ++round) {
        const Chars text = random_chars(rng, 12);
        Chars separator = random_chars(rng, 2);
        if (separator.empty()) separator.push_back(U',');
        const RuntimeValue receiver = S(utf8(text));
        const RuntimeValue sep = S(utf8(separator));
        SCOPED_TRACE(repr(receiver) + " with " + repr(sep));

        // Splitting on a separator and joining with it gives the text back.
        const RuntimeResult pieces = invoke_method(receiver, "split", {{sep}});
        ASSERT_TRUE(pieces);
        EXPECT_EQ(text_of(invoke_method(sep, "join", {{*pieces}})), utf8(text));
        EXPECT_EQ(static_cast<std::int64_t>(texts_of(pieces).size()),
                  model_count(text, separator, 0) + 1);

        // Splitting on white space gives the maximal runs without it.
        std::vector<std::string> runs;
        Chars run;
        for (char32_t c : text) {
            if (!is_white(c)) {
                run.push_back(c);
            } else if (!run.empty()) {
                runs.push_back(utf8(run));
                run.clear();
            }
        }
        if (!run.empty()) runs.push_back(utf8(run));
        EXPECT_EQ(texts_of(invoke_method(receiver, "split", {})), runs);

        // Stripping removes exactly the white space at the ends.
        auto first = std::find_if_not(text.begin(), text.end(), is_white);
        auto last = std::find_if_not(text.rbegin(), text.rend(), is_white).base();
        const Chars stripped = first < last ? Chars(first, last) : Chars{};
        EXPECT_EQ(text_of(invoke_method(receiver, "strip", {})), utf8(stripped));
        EXPECT_EQ(text_of(invoke_method(receiver, "lstrip", {})), utf8(Chars(first, text.end())));
        EXPECT_EQ(text_of(invoke_method(receiver, "rstrip", {})), utf8(Chars(text.begin(), last)));
    }
}

TEST(StrMethodsFuzz, PaddingReachesTheWidthInCharacters) {
    std::mt19937 rng(1212);
    std::uniform_int_distribution<std::int64_t> width(-3, 16);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(ALPHABET) - 1);
    for (int round = 0; round < 3000; ++round) {
        const Chars text = random_chars(rng, 10);
        const std::int64_t w = width(rng);
        const char32_t fill = ALPHABET[pick(rng)];
        const RuntimeValue receiver = S(utf8(text));
        SCOPED_TRACE(repr(receiver) + " to width " + std::to_string(w));
        const auto n = static_cast<std::int64_t>(text.size());
        const std::int64_t pad = std::max<std::int64_t>(w - n, 0);
        const std::int64_t center_left = pad / 2 + (pad & w & 1);
        struct Case {
            const char* name;
            std::int64_t left;
        };
        for (const Case& c : {Case{"ljust", 0}, Case{"rjust", pad}, Case{"center", center_left}}) {
            SCOPED_TRACE(c.name);
            Chars want(static_cast<std::size_t>(c.left), fill);
            want.insert(want.end(), text.begin(), text.end());
            want.insert(want.end(), static_cast<std::size_t>(pad - c.left), fill);
            const std::vector<RuntimeValue> args = {I(w), S(utf8({fill, U'x'}))};
            EXPECT_EQ(decoded(text_of(invoke_method(receiver, c.name, args))), want);
        }
        // zfill puts its zeros after a leading sign.
        const std::size_t sign = !text.empty() && (text[0] == U'+' || text[0] == U'-') ? 1 : 0;
        Chars zero_filled(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(sign));
        zero_filled.insert(zero_filled.end(), static_cast<std::size_t>(pad), U'0');
        zero_filled.insert(zero_filled.end(), text.begin() + static_cast<std::ptrdiff_t>(sign),
                           text.end());
        EXPECT_EQ(decoded(text_of(invoke_method(receiver, "zfill", {{I(w)}}))), zero_filled);
    }
}

TEST(StrMethodsFuzz, CaseMappingsGiveValidText) {
    std::mt19937 rng(121226);
    for (int round = 0; round < 2000; ++round) {
        const RuntimeValue receiver = S(utf8(random_chars(rng, 12)));
        SCOPED_TRACE(repr(receiver));
        for (const char* name : {"upper", "lower", "title"}) {
            const std::string mapped = text_of(invoke_method(receiver, name, {}));
            EXPECT_TRUE(unicode::is_valid_utf8(mapped)) << name;
        }
        // title keeps every space: it splits on U+0020 and joins with it again.
        const std::string titled = text_of(invoke_method(receiver, "title", {}));
        EXPECT_EQ(std::count(titled.begin(), titled.end(), ' '),
                  std::count(py::str_bytes(receiver).begin(), py::str_bytes(receiver).end(), ' '));
    }
}

}  // namespace
}  // namespace ko::pymethods
