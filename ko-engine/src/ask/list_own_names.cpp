#include "ask/list_own_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

// The tokens a name is written in run back from `at`: its words, and the
// index numbering one of its nouns ("machine 2", "machine B", "2nd machine").
bool of_name(const QuestionTokens& tokens, std::size_t at, const TermSet& known) {
    const QuestionToken& token = tokens[at];
    if (!list_name_index(tokens, tokens.size(), at).empty()) return true;
    if (is_ordinal_suffix(tokens, at)) return true;
    if (token.kind != TokenKind::Word || token.lower == "and") return false;
    // "x [..]": a symbol is a name however short.
    if (known.contains(normalize_term(token.lower)) && !is_stop_word(token.lower)) return true;
    return plain_word(token) && !is_value_stating_verb(token.lower);
}

// The mark that closes a list's name: "=", ":" or a verb stating the list
// ("the first operation takes 5, 3, 8").
bool closes_name(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 15> MARKS = {
        "=",     ":",    "is",    "are",   "was",  "were",     "being",  "equals",
        "of",    "take", "takes", "need",  "needs", "require", "requires"};
    return std::ranges::find(MARKS, token.lower) != MARKS.end();
}

// The noun the candidates' own names number one each ("machine" of
// machine1_times and machine2_times), or empty where they are not numbered
// alike so.
std::string numbering_noun(const InputNames& names, std::span<const std::size_t> candidates) {
    if (candidates.size() < 2) return {};
    std::string noun;
    std::vector<std::string> numbered;
    for (std::size_t i : candidates) {
        std::string own;
        for (const std::string& term : names.inputs[i].name) {
            const std::size_t digits = term.find_first_of("0123456789");
            if (digits == 0 || digits == std::string::npos ||
                term.find_first_not_of("0123456789", digits) != std::string::npos)
                continue;
            if (!own.empty()) return {};
            own = term;
        }
        if (own.empty() || std::ranges::find(numbered, own) != numbered.end()) return {};
        const std::string stem = own.substr(0, own.find_first_of("0123456789"));
        if (!noun.empty() && stem != noun) return {};
        noun = stem;
        numbered.push_back(std::move(own));
    }
    return noun;
}

// Whether the word at `joining` joins one name to another before it
// ("processing times and due dates", "x, y and weights").
bool coordinates_names(const QuestionTokens& tokens, std::size_t joining, const TermSet& known) {
    const QuestionToken& join = tokens[joining];
    const QuestionToken& before = tokens[joining - 1];
    const bool joins = join.lower == "and" || join.lower == "or" || join.lower == "then" || join.text == "&" ||
                       join.text == ",";
    // "machine A and machine B times", "machine 1 then machine 2": a noun
    // numbered or lettered ends the name before.
    const bool index = before.kind == TokenKind::Number ||
                       (before.kind == TokenKind::Word && before.text.size() == 1 && before.text[0] >= 'A' &&
                        before.text[0] <= 'Z');
    if (index && joining >= 2 && tokens[joining - 2].kind == TokenKind::Word && plain_word(tokens[joining - 2]) &&
        !is_stop_word(tokens[joining - 2].lower))
        return joins;
    if (before.kind != TokenKind::Word || is_stop_word(before.lower)) return false;
    if (join.lower == "and" || join.lower == "or" || join.text == "&") return plain_word(before) || known.contains(normalize_term(before.lower));
    return join.text == "," && known.contains(normalize_term(before.lower));
}

// Whether a list anywhere in the question is named by `noun` numbered past
// the inputs numbered by `own` ("stage 4 times" beside "stage 3 times" where
// three machines are): the noun numbers things of its own then, no input.
bool numbers_past(const QuestionTokens& tokens, std::string_view noun, std::string_view own,
                  const TermSet& known) {
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].kind != TokenKind::Word && tokens[at].kind != TokenKind::Number) continue;
        const std::string indexed = list_name_index(tokens, tokens.size(), at);
        if (indexed.empty() || !indexed.starts_with(noun) ||
            indexed.find_first_of("0123456789") != noun.size())
            continue;
        if (!known.contains(normalize_term(std::string(own) + indexed.substr(noun.size())))) return true;
    }
    return false;
}

}  // namespace

