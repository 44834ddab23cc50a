#include "ask/beside_number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "ask/counted_servers.h"
#include "ask/distinction_checks.h"
#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/other_quantity_words.h"
#include "ask/reader_index.h"
#include "ask/terms.h"
#include "ask/value_asides.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::ask {

namespace {

// A word that points at one thing a number may label ("on part 88", "for line 3").
bool points_at_thing(std::string_view word) {
    static constexpr std::array<std::string_view, 5> POINTING = {"on", "for", "at", "in", "from"};
    return std::ranges::find(POINTING, word) != POINTING.end();
}

bool is_share_word(std::string_view word) {
    static constexpr std::array<std::string_view, 5> WORDS = {"fraction", "share", "percent",
                                                              "percentage", "proportion"};
    return std::ranges::find(WORDS, word) != WORDS.end();
}

// "quantity", "size": the head of a name of how many things there are.
bool names_how_many(std::string_view word) { return word == "quantity" || word == "size"; }

}  // namespace

bool is_money_word(std::string_view word) {
    static constexpr std::array<std::string_view, 5> WORDS = {"cost", "price", "charge", "fee",
                                                              "expense"};
    return std::ranges::find(WORDS, word) != WORDS.end();
}

bool is_rate_word(std::string_view word) {
    return word == "rate" || word == "ratio" || is_share_word(word);
}

// Whether an input of this meaning counts the things that `one` names one of
// ("periods beyond the last observation" for "period"): "period 8" says which
// period, not how many.
bool counts_what_names_one(std::string_view meaning, const std::string& one) {
    if (one.empty()) return false;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    const auto has = [&](const std::string& w) { return std::ranges::find(words, w) != words.end(); };
    // "number of workstations" counts stations as well.
    const auto counts = [&](std::string_view ending) {
        return std::ranges::any_of(words, [&](const std::string& w) {
            return w.size() > one.size() + ending.size() - 1 && w.ends_with(ending) &&
                   std::string_view(w).substr(0, w.size() - ending.size()).ends_with(one);
        });
    };
    return !has(one) && (counts("s") || counts("es"));
}

bool names_one_of_counted(std::string_view meaning, const std::string& counted) {
    if (counted.size() < 3 || counted.back() != 's' || counted.ends_with("ss")) return false;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    const auto has = [&](std::string_view w) { return std::ranges::find(words, w) != words.end(); };
    if (has(counted)) return false;
    const std::string_view stem(counted);
    return has(stem.substr(0, stem.size() - 1)) ||
           (counted.ends_with("es") && has(stem.substr(0, stem.size() - 2))) ||
           (counted.ends_with("ies") && has(std::string(stem.substr(0, stem.size() - 3)) + "y"));
}

bool labels_one(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                const TermSet& input_words) {
    if (first < 2 || !tokens[first].spaced || tokens[first].value != std::trunc(tokens[first].value))
        return false;
    const QuestionToken& noun = tokens[first - 1];
    const QuestionToken& opener = tokens[first - 2];
    if (noun.kind != TokenKind::Word || opener.kind != TokenKind::Word) return false;
    const std::string& word = noun.lower;
    // "part", "unit": one of what a count word counts; "usd", "rs" prefix an amount.
    const bool counted_one = is_count_or_currency(word + "s");
    const bool plain_noun = !is_value_neutral(word) &&
                            (!is_count_or_currency(word) || counted_one) &&
                            !is_value_stating_verb(word) && time_basis(word).empty() &&
                            word.find_first_of("-_'") == std::string::npos;
    const bool closes = last + 1 >= tokens.size() || is_context_break(tokens[last + 1]);
    return plain_noun && closes &&
           (is_value_neutral(opener.lower) || points_at_thing(opener.lower)) &&
           !input_words.contains(normalize_term(word));
}

bool only_labels(const QuestionTokens& tokens, std::size_t at, const TermSet& input_words,
                 const ReaderIndex& index) {
    if (tokens[at].kind != TokenKind::Number || at < 2 || !points_at_thing(tokens[at - 2].lower))
        return false;
    // "part 88." but not "part 1,200.": the mark after it must end its clause.
    const bool closes = at + 1 >= tokens.size() ||
                        (is_context_break(tokens[at + 1]) &&
                         (at + 2 >= tokens.size() || tokens[at + 2].spaced));
    if (!closes || !labels_one(tokens, at, at, input_words)) return false;
    // "at least 2", "at minimum 6", "for dozen 3": words that work on a value.
    const QuestionToken& word = tokens[at - 1];
    if (bound_before(tokens, at) != 0 || is_scale_word(word) || is_sign_word(word) ||
        is_number_word(word) || changes_value(tokens, at - 1))
        return false;
    const std::string noun = normalize_term(word.lower);
    const auto calls_an_input = [&](const std::string& symbol) {
        return std::ranges::any_of(split_texts(symbol, '_'), [&](const std::string& piece) {
            return !piece.empty() && normalize_term(piece) == noun;
        });
    };
    return index.idf.contains(noun) && std::ranges::none_of(index.symbols, calls_an_input);
}

