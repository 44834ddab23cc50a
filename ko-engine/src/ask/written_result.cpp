#include "ask/written_result.h"

#include <algorithm>

#include "ask/word_classes.h"

namespace ko::ask {

namespace {

bool same_token(const QuestionToken& a, const QuestionToken& b) {
    return a.kind == b.kind && a.lower == b.lower;
}

}  // namespace

std::optional<WrittenResult> written_result(const pack::ProcedureSpec& spec,
                                            const QuestionTokens& tokens) {
    const auto [q, end] = question_word_span(tokens);
    if (q >= tokens.size() || tokens[q].kind != TokenKind::Word ||
        !in_table(QUESTION_WORDS, tokens[q].lower))
        return std::nullopt;
    std::size_t first = q + 1;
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
        if (found) return std::nullopt;
        found = WrittenResult{output.symbol, first, end - 1};
    }
    return found;
}

}  // namespace ko::ask
