#include "ask/value_kinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// The words of the clause back from the number at `first`, nearest first,
// as far as a mark that is no "=", ":" or currency sign, or another number.
template <typename Visit>
void clause_words_before(const QuestionTokens& tokens, std::size_t first, std::size_t most, Visit visit) {
    std::size_t words = 0;
    for (std::size_t k = first; k > 0 && words < most; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind == TokenKind::Number || token.kind == TokenKind::List) return;
        if (token.kind == TokenKind::Symbol && token.text != "=" && token.text != ":" &&
            !is_currency_sign(token))
            return;
        if (token.kind != TokenKind::Word) continue;
        if (!visit(token)) return;
        ++words;
    }
}

}  // namespace

bool named_as_money(const QuestionTokens& tokens, std::size_t first, const ValueName& written) {
    if (!is_money_word(written.head)) return false;
    // The clause back from the number: its name and the marks stating it
    // ("holding cost rate = 0.2", "cost as a fraction of price: 0.2").
    bool rate = false;
    clause_words_before(tokens, first, tokens.size(), [&](const QuestionToken& token) {
        rate = is_rate_word(token.lower) || is_rate_word(normalize_term(token.lower));
        return !rate;
    });
    return !rate;
}

bool told_as_selling(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 9> SELLING = {"sell",   "sells",  "sold",   "selling", "resale",
                                                                "retail", "retails", "resell", "sale"};
    static constexpr std::array<std::string_view, 3> SPENT = {"cost", "costs", "expense"};
    // The clause back from the number, as far as a subject and its verb go;
    // "cost of goods sold" is what was spent on the things sold.
    bool selling = false;
    bool told_for = false;
    bool spent = false;
    clause_words_before(tokens, first, 8, [&](const QuestionToken& token) {
        spent = selling && in_table(SPENT, token.lower);
        // "sold at", "sell each unit for", "selling price": the selling word
        // tells a price only with what it is sold for; "goods sold: 1200"
        // names the things sold.
        selling = selling || (in_table(SELLING, token.lower) && told_for);
        told_for = told_for || token.lower == "for" || token.lower == "at" || token.lower == "price";
        return !spent;
    });
    return selling && !spent;
}

namespace {


// Words saying a price is paid for one of the goods bought.
bool says_bought_one(std::string_view word) {
    static constexpr std::array<std::string_view, 22> BOUGHT = {
        "purchase", "purchasing", "purchased", "buy",      "buys",      "buying",   "bought",   "unit",
        "units",    "item",       "items",     "piece",    "pieces",    "each",     "cost",     "costs",
        "supplier", "wholesale",  "procurement", "acquisition", "invoice", "paid"};
    return in_table(BOUGHT, word);
}

}  // namespace

bool priced_without_buying(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                           const ValueName& written) {
    if (written.head != "price") return false;
    bool bought = false;
    clause_words_before(tokens, first, 8, [&](const QuestionToken& token) {
        bought = says_bought_one(token.lower);
        return !bought;
    });
    // "$50 per unit", "$50 each", "$50 a piece": the price of one.
    const auto word_at = [&](std::size_t k) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Word ? std::string_view(tokens[k].lower)
                                                                       : std::string_view{};
    };
    const std::string_view next = word_at(last + 1);
    const bool of_one = next == "each" || ((next == "per" || next == "a" || next == "an") &&
                                           says_bought_one(word_at(last + 2)));
    return !bought && !of_one;
}

std::string_view cost_of_another_thing(const QuestionTokens& tokens, std::size_t first, bool money) {
    static constexpr std::array<std::string_view, 18> THINGS = {
        "shipping",  "freight", "transport", "transportation", "delivery", "insurance",
        "handling",  "setup",   "shortage",  "backorder",      "inspection", "packaging",
        "tax",       "taxes",   "duty",      "tariff",         "customs",  "postage"};
    // The words of the value's own name, nearest the number first: "the
    // setup cost is 200 per setup and the holding cost is 3" names no setup
    // beside the 3.
    // A function word that states nothing of it ("for" of "shipping cost
    // for weight 5") ends the name: what stands before it is another's.
    static constexpr std::array<std::string_view, 4> STATING = {"of", "is", "are", "at"};
    std::vector<std::string_view> words;
    clause_words_before(tokens, first, 6, [&](const QuestionToken& token) {
        if (is_joining_word(token) || (is_stop_word(token.lower) && !in_table(STATING, token.lower)))
            return false;
        words.push_back(token.lower);
        return true;
    });
    const auto money_word = [](std::string_view word) { return is_money_word(normalize_term(word)); };
    static constexpr std::array<std::string_view, 4> INCLUDED = {"including", "includes", "include", "incl"};
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (!in_table(THINGS, words[w])) continue;
        // "holding cost including insurance $5": what the value holds,
        // not what it is the cost of.
        if (w + 1 < words.size() && in_table(INCLUDED, words[w + 1])) return {};
        // "shipping costs $5", "freight: $5", "the cost of shipping is $5",
        // "handling of $5": the thing names the amount.
        const bool names_amount = (w > 0 && money_word(words[w - 1])) || w == 0 ||
                                  (w == 1 && in_table(STATING, words[0]));
        const bool costed = money || std::ranges::any_of(words, money_word);
        return names_amount && costed ? words[w] : std::string_view{};
    }
    return {};
}

bool names_thing(const pack::InputSpec& input, std::string_view thing) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
    const std::vector<std::string> pieces = split_texts(unicode::to_lower(input.symbol), '_');
    return std::ranges::find(words, thing) != words.end() || std::ranges::find(pieces, thing) != pieces.end();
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
    // A capacity, a size or a number of things is an amount of things
    // ("design capacity $1200", "lot size $2000").
    return !holds_money(input.meaning) || duration_or_rate(input).has_value() || takes_a_share(input) ||
           writes("factor") || writes("time") || writes("capacity") || writes("size") || writes("number") ||
           writes("count");
}

bool takes_a_share(const pack::InputSpec& input) {
    return holds_a_share(input.meaning) || takes_percent(input);
}

}  // namespace ko::ask
