#include "ask/value_asides.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "ask/number_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

using Tokens = std::span<const QuestionToken>;

bool symbol_in(const QuestionToken& token, std::string_view marks) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 &&
           marks.find(token.text) != std::string_view::npos;
}

bool opens(const QuestionToken& token) { return token.text == "(" || token.text == "["; }
bool closes(const QuestionToken& token) { return token.text == ")" || token.text == "]"; }

bool number_at(Tokens tokens, std::size_t i) {
    return tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::List;
}

// The nouns a dating or aiming phrase is made of beside its own word ("last
// year", "old value", "planned figure").
bool dating_noun(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 8> NOUNS = {
        "year", "month", "week", "quarter", "season", "time", "value", "figure"};
    return in_table(NOUNS, token.lower);
}

// After the word that opens the aside, its words up to its own number: for a
// change "to", "from", a month and their marks ("(revised to 10000)",
// "(since May: 1000)"), never a word dating the value; for another value
// beside it, words of dating or aiming and the points cutting them short
// ("(i.e. 8)", "(last year 4821)"). The number's token, or `end` where
// another word stands first.
std::size_t own_number(Tokens tokens, std::size_t end, std::size_t at, bool change) {
    std::size_t k = at + 2;
    const std::size_t words_end = at + (change ? 5 : 6);
    while (k < end && k < words_end && !number_at(tokens, k) && !is_currency_sign(tokens[k])) {
        const QuestionToken& word = tokens[k];
        const bool passes =
            word.kind == TokenKind::Word
                ? (change ? plain_word(word) && !sets_value_beside(word)
                          : sets_value_beside(word) || dating_noun(word))
                : symbol_in(word, ":=,") ||
                      (!change && word.text == "." && !word.spaced && tokens[k - 1].kind == TokenKind::Word);
        if (!passes) return end;
        ++k;
    }
    if (k < end && is_currency_sign(tokens[k])) ++k;
    return k;
}

// "(it is 10000 now)", "(it's now 10000)", "(it was 10000)", "(which is
// 10000 now)": an aside saying of the value, as its subject, what it is:
// the number it is now takes the value's place; one it was sets another
// beside it. The number's token and what the aside says, or none where it
// reads otherwise.
std::optional<std::pair<std::size_t, AsideSays>> said_of_the_value(Tokens tokens, std::size_t end,
                                                                   std::size_t at) {
    static constexpr std::array<std::string_view, 3> SUBJECTS = {"it", "this", "which"};
    static constexpr std::array<std::string_view, 2> NOW = {"now", "today"};
    std::size_t k = at + 1;
    bool now = false;
    if (k < end && (tokens[k].lower == "it's" || tokens[k].lower == "its")) {
        ++k;
    } else if (k + 1 < end && in_table(SUBJECTS, tokens[k].lower) && tokens[k + 1].kind == TokenKind::Word &&
               (tokens[k + 1].lower == "is" || tokens[k + 1].lower == "was")) {
        k += 2;
    } else {
        return std::nullopt;
    }
    const bool past = tokens[k - 1].lower == "was";
    if (k < end && tokens[k].kind == TokenKind::Word && in_table(NOW, tokens[k].lower)) {
        now = true;
        ++k;
    }
    if (k >= end || tokens[k].kind != TokenKind::Number) return std::nullopt;
    if (k + 1 < end && tokens[k + 1].kind == TokenKind::Word && in_table(NOW, tokens[k + 1].lower))
        now = true;
    if (now && !past) return std::pair{k, AsideSays::Replaces};
    if (past) return std::pair{k, AsideSays::SetsBeside};
    return std::nullopt;
}

}  // namespace

