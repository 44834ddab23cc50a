#include "ask/dated_names.h"

#include <array>
#include <string_view>

#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// Adjectives saying a value was so before: "previous", not "last" or
// "past", which name a period counted back as often as they date, nor
// "original", which says which of an input's values a name is ("the
// original design capacity") as "present" or "usual" do.
constexpr std::array<std::string_view, 5> DATING = {"previous", "earlier", "outdated", "former", "old"};

// Words that open a clause or join two, which no name goes on across.
constexpr std::array<std::string_view, 13> BREAKS = {"with", "and", "or", "but", "while", "when", "if",
                                                     "then", "we", "it", "they", "that", "which"};

// Words between a name and its value ("rate = 5", "rate of 5", "rate was 5").
constexpr std::array<std::string_view, 7> STATING = {"=", ":", "is", "was", "were", "of", "at"};

bool is_word(const QuestionToken& token) { return token.kind == TokenKind::Word; }

}  // namespace

std::optional<std::size_t> dating_word_of_name(std::span<const QuestionToken> tokens, std::size_t at) {
    constexpr std::size_t MOST_WORDS = 8;
    std::size_t k = at;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && in_table(STATING, tokens[k - 1].lower)) --k;
    for (std::size_t words = 0; k > 0 && words < MOST_WORDS; --k, ++words) {
        const QuestionToken& token = tokens[k - 1];
        if (!is_word(token)) return std::nullopt;
        if (in_table(DATING, token.lower)) return k - 1;
        // Any other word may be of the name: "fixed costs", "cost of goods
        // sold", "salvage value", "on hand".
        if (in_table(BREAKS, token.lower)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ko::ask