namespace {

// "MTTR = 20 (hours per year 40)", "subgroup size = 5 (limit sigma 10)": a
// value written after its own name and "=" is stated whole, and a bracket
// right after it speaks of that value; a number inside it is no value of
// another input, whatever words name it there. Where a value is told in
// words, a bracket after it may state another quantity of the same thing
// ("sells coffee at 2.95 (variable cost 1.25)", "demand ~150/day (sd 30)",
// "80 units per day (standard deviation 15 units per day)"), and is read.
bool in_bracket_after_named_value(const QuestionTokens& tokens, std::size_t first) {
    std::size_t open = first;
    while (open > 0 && first - open < 6 && tokens[open - 1].text != "(" && tokens[open - 1].text != "[") {
        const QuestionToken& inside = tokens[open - 1];
        if (inside.kind == TokenKind::Number || inside.kind == TokenKind::List ||
            (inside.kind == TokenKind::Symbol && std::string_view(",;?!)]").contains(inside.text)))
            return false;
        --open;
    }
    if (open == 0 || (tokens[open - 1].text != "(" && tokens[open - 1].text != "[")) return false;
    const std::size_t bracket = open - 1;
    std::size_t value = value_before_aside(tokens, bracket);
    if (value == bracket) return false;
    while (value > 0 && is_currency_sign(tokens[value - 1]))
        --value;
    return value > 0 && tokens[value - 1].kind == TokenKind::Symbol && tokens[value - 1].text == "=";
}

}  // namespace

bool in_aside(const QuestionTokens& tokens, std::size_t first) {
    if (in_bracket_after_named_value(tokens, first)) return true;
    const auto closes_clause = [](const QuestionToken& token) {
        return token.kind == TokenKind::Symbol && std::string_view(",;.:=?!)]").contains(token.text);
    };
    // The number opens the aside; one after words names a value of its own
    // ("(standard deviation 15 units per day)").
    std::size_t open = first;
    if (open > 0 && is_currency_sign(tokens[open - 1])) --open;
    // "(target 20000)", "(or 30)", "(est. 18)", "(i.e. 8)": words setting the
    // number beside the value before it, as another of the same quantity,
    // open the aside as the number itself would.
    std::size_t words = 0;
    for (std::size_t k = open; k > 1 && first - k < 5; --k) {
        const QuestionToken& before = tokens[k - 1];
        if (sets_value_beside(before))
            ++words;
        else if (before.kind != TokenKind::Symbol || !std::string_view(".:=").contains(before.text))
            break;
        if (words > 0 && (tokens[k - 2].text == "(" || tokens[k - 2].text == "[")) {
            open = k - 1;
            break;
        }
    }
    if (open == 0 || (tokens[open - 1].text != "(" && tokens[open - 1].text != "[")) return false;
    for (std::size_t k = open - 1; k > 0 && open - k <= 4; --k) {
        const QuestionToken& before = tokens[k - 1];
        if (before.kind == TokenKind::Number || before.kind == TokenKind::List) return true;
        if (closes_clause(before)) return false;
    }
    return false;
}

bool in_relative_clause(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 3> RELATIVE = {"which", "who", "whom"};
    for (std::size_t k = first; k-- > 0;) {
        const QuestionToken& token = tokens[k];
        if (token.kind != TokenKind::Word) return false;
        if (std::ranges::find(RELATIVE, token.lower) != RELATIVE.end())
            return k > 0 && tokens[k - 1].text == ",";
    }
    return false;
}

bool named_by_undeclared_symbol(const QuestionTokens& tokens, std::size_t first,
                                const TermSet& known) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k < 2 || (tokens[k - 1].text != "=" && tokens[k - 1].text != ":")) return false;
    const QuestionToken& letter = tokens[k - 2];
    if (letter.kind != TokenKind::Word || char_count(letter.text) != 1) return false;
    if (known.contains(normalize_term(letter.lower))) return false;
    // The letter is the whole name after a mark or a word that opens a clause;
    // after "of" it is what a longer name is of ("standard deviation of Z").
    static constexpr std::array<std::string_view, 8> OPENERS = {
        "with", "and", "given", "where", "if", "when", "while", "let"};
    return k < 3 || tokens[k - 3].kind != TokenKind::Word || in_table(OPENERS, tokens[k - 3].lower);
}

