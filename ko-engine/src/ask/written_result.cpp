#include "ask/written_result.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <tuple>

#include "ask/text_memo.h"
#include "ask/word_classes.h"

namespace ko::ask {

namespace {

bool same_token(const QuestionToken& a, const QuestionToken& b) {
    return a.kind == b.kind && a.lower == b.lower;
}

bool is_operator(const QuestionToken& token) {
    static constexpr std::string_view OPERATORS[] = {"/", "-", "+", "*", "^"};
    return token.kind == TokenKind::Symbol && std::ranges::find(OPERATORS, token.text) != std::end(OPERATORS);
}

// "F", "N", "t1": a letter, with the digits of its index.
bool is_letter(const QuestionToken& token) {
    const std::string_view text = token.text;
    return token.kind == TokenKind::Word && !text.empty() &&
           std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Whether the description goes on from its first `length` tokens as a
// formula in which they are only an operand ("F" of "F / (p - v)", "N" of
// "N C - sum t"), rather than defining them ("L = lambda W", "R(t) = ...").
bool operand_of_formula(const QuestionTokens& meaning, std::size_t length) {
    if (meaning.size() == length || meaning[length].text == "=" || meaning[length].text == "(")
        return false;
    return std::ranges::any_of(meaning.begin() + static_cast<std::ptrdiff_t>(length), meaning.end(),
                               is_operator);
}

// Each output's description as tokens, read once (text_memo.h).
const QuestionTokens& meaning_tokens(std::string_view meaning) {
    thread_local pack::TextMap<QuestionTokens> read;
    return remembered(read, meaning, tokenize_question);
}

// A plain word of a name: letters alone, no function word, no symbol.
bool qualifies_next_word(const QuestionToken& next) {
    return next.kind == TokenKind::Word && char_count(next.lower) >= 2 &&
           !is_stop_word(next.lower) &&
           std::ranges::all_of(next.lower, [](unsigned char c) { return std::isalpha(c) != 0; });
}

// "Compute Q* for D = ...", "find Q* and the total cost": the asked part
// opens with the symbol a result's description closes with, its marks glued
// to its letter ("economic order quantity Q*"), and goes on with a word or
// ends. That symbol alone is the result's writing.
std::optional<WrittenResult> result_by_own_symbol(const pack::ProcedureSpec& spec,
                                                  const QuestionTokens& tokens, std::size_t first,
                                                  std::size_t end) {
    if (first >= end || !is_letter(tokens[first])) return std::nullopt;
    std::size_t last = first;
    while (last + 1 < end && tokens[last + 1].kind == TokenKind::Symbol && !tokens[last + 1].spaced &&
           tokens[last + 1].text != "," && tokens[last + 1].text != "." && tokens[last + 1].text != "?")
        ++last;
    if (last == first || (last + 1 < end && tokens[last + 1].kind != TokenKind::Word)) return std::nullopt;
    const std::size_t length = last + 1 - first;
    std::optional<WrittenResult> found;
    for (const pack::OutputSpec& output : spec.outputs) {
        const QuestionTokens& meaning = meaning_tokens(output.meaning.view());
        if (meaning.size() <= length ||
            !std::equal(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                        tokens.begin() + static_cast<std::ptrdiff_t>(last + 1),
                        meaning.end() - static_cast<std::ptrdiff_t>(length), same_token) ||
            meaning[meaning.size() - length - 1].kind != TokenKind::Word)
            continue;
        if (found) return std::nullopt;
        found = WrittenResult{output.symbol, first, last};
    }
    return found;
}

}  // namespace

std::optional<WrittenResult> written_result(const pack::ProcedureSpec& spec,
                                            const QuestionTokens& tokens) {
    auto [first, end] = question_word_span(tokens);
    // "... time in system = 2. L?" writes the result by the symbol its
    // description defines ("L = lambda W", "R(t) = ..."), never by a letter
    // its formula only uses ("N" of "N C - sum t").
    bool only_symbol = false;
    if (opens_with_question_word(tokens, first)) {
        ++first;
    } else if (const auto bare = bare_asked_quantity(tokens)) {
        std::tie(first, end) = *bare;
        only_symbol = true;
    } else {
        return std::nullopt;
    }
    while (first < end && tokens[first].kind == TokenKind::Word &&
           in_table(ASKED_PHRASE_SKIP, tokens[first].lower))
        ++first;
    if (first >= end) return std::nullopt;
    const std::size_t length = end - first;
    std::optional<WrittenResult> found;
    for (const pack::OutputSpec& output : spec.outputs) {
        const QuestionTokens& meaning = meaning_tokens(output.meaning.view());
        if (meaning.size() < length ||
            !std::equal(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                        tokens.begin() + static_cast<std::ptrdiff_t>(end), meaning.begin(),
                        same_token))
            continue;
        if (only_symbol && meaning.size() > length && meaning[length].text != "=" &&
            meaning[length].text != "(")
            continue;
        // A lone word only qualifying the next word of the description is a
        // piece of a name: "What is run?" asks nothing of "run time / planned
        // time", while "sum" of "sum of ..." is that result's noun and
        // "forecast" of "forecast w_i ..." the one a symbol follows.
        if (length == 1 && !is_letter(tokens[first]) && meaning.size() > 1 &&
            qualifies_next_word(meaning[1]))
            continue;
        // "What is F?" asks no more than "F?" does: a lone letter that the
        // description only uses names no result. A word ("sum" of "sum of
        // completion times / makespan") is still one of its words, so that
        // it leaves the question asking as many results as before.
        if (length == 1 && is_letter(tokens[first]) && operand_of_formula(meaning, length))
            continue;
        if (found) return std::nullopt;
        found = WrittenResult{output.symbol, first, end - 1};
    }
    return found ? found : result_by_own_symbol(spec, tokens, first, end);
}

}  // namespace ko::ask
