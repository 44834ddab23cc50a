#include "ask/done_quantities.h"

#include <array>
#include <string_view>

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"

namespace ko::ask {

namespace {

// Those who do what a verb says, where a question writes them.
constexpr std::array<std::string_view, 4> DOERS = {"we", "i", "they", "you"};

// Verbs whose object is money paid or earned, not things acted on.
constexpr std::array<std::string_view, 15> PAYING = {
    "pay", "pays", "paid", "spend", "spends", "spent", "charge", "charges",
    "charged", "cost", "costs", "earn", "earns", "earned", "invest"};

// Verbs of being, whose complement is the subject itself.
constexpr std::array<std::string_view, 8> BEING = {"is", "are", "was", "were", "be", "been", "am", "being"};

bool is_word(std::span<const QuestionToken> tokens, std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

// "now", "currently", "usually": a word that says when or how often, which
// stands between a doer and the verb without changing what is done.
bool says_when(std::string_view word) {
    static constexpr std::array<std::string_view, 7> WHEN = {"now", "still", "also", "only",
                                                             "just", "always", "often"};
    return in_table(WHEN, word) || (word.size() > 4 && word.ends_with("ly"));
}

// Whether the word at `verb` is a verb of doing opened by its doer or by "to".
bool doer_opens(std::span<const QuestionToken> tokens, std::size_t verb) {
    if (!is_word(tokens, verb)) return false;
    const std::string& word = tokens[verb].lower;
    if (is_stop_word(word) || in_table(PAYING, word) || in_table(BEING, word) || says_when(word))
        return false;
    std::size_t k = verb;
    while (k > 0 && is_word(tokens, k - 1) && says_when(tokens[k - 1].lower))
        --k;
    return k > 0 && is_word(tokens, k - 1) &&
           (in_table(DOERS, tokens[k - 1].lower) || tokens[k - 1].lower == "to");
}

// "300 at a time", "300 units at a time".
bool at_a_time_after(std::span<const QuestionToken> tokens, std::size_t last) {
    std::size_t k = last + 1;
    if (is_word(tokens, k) && is_count_or_currency(tokens[k].lower) && !is_currency_word(tokens[k].lower))
        ++k;
    return k + 2 < tokens.size() && is_word(tokens, k) && tokens[k].lower == "at" &&
           is_word(tokens, k + 1) && tokens[k + 1].lower == "a" && is_word(tokens, k + 2) &&
           tokens[k + 2].lower == "time";
}

}  // namespace

bool done_by_verb(std::span<const QuestionToken> tokens, std::size_t first, std::size_t last) {
    if (at_a_time_after(tokens, last)) return true;
    if (first == 0) return false;
    if (doer_opens(tokens, first - 1)) return true;
    // "place orders of 250", "order in lots of 300": the size of what the
    // verb makes.
    if (first < 3 || !is_word(tokens, first - 1) || tokens[first - 1].lower != "of" ||
        !is_word(tokens, first - 2) || is_stop_word(tokens[first - 2].lower))
        return false;
    std::size_t verb = first - 3;
    if (is_word(tokens, verb) && tokens[verb].lower == "in" && verb > 0) --verb;
    return doer_opens(tokens, verb);
}

}  // namespace ko::ask