bool named_by_foreign_word(const QuestionTokens& tokens, std::size_t first,
                          const InputNames& names) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && is_currency_word(tokens[k - 1].lower)) --k;
    if (k < 2 || (tokens[k - 1].text != "=" && tokens[k - 1].text != ":")) return false;
    // Only a plain word in small letters is surely no name of an input: an
    // abbreviation ("COGS", "CSL") or a notation ("p-bar", "sigma_d") may
    // spell one.
    const auto unknown = [&](const std::string& word) {
        return std::ranges::all_of(unicode::code_points(word),
                                   [](char32_t c) { return c >= U'a' && c <= U'z'; }) &&
               !names.known.contains(normalize_term(word)) && time_basis(word).empty() &&
               std::ranges::none_of(names.inputs, [&](const ValueName& input) {
                   return input.initials.contains(word);
               });
    };
    // A word with an apostrophe inside is foreign where each of its pieces
    // is ("d'affaires"), not where one is a word of the model ("year's").
    const auto foreign = [&](const QuestionToken& token) {
        if (is_capital_form(token.text) || char_count(token.text) <= 1) return false;
        std::string plain = token.lower;
        for (const std::string_view mark : {"\u2019", "'"})
            for (std::size_t at = plain.find(mark); at != std::string::npos; at = plain.find(mark))
                plain.replace(at, mark.size(), " ");
        const std::vector<std::string> pieces = split_texts(plain, ' ');
        return std::ranges::all_of(pieces, [&](const std::string& piece) {
                   return char_count(piece) <= 1 || unknown(piece);
               }) &&
               std::ranges::any_of(pieces, [](const std::string& piece) { return char_count(piece) > 1; });
    };
    std::size_t words = 0;
    TermSet own;
    // Whether the word the name ends with, its noun, is one of the inputs'.
    std::optional<bool> noun_known;
    for (k -= 1; k > 0; --k) {
        const QuestionToken& token = tokens[k - 1];
        // "class A cutoff": a capital letter inside a name is the name's.
        if (token.kind == TokenKind::Word && char_count(token.text) == 1 &&
            unicode::is_uppercase(unicode::decode_utf8(token.text, 0).code_point))
            return false;
        if (token.kind != TokenKind::Word || is_stop_word(token.lower) ||
            is_value_neutral(token.lower))
            break;
        if (foreign(token)) {
            ++words;
            if (!noun_known) noun_known = false;
            continue;
        }
        const std::string term = normalize_term(token.lower);
        // A word the capability's names hold is weighed below; a time word
        // says when, not what; any other writing, and a lone letter ("uses
        // λ = 0.2"), may spell a name by itself.
        if (char_count(token.text) == 1) return false;
        if (names.known.contains(term)) {
            insert_term(own, term);
            if (!noun_known) noun_known = true;
        } else if (time_basis(token.lower).empty()) {
            return false;
        }
    }
    if (words == 0) return false;
    if (own.empty()) return true;
    // "invoice total": a word of another name before a word the inputs'
    // names hold but none is called by. "storage cost" and "hazard rate"
    // end with the noun an input is called by, "mission duration" with a
    // noun of its own, and "customer arrival rate" writes a name whole: each
    // may name an input.
    const bool an_inputs_noun = std::ranges::any_of(names.inputs, [&](const ValueName& input) {
        return std::ranges::any_of(own, [&](const std::string& term) { return input.heads.contains(term); }) ||
               writes_whole_name(own, input);
    });
    return noun_known.value_or(false) && !an_inputs_noun;
}

// Whether an input of this meaning holds a share of something ("fraction
// defective", "value share"), which "25% of the unit cost" may state; a
// decimal alone ("service level (decimal)") is no share of another quantity.
bool holds_a_share(std::string_view meaning) {
    return std::ranges::any_of(phrase_words(unicode::to_lower(meaning)), is_share_word);
}

// "3-sigma", "2,500-hour": the word glued by a hyphen to the number that ends
// at `last`, which says what the number counts; empty when none is.
std::string glued_word(const QuestionTokens& tokens, std::size_t last) {
    if (last + 2 < tokens.size() && tokens[last + 1].text == "-" && !tokens[last + 1].spaced &&
        !tokens[last + 2].spaced && tokens[last + 2].kind == TokenKind::Word)
        return normalize_term(tokens[last + 2].lower);
    return {};
}

// "25% of the unit cost": a share of another quantity, not a value of its own.
bool share_of_another(const QuestionTokens& tokens, std::size_t last) {
    if (last + 3 < tokens.size() && tokens[last + 1].text == "%" &&
        tokens[last + 2].lower == "of" && tokens[last + 3].kind == TokenKind::Word)
        return true;
    // "0.2 of the unit cost": a fraction of a named quantity.
    const double value = tokens[last].value;
    if (!(value > 0.0 && value < 1.0) || last + 3 >= tokens.size() ||
        tokens[last + 1].lower != "of")
        return false;
    const std::string& article = tokens[last + 2].lower;
    // "0.2 of the unit cost", "0.2 of the $30 unit cost".
    const QuestionToken& base = tokens[last + 3];
    return (article == "the" || article == "its" || article == "their") &&
           (base.kind == TokenKind::Word || base.kind == TokenKind::Number ||
            is_currency_sign(base));
}