ListOwnName list_own_name(const QuestionTokens& tokens, std::size_t first, const InputNames& names,
                          std::span<const std::size_t> candidates) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    const bool marked = k > 0 && closes_name(tokens[k - 1]);
    if (marked) --k;
    // The name's own words, back to a function word, a verb or a mark; the
    // nouns an index numbers are read with it ("machine2").
    ValueName written = name_before(tokens, first, names.known, true);
    bool words = false;
    bool numbers_none = false;
    bool numbers_foreign = false;
    std::size_t written_number = 0;
    std::vector<std::string> unknown;
    std::size_t stop = k;
    std::string head_unknown;
    for (std::size_t at = k; at > 0 && k - at < 8; --at) {
        stop = at - 1;
        const QuestionToken& token = tokens[at - 1];
        // "machine 2's times": the owner's "'s" goes on the name unread.
        if (is_owner_mark(tokens, at - 1)) continue;
        // "Observed: 100, 110": a word a verb can be is a name where the
        // mark closes it.
        const bool named = marked && at == k && token.kind == TokenKind::Word &&
                           plain_word(token) && !is_stop_word(token.lower);
        if (!named && !of_name(tokens, at - 1, names.known)) {
            // "observed values 100, 110": a participle qualifies the name.
            if (at != k && token.kind == TokenKind::Word && is_value_stating_verb(token.lower))
                unknown.push_back(normalize_term(token.lower));
            break;
        }
        if (token.kind == TokenKind::Word && is_stop_word(token.lower)) {
            // "times on machine 2": a function word goes on the name only
            // where a numbered noun follows it.
            if (at == k || at + 1 >= tokens.size() ||
                list_name_index(tokens, tokens.size(), at + 1).empty())
                break;
            continue;
        }
        words = words || (token.kind == TokenKind::Word && !is_value_neutral(token.lower));
        if (const std::string indexed = list_name_index(tokens, tokens.size(), at - 1);
            !indexed.empty()) {
            std::string term = normalize_term(indexed);
            const std::string noun = indexed.substr(0, indexed.find_first_of("0123456789"));
            // "stage 2 times", "the second operation takes": where the
            // inputs are told apart by a number alone, a noun the capability
            // never writes numbers the input numbered alike, or none.
            if (!names.known.contains(normalize_term(noun))) {
                numbers_foreign = true;
                written_number = std::stoul(indexed.substr(noun.size()));
                if (const std::string own = numbering_noun(names, candidates); !own.empty()) {
                    written.name.erase(term);
                    term = normalize_term(own + indexed.substr(noun.size()));
                    numbers_none = numbers_none || !names.known.contains(term) ||
                                   numbers_past(tokens, noun, own, names.known);
                    if (!numbers_none) insert_term(written.name, std::move(term));
                    continue;
                }
            }
            numbers_none = numbers_none || (!names.known.contains(term) &&
                                            names.known.contains(normalize_term(noun)));
            insert_term(written.name, std::move(term));
            continue;
        }
        // "Actual demand was ..": a word an input is named by names the
        // list wherever in its name it stands.
        if (token.kind != TokenKind::Word || is_value_neutral(token.lower) ||
            !time_basis(token.lower).empty())
            continue;
        if (std::string term = normalize_term(token.lower); names.known.contains(term))
            insert_term(written.name, std::move(term));
        else if (plain_word(token)) {
            if (at == k && marked && tokens[k].text == ":") head_unknown = term;
            unknown.push_back(std::move(term));
        }
    }
    if (!words) return {};
    // "processing times and due dates 4, 3, 7 and 10, 6, 15": the name
    // right before the first list is the last of names written together,
    // which name the lists together and say nothing of which is which.
    if (stop < k && stop > 0 && coordinates_names(tokens, stop, names.known)) return {};
    std::ranges::sort(unknown);
    const bool sign = marked && (tokens[k].text == "=" || tokens[k].text == ":");
    if (numbers_none)
        return {ListOwnName::Says::NoInput, 0, std::move(unknown), sign, true, numbers_foreign, written_number};
    const auto judged = [&](const std::string& word) {
        return names.known.contains(word) && time_basis(word).empty();
    };
    if (std::ranges::none_of(written.name, judged) && std::ranges::none_of(written.per, judged))
        return {ListOwnName::Says::NoInput, 0, std::move(unknown), sign, false, numbers_foreign, written_number};
    ListOwnName said{ListOwnName::Says::NoInput, 0, std::move(unknown), sign, false, numbers_foreign, written_number};
    said.title_head = std::move(head_unknown);
    for (std::size_t i : candidates) {
        if (!name_fits(written, names.inputs[i], names.known)) continue;
        if (said.says == ListOwnName::Says::One) {
            said.says = ListOwnName::Says::Several;
            break;
        }
        said.says = ListOwnName::Says::One;
        said.input = i;
    }
    return said;
}

}  // namespace ko::ask
