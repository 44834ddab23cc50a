// The tokens every reader of a question works on, never the raw text: words,
// numbers, bracketed lists and single symbols, after a few typographic
// characters are folded into plain ones ("≤" reads as "<=", "−" as "-").
// Also the trimming of polite lead-ins ("please", "what is", "the") and of
// closing punctuation and courtesies (", thanks."), so matchers and ranking
// see the content words.
//
// Pure functions of their input: no state, any thread, never failing. Input
// is bounded: 2000 characters are read and 400 tokens made at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ko::ask {

enum class TokenKind : std::uint8_t {
    Word = 0,
    Number = 1,
    List = 2,
    Symbol = 3,
};

struct QuestionToken {
    std::string lower;  // lower-cased text; a parenthesised number list keeps `text`
    std::string text;   // as written in the folded text
    double value;       // a Number's decimal value (sign included); NaN otherwise
    bool spaced;        // first in the text, or right after white space
    TokenKind kind;
    // The characters as typed, before folding ("×" for a "*", "≤" for the
    // "<" of "<="; empty for the "=" of it): what a doubt quotes.
    std::string written = {};
};

using QuestionTokens = std::vector<QuestionToken>;

// The most characters read and tokens made of one text.
inline constexpr std::size_t MAX_QUESTION_CHARS = 2000;
inline constexpr std::size_t MAX_QUESTION_TOKENS = 400;

// The tokens of a text in text order; empty for an empty or all-white text.
// Invalid UTF-8 reads as U+FFFD.
[[nodiscard]] QuestionTokens tokenize_question(std::string_view text);

// The text with every invisible character written as "<U+XXXX>", as a
// message quotes what the user typed.
[[nodiscard]] std::string visible_text(std::string_view text);

// The half-open range [first, second) of the tokens left after the lead-in
// phrases are stripped from the front (at least one token always remains after
// a phrase), and ".", "?" and "!" symbols and a closing courtesy after a comma
// or a sentence's end (", thanks.") from the end.
[[nodiscard]] std::pair<std::size_t, std::size_t> trim_question(const QuestionTokens& tokens);

}  // namespace ko::ask
