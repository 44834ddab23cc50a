#include "ask/value_kinds.h"

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/written_numbers.h"

namespace ko::ask {

bool named_as_money(const QuestionTokens& tokens, std::size_t first, const ValueName& written) {
    if (!is_money_word(written.head)) return false;
    // The clause back from the number: its name and the marks stating it
    // ("holding cost rate = 0.2", "cost as a fraction of price: 0.2").
    for (std::size_t k = first; k > 0; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) break;
        if (token.kind == TokenKind::Symbol && token.text != "=" && token.text != ":" &&
            !is_currency_sign(token))
            break;
        if (token.kind == TokenKind::Word &&
            (is_rate_word(token.lower) || is_rate_word(normalize_term(token.lower))))
            return false;
    }
    return true;
}

bool takes_a_share(const pack::InputSpec& input) {
    return holds_a_share(input.meaning) || takes_percent(input);
}

}  // namespace ko::ask
