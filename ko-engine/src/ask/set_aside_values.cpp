#include "ask/set_aside_values.h"

#include <cstddef>
#include <string_view>

namespace ko::ask {

namespace {

bool word_at(const QuestionTokens& tokens, std::size_t at, std::string_view word) {
    return at < tokens.size() && tokens[at].kind == TokenKind::Word && tokens[at].lower == word;
}

bool number_at(const QuestionTokens& tokens, std::size_t at) {
    return at < tokens.size() && tokens[at].kind == TokenKind::Number;
}

void erase(QuestionTokens& tokens, std::size_t first, std::size_t count) {
    const auto from = tokens.begin() + static_cast<std::ptrdiff_t>(first);
    tokens.erase(from, from + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

QuestionTokens without_set_aside_values(QuestionTokens tokens) {
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        // "not 1500 but 1200": the value after "but" is kept.
        if (word_at(tokens, t, "not") && number_at(tokens, t + 1) && word_at(tokens, t + 2, "but") &&
            number_at(tokens, t + 3)) {
            tokens[t + 3].spaced = tokens[t].spaced;
            erase(tokens, t, 3);
            continue;
        }
        if (!number_at(tokens, t)) continue;
        // "1200 rather than 1500", "1200 instead of 1500": the first is kept.
        const bool rather = word_at(tokens, t + 1, "rather") && word_at(tokens, t + 2, "than");
        const bool instead = word_at(tokens, t + 1, "instead") && word_at(tokens, t + 2, "of");
        if ((rather || instead) && number_at(tokens, t + 3)) erase(tokens, t + 1, 3);
    }
    return tokens;
}

}  // namespace ko::ask