ValueAside value_aside(Tokens tokens, std::size_t end, std::size_t at) {
    static constexpr std::array<std::string_view, 2> REPLACING = {"rather", "instead"};
    if (!opens(tokens[at]) || at + 2 >= end || tokens[at + 1].kind != TokenKind::Word) return {};
    // A hedge after "or" keeps it an alternative: "(or maybe 10)" offers 10
    // beside the value as "(or 10)" does; it takes nothing back.
    static constexpr std::array<std::string_view, 3> HEDGES = {"maybe", "perhaps", "possibly"};
    const QuestionToken& word = tokens[at + 1];
    std::size_t offered = at + 2;
    while (word.lower == "or" && offered + 1 < end && tokens[offered].kind == TokenKind::Word &&
           in_table(HEDGES, tokens[offered].lower))
        ++offered;
    const bool alternative =
        word.lower == "or" && (number_at(tokens, offered) || is_currency_sign(tokens[offered]));
    AsideSays says = AsideSays::Replaces;
    std::size_t k = at + 2;
    if (in_table(REPLACING, word.lower) || says_value_changed(word)) {
        k = own_number(tokens, end, at, true);
    } else if (const std::size_t taken_back = alternative ? 0 : correction_after(tokens, end, at + 1)) {
        // "(I mean 7)", "(make that 7)": a phrase that takes back as a whole.
        k = at + taken_back;
    } else if (alternative) {
        says = AsideSays::Alternative;
        k = offered;
        if (is_currency_sign(tokens[k])) ++k;
    } else if (const auto said = said_of_the_value(tokens, end, at)) {
        k = said->first;
        says = said->second;
    } else if (sets_value_beside(word)) {
        says = AsideSays::SetsBeside;
        k = own_number(tokens, end, at, false);
    } else {
        return {};
    }
    if (k >= end || tokens[k].kind != TokenKind::Number) return {};
    std::size_t close = k;
    while (close + 1 < end && !closes(tokens[close + 1]) && close < k + 6)
        ++close;
    if (close + 1 >= end || !closes(tokens[close + 1])) return {};
    return {says, k, close + 1};
}

std::size_t spread_in_aside(Tokens tokens, std::size_t end, std::size_t open) {
    if (!opens(tokens[open])) return end;
    std::size_t k = open + 1;
    const auto word = [&](std::size_t at) {
        return at < end && tokens[at].kind == TokenKind::Word ? normalize_term(tokens[at].lower) : std::string();
    };
    if (word(k) == "sd" || word(k) == "sigma") {
        ++k;
    } else if (word(k) == "standard" && word(k + 1) == "deviation") {
        k += 2;
    } else {
        return end;
    }
    if (k < end && symbol_in(tokens[k], "=:")) ++k;
    if (k >= end || tokens[k].kind != TokenKind::Number) return end;
    // Its own unit may follow ("(sd 2 days)"), and nothing else.
    std::size_t close = k + 1;
    while (close < end && close < k + 4 && tokens[close].kind == TokenKind::Word && plain_word(tokens[close]))
        ++close;
    return close < end && closes(tokens[close]) ? k : end;
}

std::size_t value_before_aside(Tokens tokens, std::size_t open) {
    // Only words of the value's own unit stand between: "units per year",
    // "%", "$"; a joining word ("and availability (now 30)") hands the aside
    // to another thing.
    static constexpr std::array<std::string_view, 3> UNIT_STOP_WORDS = {"per", "a", "an"};
    for (std::size_t k = open; k > 0 && open - k < 5; --k) {
        const QuestionToken& before = tokens[k - 1];
        if (before.kind == TokenKind::Number) {
            // "12,500 (now 10,000)": one group of a number is no value.
            const bool grouped = k >= 2 && !before.spaced && symbol_in(tokens[k - 2], ",.");
            return grouped ? open : k - 1;
        }
        const bool unit_word = before.kind == TokenKind::Word && plain_word(before) &&
                               (!is_stop_word(before.lower) || in_table(UNIT_STOP_WORDS, before.lower));
        if (!unit_word && !symbol_in(before, "%/") && !is_currency_sign(before)) return open;
    }
    return open;
}

}  // namespace ko::ask