bool is_base_of_share(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 8> PARTS = {
        "half", "third", "thirds", "quarter", "quarters", "fifth", "fifths", "tenth"};
    constexpr std::size_t MOST_NAME_WORDS = 3;
    std::size_t k = first;
    if (k > 0 && is_currency_sign(tokens[k - 1])) --k;
    // The base's own name may stand between "of" and it ("25 percent of cost 30").
    for (std::size_t words = 0; k > 0 && tokens[k - 1].kind == TokenKind::Word &&
                                tokens[k - 1].lower != "of" && words < MOST_NAME_WORDS;
         ++words)
        --k;
    if (k < 2 || tokens[k - 1].lower != "of") return false;
    std::size_t s = k - 2;
    // "20%/yr of", "20% per year of": the share's time basis.
    if (s >= 2 && tokens[s].kind == TokenKind::Word && !time_basis(tokens[s].lower).empty() &&
        (tokens[s - 1].text == "/" || tokens[s - 1].lower == "per" || tokens[s - 1].lower == "a"))
        s -= 2;
    const QuestionToken& share = tokens[s];
    if (share.text == "%") return true;
    if (share.kind == TokenKind::Number) return share.value > 0.0 && share.value < 1.0;
    return share.kind == TokenKind::Word &&
           (is_share_word(share.lower) || share.lower == "cent" || share.lower == "pct" ||
            in_table(PARTS, share.lower));
}

bool written_as_money(std::span<const QuestionToken> tokens, std::size_t first, std::size_t last) {
    static constexpr std::array<std::string_view, 9> PAYING = {
        "cost", "costs", "costing", "pay", "pays", "paying", "charge", "charges", "charging"};
    const auto money_word = [](const QuestionToken& token) {
        return is_currency_sign(token) ||
               (token.kind == TokenKind::Word && is_currency_word(token.lower));
    };
    std::size_t k = first;
    if (k > 0 && money_word(tokens[k - 1])) return true;
    const bool counted = last + 1 < tokens.size() && tokens[last + 1].kind == TokenKind::Word &&
                         is_counted_thing(tokens[last + 1].lower);
    // "fixed cost 10000 units": the things counted after a value a word of
    // paying names say it is no money.
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && !counted &&
        std::ranges::find(PAYING, tokens[k - 1].lower) != PAYING.end())
        return true;
    return last + 1 < tokens.size() && money_word(tokens[last + 1]);
}

namespace {

constexpr std::array<std::string_view, 8> MONEY = {
    "cost", "costs", "price", "prices", "value", "values", "revenue", "profit"};

template <std::size_t N>
bool writes_any(const std::vector<std::string>& words, const std::array<std::string_view, N>& table) {
    return std::ranges::any_of(words, [&](const std::string& w) { return in_table(table, w); });
}

}  // namespace

bool holds_money(std::string_view meaning) {
    static constexpr std::array<std::string_view, 3> THINGS = {"demand", "quantity", "quantities"};
    if (holds_a_share(meaning)) return false;
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    return writes_any(words, MONEY) || !writes_any(words, THINGS);
}

bool names_money(std::string_view meaning) {
    return !holds_a_share(meaning) && writes_any(phrase_words(unicode::to_lower(meaning)), MONEY);
}

bool rate_of_no_money(std::string_view meaning) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    return std::ranges::find(words, "rate") != words.end() && !writes_any(words, MONEY);
}

// Whether what is written right beside a number lets it go on this input: a
// glued word must name the input, and a share of another quantity goes only
// on a share.
bool writing_fits(const std::string& glued, bool share_of, const pack::InputSpec& input,
                  const TermSet& words) {
    return (glued.empty() || words.contains(glued)) && (!share_of || holds_a_share(input.meaning));
}

