// Random bytes, random characters and broken UTF-8 through every reader of
// question text: none may crash, read outside its input or break its limits
// (the sanitizer builds run this too).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ask/form_building.h"
#include "ask/form_matching.h"
#include "ask/question_numbers.h"
#include "ask/question_tokens.h"
#include "json/reader.h"
#include "unicode/utf8.h"

namespace ko::ask {
namespace {

// Texts of the three shapes, from a fixed seed.
class RandomTexts {
  public:
    // Here n counts bytes; in the other two shapes it counts characters, which can take several
    // bytes each.
    std::string bytes(std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(static_cast<char>(byte_(rng_)));
        return out;
    }
    // Characters questions are made of, with a share of anything at all.
    std::string characters(std::size_t n) {
        static constexpr char32_t COMMON[] = {
            U'0', U'1', U'5', U'9', U'.', U',', U'e', U'E', U'+', U'-', U'(', U')', U'[', U']',
            U' ', U'=', U'%', U'/', U'^', U'm', U's', U'k', U'g', U'x', U'\u00b0', U'\u2212',
            U'\u2264', U'\u00a0', U'\u00b2', U'\'', U'_', U'\u03bc', U'\u00d7', U'\u3000'};
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = COMMON[pick_(rng_) % std::size(COMMON)];
            // About one character in eight is replaced by any value up to 0x10FFFF, surrogates
            // included.
            if (pick_(rng_) % 8 == 0) c = static_cast<char32_t>(pick_(rng_) % 0x110000);
            unicode::append_utf8(out, c);
        }
        return out;
    }
    // Valid text with bytes cut out or flipped.
    std::string broken(std::size_t n) {
        std::string out = characters(n);
        // Overwrites up to four bytes and leaves the length as it was. Setting the top bit keeps
        // the new byte out of ASCII: 0x28 becomes 0xA8. The empty check also keeps the modulo from
        // dividing by zero.
        for (int k = 0; k < 4 && !out.empty(); ++k)
            out[pick_(rng_) % out.size()] = static_cast<char>(byte_(rng_) | 0x80);
        return out;
    }

  private:
    // The shapes share this one generator, so an extra draw anywhere changes all the texts after
    // it.
    std::mt19937_64 rng_{20261212};
    std::uniform_int_distribution<int> byte_{0, 255};
    // Without bounds this covers the full 32-bit range, and callers reduce it with a modulo.
    std::uniform_int_distribution<std::uint32_t> pick_;
};

TEST(RandomQuestionText, ReadersNeverBreak) {
    RandomTexts random;
    const auto form_entry = json::parse(
        R"({"q": "rates (1, 2, 3) and [4, 5] with x = 7 m/s", "outcome": "SOLVED", "key": "k",
            "inputs": {"x": 7, "r": "[4, 5]", "a": 2}})");
    ASSERT_TRUE(form_entry);
    const pack::EnginePack pack;
    const std::optional<DocumentedForm> form = build_documented_form(*form_entry, pack);
    ASSERT_TRUE(form);
    // 97 and 3 share no factor, so 3000 rounds give each shape every length from 0 to 96, about
    // ten times each.
    for (int round = 0; round < 3000; ++round) {
        const std::size_t n = static_cast<std::size_t>(round % 97);
        const std::string text = round % 3 == 0   ? random.bytes(n)
                                 : round % 3 == 1 ? random.characters(n)
                                                  : random.broken(n);
        const QuestionTokens tokens = tokenize_question(text);
        ASSERT_LE(tokens.size(), MAX_QUESTION_TOKENS);
        // Holds for broken input too, since the tokenizer puts U+FFFD in place of invalid bytes.
        for (const QuestionToken& t : tokens) {
            ASSERT_FALSE(t.text.empty());
            ASSERT_TRUE(unicode::is_valid_utf8(t.text));
        }
        const auto [start, end] = trim_question(tokens);
        ASSERT_LE(start, end);
        ASSERT_LE(end, tokens.size());
        // Starts at each token, whether or not it is a number, and at the last one, which has
        // nothing after it.
        for (std::size_t at = 0; at < tokens.size(); ++at)
            (void)read_unit_after(tokens, tokens.size(), at);
        (void)parse_number_list(text);
        (void)parse_number_list("[" + text + "]");
        (void)match_documented_form(*form, std::span<const QuestionToken>(tokens));
        // The form's own shape with random values at its places.
        QuestionTokens shaped = form->tokens;
        // Swaps in a random token only where the kinds agree, so the form's sequence of kinds
        // survives and only texts and values differ, for example another number in place of 7.
        for (std::size_t i = 0; i < shaped.size() && i < tokens.size(); ++i)
            if (shaped[i].kind == tokens[i].kind) shaped[i] = tokens[i];
        (void)match_documented_form(*form, std::span<const QuestionToken>(shaped));
    }
}

TEST(RandomQuestionText, LongTextsStayWithinTheLimits) {
    RandomTexts random;
    const std::string text = random.characters(20000);
    EXPECT_LE(tokenize_question(text).size(), MAX_QUESTION_TOKENS);
    // 5000 levels are far beyond the three that the list reader accepts, so it must refuse them
    // without exhausting the stack. The tokenizer reads the unclosed brackets as single symbols
    // and stops at its limit of 400.
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    EXPECT_FALSE(parse_number_list(deep));
    EXPECT_EQ(tokenize_question(deep).size(), 400u);
}

}  // namespace
}  // namespace ko::ask
