#include "ask/done_quantities.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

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

// The first word after the number ending at `last` and the things it
// counts ("300 units at a time").
std::size_t after_things(std::span<const QuestionToken> tokens, std::size_t last) {
    std::size_t k = last + 1;
    if (is_word(tokens, k) && is_count_or_currency(tokens[k].lower) && !is_currency_word(tokens[k].lower))
        ++k;
    return k;
}

bool words_at(std::span<const QuestionToken> tokens, std::size_t k, std::string_view first,
              std::string_view second) {
    return k + 1 < tokens.size() && is_word(tokens, k) && tokens[k].lower == first && is_word(tokens, k + 1) &&
           tokens[k + 1].lower == second;
}

// "300 at a time", "300 units at a time".
bool at_a_time_after(std::span<const QuestionToken> tokens, std::size_t last) {
    const std::size_t k = after_things(tokens, last);
    return words_at(tokens, k, "at", "a") && is_word(tokens, k + 2) && tokens[k + 2].lower == "time";
}

}  // namespace

bool done_at_each_occasion(std::span<const QuestionToken> tokens, std::size_t last) {
    const std::size_t k = after_things(tokens, last);
    return at_a_time_after(tokens, last) || words_at(tokens, k, "each", "time") ||
           words_at(tokens, k, "every", "time") || words_at(tokens, k, "per", "order") ||
           words_at(tokens, k, "each", "order");
}

bool counted_per_a_time(std::string_view meaning) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    for (std::size_t i = 1; i < words.size(); ++i)
        if ((words[i - 1] == "per" || words[i - 1] == "every") && !time_basis(words[i]).empty()) return true;
    return false;
}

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