namespace {

bool opens_per_phrase(std::string_view word) { return word == "per" || word == "every"; }

// Adds words in text order to a name: after "per" or "every", the words up
// to the next function word ("or" and "and" join more) are per words; after
// a share word and "of", those words name what it is a share of ("a fraction
// of the unit price"), not the thing itself.
void add_name_words(ValueName& name, const std::vector<std::string>& words) {
    enum class Part { Name, Per, Base } part = Part::Name;
    std::string_view before;
    for (const std::string& word : words) {
        const std::string_view last = std::exchange(before, word);
        if (opens_per_phrase(word)) {
            part = Part::Per;
            ++name.per_phrases;
        } else if (word == "of" && is_share_word(last)) {
            part = Part::Base;
        } else if (word == "or" || word == "and" ||
                   (part == Part::Base && (word == "the" || word == "a" || word == "an"))) {
            continue;
        } else if (is_stop_word(word) || is_value_neutral(word)) {
            part = Part::Name;
        } else if (part == Part::Per) {
            insert_term(name.per, normalize_term(word));
        } else if (part == Part::Base) {
            insert_term(name.base, normalize_term(word));
        } else {
            name.head = normalize_term(word);
            insert_term(name.name, name.head);
        }
    }
}

bool states_value_after(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 7> MARKS = {"=",    "is", "are",  "was",
                                                              "were", "of", "being"};
    return std::ranges::find(MARKS, token.lower) != MARKS.end();
}

// The noun a name opens with, the last word of its first run of words
// ("cost" of "cost of goods sold", "day" of "days per year").
void add_head(ValueName& name, const std::vector<std::string>& words) {
    std::string_view head;
    for (const std::string& word : words) {
        if (is_stop_word(word) || is_value_neutral(word)) break;
        head = word;
    }
    if (!head.empty()) insert_term(name.heads, normalize_term(head));
}

// The words of a name that say what it is, as terms: no function word.
TermSet phrase_terms(const std::vector<std::string>& words) {
    TermSet terms;
    for (const std::string& word : words)
        if (!is_stop_word(word) && !is_value_neutral(word)) insert_term(terms, normalize_term(word));
    return terms;
}

void add_whole(ValueName& name, const std::vector<std::string>& words) {
    if (TermSet terms = phrase_terms(words); !terms.empty()) name.wholes.push_back(std::move(terms));
}

void add_initials(ValueName& name, const std::vector<std::string>& words) {
    std::string initials;
    for (const std::string& word : words)
        initials += word.front();
    if (initials.size() >= 3) insert_term(name.initials, std::move(initials));
}

// The words of `meaning` joined by hyphens ("stock-out", "lead-time"), each
// as the terms of its parts.
std::vector<TermSet> hyphen_joined(std::string_view meaning) {
    std::vector<TermSet> joined;
    std::string word;
    const auto close = [&] {
        if (word.find('-') != std::string::npos) {
            TermSet parts;
            for (const std::string& part : phrase_words(word))
                insert_term(parts, normalize_term(part));
            if (parts.size() > 1) joined.push_back(std::move(parts));
        }
        word.clear();
    };
    for (const char c : unicode::to_lower(meaning)) {
        if ((c >= 'a' && c <= 'z') || (c == '-' && !word.empty()))
            word += c;
        else
            close();
    }
    close();
    return joined;
}

// The words of an input's meaning joined by hyphens whose parts its names
// write nowhere else: the meaning apart from those words, its symbol's pieces
// and its documented names.
std::vector<TermSet> joined_only(const pack::InputSpec& input, const std::vector<SlotPhrase>& slot_phrases) {
    std::vector<TermSet> joined = hyphen_joined(input.meaning);
    if (joined.empty()) return joined;
    TermSet elsewhere;
    std::string apart = unicode::to_lower(input.meaning);
    for (std::size_t at = apart.find('-'); at != std::string::npos; at = apart.find('-', at + 1)) {
        std::size_t first = at;
        while (first > 0 && apart[first - 1] >= 'a' && apart[first - 1] <= 'z')
            --first;
        std::size_t end = at + 1;
        while (end < apart.size() && ((apart[end] >= 'a' && apart[end] <= 'z') || apart[end] == '-'))
            ++end;
        if (first < at && end > at + 1) apart.replace(first, end - first, end - first, ' ');
    }
    for (const std::string& word : phrase_words(apart))
        insert_term(elsewhere, normalize_term(word));
    for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_'))
        if (!piece.empty()) insert_term(elsewhere, normalize_term(piece));
    for (const SlotPhrase& phrase : slot_phrases)
        if (phrase.input == input.symbol)
            for (const std::string& word : phrase.words)
                insert_term(elsewhere, normalize_term(word));
    std::erase_if(joined, [&](const TermSet& parts) {
        return std::ranges::all_of(parts, [&](const std::string& part) { return elsewhere.contains(part); });
    });
    for (TermSet& parts : joined)
        std::erase_if(parts, [&](const std::string& part) { return elsewhere.contains(part); });
    return joined;
}

}  // namespace

ValueName input_name(const pack::InputSpec& input, const std::vector<SlotPhrase>& slot_phrases) {
    ValueName name;
    const std::vector<std::string> meaning = phrase_words(unicode::to_lower(input.meaning));
    add_name_words(name, meaning);
    add_head(name, meaning);
    // "location gamma, failure-free time (default 0)": each phrase before
    // the aside is a whole name.
    for (const std::string& part :
         split_texts(input.meaning.substr(0, input.meaning.find_first_of("(:;")), ','))
        add_whole(name, phrase_words(unicode::to_lower(part)));
    const std::size_t meaning_phrases = name.per_phrases;
    std::vector<std::string> pieces;
    for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_'))
        if (!piece.empty()) {
            insert_term(name.name, normalize_term(piece));
            pieces.push_back(piece);
        }
    add_head(name, pieces);
    add_initials(name, pieces);
    add_whole(name, pieces);
    for (const SlotPhrase& phrase : slot_phrases)
        if (phrase.input == input.symbol) {
            add_name_words(name, phrase.words);
            add_head(name, phrase.words);
            add_initials(name, phrase.words);
            add_whole(name, phrase.words);
        }
    name.per_phrases = meaning_phrases;
    name.joined = joined_only(input, slot_phrases);
    return name;
}

