#include "ask/written_result.h"

#include <algorithm>
#include <tuple>

#include "ask/word_classes.h"

namespace ko::ask {

namespace {

bool same_token(const QuestionToken& a, const QuestionToken& b) {
    return a.kind == b.kind && a.lower == b.lower;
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
        const QuestionTokens meaning = tokenize_question(output.meaning.view());
        if (meaning.size() < length ||
            !std::equal(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                        tokens.begin() + static_cast<std::ptrdiff_t>(end), meaning.begin(),
                        same_token))
            continue;
        if (only_symbol && meaning.size() > length && meaning[length].text != "=" &&
            meaning[length].text != "(")
            continue;
        if (found) return std::nullopt;
        found = WrittenResult{output.symbol, first, end - 1};
    }
    return found;
}

}  // namespace ko::ask
