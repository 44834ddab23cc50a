#include "ask/value_kinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"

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

bool told_as_selling(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 9> SELLING = {"sell",   "sells",  "sold",   "selling", "resale",
                                                                "retail", "retails", "resell", "sale"};
    static constexpr std::array<std::string_view, 3> SPENT = {"cost", "costs", "expense"};
    // The clause back from the number, as far as a subject and its verb go;
    // "cost of goods sold" is what was spent on the things sold.
    constexpr std::size_t MOST_WORDS = 8;
    bool selling = false;
    bool told_for = false;
    std::size_t words = 0;
    for (std::size_t k = first; k > 0 && words < MOST_WORDS; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) break;
        if (token.kind == TokenKind::Symbol && token.text != "=" && token.text != ":" &&
            !is_currency_sign(token))
            break;
        if (token.kind != TokenKind::Word) continue;
        if (selling && in_table(SPENT, token.lower)) return false;
        // "sold at", "sell each unit for", "selling price": the selling word
        // tells a price only with what it is sold for; "goods sold: 1200"
        // names the things sold.
        selling = selling || (in_table(SELLING, token.lower) && told_for);
        told_for = told_for || token.lower == "for" || token.lower == "at" || token.lower == "price";
        ++words;
    }
    return selling;
}

bool money_bought_or_spent(const pack::InputSpec& input) {
    const std::string meaning = unicode::to_lower(input.meaning);
    return names_money(meaning) && meaning.find("selling") == std::string::npos &&
           meaning.find("revenue") == std::string::npos;
}

bool holds_no_money(const pack::InputSpec& input) {
    if (names_money(input.meaning)) return false;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
    const auto writes = [&](std::string_view word) { return std::ranges::find(words, word) != words.end(); };
    return !holds_money(input.meaning) || duration_or_rate(input).has_value() || takes_a_share(input) ||
           writes("factor") || writes("time");
}

bool takes_a_share(const pack::InputSpec& input) {
    return holds_a_share(input.meaning) || takes_percent(input);
}

}  // namespace ko::ask