InputNames capability_input_names(const pack::ProcedureSpec& spec,
                                  const std::vector<SlotPhrase>& slot_phrases) {
    InputNames names;
    for (const pack::InputSpec& input : spec.inputs) {
        ValueName name = input_name(input, slot_phrases);
        // A noun after a number names no list: "... and 4 defective boards"
        // says what every number of the run counts.
        if (!is_number_type(input.type)) name.heads.clear();
        names.known.insert(name.name.begin(), name.name.end());
        names.known.insert(name.per.begin(), name.per.end());
        names.known.insert(name.base.begin(), name.base.end());
        names.inputs.push_back(std::move(name));
    }
    return names;
}

const InputNames& input_names(const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    static const InputNames NONE;
    const auto found = index.input_names.find(spec.key);
    return found == index.input_names.end() ? NONE : found->second;
}

namespace {

// The words of the name written right before the number at `first`, in
// their order, and the word that ends it for being one no input is named by
// ("service" of "mean service time 10 min" beside Little's law), if one does.
struct NameRun {
    std::vector<std::string> words;
    std::optional<std::size_t> foreign;
};

// A colon may close a heading ("Sales: 48, 52, ...") as often as a name,
// so only where `through_colon` is asked is "holding cost: 1" read as
// "holding cost = 1".
NameRun name_run(const QuestionTokens& tokens, std::size_t first, const TermSet& known, bool through_colon) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    const std::size_t mark = k;
    if (k > 0 && (states_value_after(tokens[k - 1]) || (through_colon && tokens[k - 1].text == ":"))) --k;
    std::vector<std::string> words;
    for (; k > 0; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (is_owner_mark(tokens, k - 1)) continue;
        // "machine 1 times", "1st machine times": the index names the thing
        // with its noun, as the name's symbol writes it ("machine1").
        if (const std::string indexed = list_name_index(tokens, tokens.size(), k - 1);
            !indexed.empty()) {
            words.push_back(indexed);
            continue;
        }
        if (k >= 2 && is_ordinal_suffix(tokens, k - 1)) {
            if (const std::string indexed = list_name_index(tokens, tokens.size(), k - 2);
                !indexed.empty()) {
                words.push_back(indexed);
                --k;
                continue;
            }
        }
        // "fixed costs are 30000", "holding costs of 2": a word of money
        // that could be its verb is the noun of the name where a mark of
        // being states the value after it; no verb is followed by one.
        const bool money_noun = words.empty() && k < mark && is_money_word(normalize_term(token.lower));
        if (token.kind != TokenKind::Word || is_value_neutral(token.lower) ||
            (is_value_stating_verb(token.lower) && !money_noun) ||
            (is_stop_word(token.lower) && !opens_per_phrase(token.lower) && token.lower != "or"))
            break;
        // A word no input is named by ends the name: "Belt life Weibull beta 3" names beta.
        // One saying how many ("quantity per order") stays its head, which
        // no amount of money takes.
        if (!is_stop_word(token.lower) && time_basis(token.lower).empty() &&
            !known.contains(normalize_term(token.lower))) {
            if (names_how_many(token.lower)) {
                words.push_back(token.lower);
            } else {
                std::ranges::reverse(words);
                return {std::move(words), k - 1};
            }
            break;
        }
        words.push_back(token.lower);
    }
    std::ranges::reverse(words);
    return {std::move(words), std::nullopt};
}

}  // namespace

ValueName name_before(const QuestionTokens& tokens, std::size_t first, const TermSet& known, bool through_colon) {
    ValueName name;
    add_name_words(name, name_run(tokens, first, known, through_colon).words);
    return name;
}

bool named_as_another_quantity(const QuestionTokens& tokens, std::size_t first, const TermSet& known,
                               const TermSet& model_words) {
    const NameRun run = name_run(tokens, first, known, true);
    if (run.words.empty() || !run.foreign) return false;
    const std::string term = normalize_term(tokens[*run.foreign].lower);
    if (!model_words.contains(term) || known.contains(term) || is_whole_word(term)) return false;
    // "safety stock factor": a word inside a name the capability's inputs
    // open ("safety") qualifies that name, and calls no other quantity.
    const std::size_t k = *run.foreign;
    return k == 0 || tokens[k - 1].kind != TokenKind::Word || is_stop_word(tokens[k - 1].lower) ||
           !known.contains(normalize_term(tokens[k - 1].lower));
}

WrittenNoun noun_after(std::span<const QuestionToken> tokens, std::size_t last,
                       const TermSet& known) {
    std::vector<std::string> words;
    std::size_t k = last + 1;
    // "a 95% service level": the share's sign glued to the number is part of
    // its writing, and the noun after it names it as after any number.
    if (k < tokens.size() && tokens[k].text == "%" && !tokens[k].spaced) ++k;
    const std::size_t written = k - 1;
    if (k >= tokens.size() || !tokens[k].spaced) return {{}, last};
    for (; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
        const std::string& word = tokens[k].lower;
        if (opens_per_phrase(word) && !words.empty()) {
            words.push_back(word);
            continue;
        }
        if (is_stop_word(word) || is_value_neutral(word) || is_value_stating_verb(word)) break;
        // "5 inspectors checks 4 per minute": what those counted do closes
        // their name.
        if (!words.empty() && is_serving_verb(word) && !known.contains(normalize_term(word))) break;
        if (!words.empty() && together_before_serving(tokens, k)) break;
        // "30 defective units", "2 periods ahead": a word no input is named
        // by goes on the noun, which then names none.
        // "4 tellers", "2 bays": those a story writes for a server, counted,
        // are the servers, where servers name an input at all.
        if (const std::string term = normalize_term(word);
            term != "server" && in_table(SERVING_WORDS, term) && known.contains("server")) {
            words.emplace_back(word.ends_with('s') ? "servers" : "server");
            continue;
        }
        if (!known.contains(normalize_term(word)) && time_basis(word).empty()) return {{}, last};
        words.push_back(word);
    }
    // A "per" closing the run opens nothing.
    while (!words.empty() && opens_per_phrase(words.back()))
        words.pop_back();
    if (words.empty()) return {{}, last};
    WrittenNoun noun{{}, written + words.size()};
    add_name_words(noun.name, words);
    return noun;
}

bool noun_names(const ValueName& written, const ValueName& input) {
    const auto of_name = [&](const std::string& word) { return input.name.contains(word); };
    return std::ranges::any_of(written.name,
                               [&](const std::string& word) { return input.heads.contains(word); }) &&
           std::ranges::all_of(written.name, of_name) &&
           std::ranges::all_of(written.per, [&](const std::string& word) {
               return of_name(word) || input.per.contains(word);
           });
}

bool named_by_noun(std::span<const QuestionToken> tokens, std::size_t first, std::size_t last,
                   const InputNames& names) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    // "there are 4 servers": the verb says the things after the number are
    // there, and names nothing before it; they are what the number counts.
    const bool there_are = k > 1 && tokens[k - 2].kind == TokenKind::Word && tokens[k - 2].lower == "there";
    // "DPMO: 21 defects": a heading's colon names the page, and the noun
    // after the number still names the value.
    const bool labelled = k > 0 && tokens[k - 1].text == ":" && !closes_opening_heading(tokens, k - 1);
    if (k > 0 && !there_are && (states_value_after(tokens[k - 1]) || labelled))
        return false;
    const WrittenNoun noun = noun_after(tokens, last, names.known);
    // "MTBF 1200 hours", "mean 10 days": a time unit after the number is its
    // unit, not the noun that names it.
    const bool unit_only = std::ranges::all_of(noun.name.name, [](const std::string& word) {
        return !time_basis(word).empty();
    });
    if (unit_only && noun.name.per.empty()) return false;
    // "usl 40 lsl 30": a name standing alone before the next value names
    // that value, where this one has a name of its own before it.
    const bool next_values_name = k > 0 && tokens[k - 1].kind == TokenKind::Word &&
                                  noun.last > last && noun.last + 1 < tokens.size() &&
                                  tokens[noun.last + 1].kind == TokenKind::Number &&
                                  tokens[noun.last + 1].spaced;
    if (next_values_name) return false;
    return std::ranges::any_of(
        names.inputs, [&](const ValueName& input) { return noun_names(noun.name, input); });
}

namespace {

// A word of a written name that says which input it is: one some input is
// named by (`known`), and no time word.
bool judges(const TermSet& known, const std::string& word) {
    return known.contains(word) && time_basis(word).empty();
}

}  // namespace

TermSet written_name_terms(const QuestionTokens& tokens, std::size_t first) {
    // Function words a name goes on across: "standard deviation of the demand".
    static constexpr std::array<std::string_view, 6> WITHIN = {"of", "per", "every", "the", "a", "an"};
    constexpr std::size_t MOST_WORDS = 8;
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    // "expected units sold = 52": words an "=" or ":" closes are a name,
    // even those that elsewhere are verbs telling a value.
    const bool closed_name = k > 0 && (tokens[k - 1].text == "=" || tokens[k - 1].text == ":");
    if (k > 0 && (states_value_after(tokens[k - 1]) || tokens[k - 1].text == ":")) --k;
    std::vector<std::string> words;
    // "time in system 0.5", "lead time in days 9": a name goes on across
    // "in" too, but not back to the things a number before counts ("3
    // defects in 200 invoices").
    const auto within_name = [&](std::size_t at) {
        if (std::ranges::find(WITHIN, tokens[at].lower) != WITHIN.end()) return true;
        return tokens[at].lower == "in" && at >= 2 && tokens[at - 1].kind == TokenKind::Word &&
               tokens[at - 2].kind != TokenKind::Number;
    };
    for (; k > 0 && words.size() < MOST_WORDS; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind != TokenKind::Word || (!closed_name && is_value_stating_verb(token.lower)) ||
            (is_stop_word(token.lower) && !within_name(k - 1)))
            break;
        // "failure-free" is written as the names' words are, apart.
        for (std::string& piece : phrase_words(token.lower))
            words.push_back(std::move(piece));
    }
    return phrase_terms(words);
}

std::size_t whole_name_written(const TermSet& written, const ValueName& input) {
    std::size_t most = 0;
    for (const TermSet& whole : input.wholes)
        if (std::ranges::all_of(whole, [&](const std::string& term) { return written.contains(term); }))
            most = std::max(most, whole.size());
    return most;
}

bool writes_whole_name(const TermSet& written, const ValueName& input) {
    return whole_name_written(written, input) > 0;
}

// Whether the name holds, before its head, a word that judges and the
// input is named by, not only counted per ("service" of "mean service time"
// beside "service rate per time unit").
bool own_word_before_head(const ValueName& written, const ValueName& input, const TermSet& known) {
    return std::ranges::any_of(written.name, [&](const std::string& word) {
        return word != written.head && judges(known, word) && input.name.contains(word) &&
               !input.per.contains(word);
    });
}

bool name_says_another_kind(const ValueName& written, const ValueName& input, const TermSet& known) {
    // "holding rate", "carrying percentage": a rate or share of money is no
    // amount of it, whichever words it shares with a cost.
    if (is_rate_word(written.head) && is_money_word(input.head) &&
        !input.name.contains(written.head))
        return true;
    // "quantity per order", "order size": how many things is no amount of
    // money either, whichever words it shares with "cost per order".
    if (names_how_many(written.head) && is_money_word(input.head) && !input.name.contains(written.head))
        return true;
    // "safety stock" beside "probability of no stock-out": a part of a word
    // the input's meaning joins by hyphens names it only with the other parts.
    const auto written_word = [&](const std::string& w) { return written.name.contains(w) || written.per.contains(w); };
    for (const TermSet& parts : input.joined)
        if (std::ranges::any_of(parts, written_word) && !std::ranges::all_of(parts, written_word)) return true;
    const auto judged = [&](const std::string& word) { return judges(known, word); };
    // "mean service time = 0.2" on "service rate (per time unit)": a name
    // writing the input's own words before another noun is of that noun,
    // and a word the input writes only after "per" is what it is counted
    // per, never the input itself ("setup $100" still names the cost per
    // setup).
    return own_word_before_head(written, input, known) && judged(written.head) &&
           input.per.contains(written.head) && !input.name.contains(written.head);
}

bool name_fits(const ValueName& written, const ValueName& input, const TermSet& known) {
    if (name_says_another_kind(written, input, known)) return false;
    const auto judged = [&](const std::string& word) { return judges(known, word); };
    const bool own_word = own_word_before_head(written, input, known);
    const bool per_stands = input.per_phrases <= 1 || own_word;
    const bool names_fit = std::ranges::all_of(written.name, [&](const std::string& word) {
        return !judged(word) || input.name.contains(word) || (per_stands && input.per.contains(word));
    });
    return names_fit && std::ranges::all_of(written.per, [&](const std::string& word) {
        return !judged(word) || input.name.contains(word) || input.per.contains(word);
    });
}

bool names_no_input(const ValueName& written, const InputNames& names) {
    // "The unit cost is now $40." beside a first unit time: an amount of
    // money names none of the inputs of a capability that takes no money,
    // whichever other word of the name they share.
    if (is_money_word(written.head) &&
        std::ranges::none_of(names.inputs, [](const ValueName& input) { return is_money_word(input.head); }))
        return true;
    const auto judged = [&](const std::string& word) { return judges(names.known, word); };
    if (std::ranges::none_of(written.name, judged) && std::ranges::none_of(written.per, judged)) return false;
    return std::ranges::none_of(names.inputs,
                                [&](const ValueName& input) { return name_fits(written, input, names.known); });
}

bool rate_fits(const QuestionTokens& tokens, std::size_t first, const ValueName& input) {
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && (states_value_after(tokens[k - 1]) || tokens[k - 1].text == ":")) --k;
    if (k == 0 || tokens[k - 1].kind != TokenKind::Word) return true;
    const std::string rate = normalize_term(tokens[k - 1].lower);
    if (!is_rate_word(rate) || input.name.contains(rate)) return true;
    return std::ranges::none_of(input.heads, [](const std::string& head) { return is_money_word(head); }) &&
           !is_money_word(input.head);
}

std::optional<std::size_t> named_input(const QuestionTokens& tokens, std::size_t first,
                                       const InputNames& names,
                                       std::span<const std::size_t> candidates) {
    const ValueName written = name_before(tokens, first, names.known);
    const auto judged = [&](const std::string& word) { return judges(names.known, word); };
    if (std::ranges::none_of(written.name, judged) && std::ranges::none_of(written.per, judged))
        return std::nullopt;
    std::optional<std::size_t> named;
    for (std::size_t i : candidates) {
        if (!name_fits(written, names.inputs[i], names.known)) continue;
        if (named) return std::nullopt;
        named = i;
    }
    return named;
}

}  // namespace ko::ask
