#include "ask/distinction_checks.h"

#include "ask/counted_servers.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ask/asked_output.h"
#include "ask/capability_names.h"
#include "ask/cost_questions.h"
#include "ask/count_questions.h"
#include "ask/context_sentences.h"
#include "ask/counted_servers.h"
#include "ask/own_name_sentences.h"
#include "ask/textbook_initials.h"
#include "ask/written_numbers.h"
#include "ask/written_result.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::ask {

const std::array<std::string_view, 30> OPERATION_WORDS = {
    "divided",  "divide",   "ratio",      "times",      "plus",        "minus",
    "multiplied", "multiply", "product",  "squared",    "square",      "root",
    "twice",    "double",   "triple",     "half",       "adding",      "add",
    "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent",  "percentage", "fraction", "proportion", "total",       "combined"};

namespace {

bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool has_letter(std::string_view text) {
    for (char32_t c : unicode::code_points(text))
        if (unicode::is_alphabetic(c)) return true;
    return false;
}

bool is_operator_symbol(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 &&
           std::string_view("/+*|").find(token.text[0]) != std::string_view::npos;
}

std::optional<std::size_t> capability_position(const ReaderIndex& index, const std::string& key) {
    for (std::size_t i = 0; i < index.capabilities.size(); ++i)
        if (index.capabilities[i].key == key) return i;
    return std::nullopt;
}

// The "*" of 1.2*10^3 belongs to the number, not to the asked part.
bool inside_number(const QuestionTokens& tokens, std::size_t t) {
    return t > 0 && tokens[t - 1].kind == TokenKind::Number &&
           written_number(tokens, tokens.size(), t - 1, NeighbourWords{}).last >= t;
}

// The "/" of "M/M/1" or "M/M/c" belongs to a capability's name.
bool inside_notation(const std::vector<NotationSpan>& notations, std::size_t t) {
    return std::ranges::any_of(notations,
                               [&](const NotationSpan& n) { return n.first <= t && t <= n.last; });
}

// "over 500 hours", "0.002 per hour", "45 / hour", "3 an hour", "20 customers
// per minute": a time word written as a value's unit says how the value is
// measured, not what the question asks about.
bool time_unit_of_value(const QuestionTokens& tokens, std::size_t t) {
    if (t == 0) return false;
    // "[8, 3, 11] min": a unit's symbol right after a list is its unit.
    if (tokens[t - 1].kind == TokenKind::List && !time_unit_symbol_basis(tokens[t].text).empty())
        return true;
    // "30 cars/hr", "8 lots per hour": the unit the things a number counts
    // are counted in.
    for (std::size_t k = t - 1; k > 0 && k + 7 > t; --k)
        if (tokens[k - 1].kind == TokenKind::Number && things_rate_unit_at(tokens, k - 1) == t)
            return true;
    if (time_basis(tokens[t].lower).empty()) return false;
    std::size_t k = t - 1;
    const auto opens_rate = [&](std::size_t at) {
        const std::string& w = tokens[at].lower;
        return w == "per" || w == "every" || w == "a" || w == "an" || w == "each" ||
               slash_reads_per(tokens, tokens.size(), at);
    };
    if (opens_rate(k) && k > 0) {
        --k;
        // The things counted between the number and its rate, the first
        // right after it and each other after a "per" of its own ("20
        // customers per hour", "0.5 per unit per month", "$20/unit/yr").
        while (tokens[k].kind == TokenKind::Word && k > 0) {
            if (tokens[k - 1].kind == TokenKind::Number) {
                --k;
                break;
            }
            if (k < 2 || !opens_rate(k - 1) || tokens[k - 1].lower == "a" ||
                tokens[k - 1].lower == "an")
                break;
            k -= 2;
        }
    }
    return tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List;
}

// Whether the word at `t` follows a capability's name in a clause saying
// which capability the question is ("This is an EOQ problem."): the noun the
// name qualifies, no word asked.
bool names_what_is_named(const ReaderState& state, std::size_t t) {
    return t > 0 &&
           std::ranges::any_of(state.name_spans,
                               [&](const NotationSpan& n) { return n.last + 1 == t; }) &&
           identifies_question(state.tokens, t);
}

// Whether the word at `t` dates a time word after it, right after a value
// ("5 last year", "(was 4821 this month)"): the value's time, no word asked.
bool dates_value(const QuestionTokens& tokens, std::size_t t) {
    static constexpr std::array<std::string_view, 5> DATING = {"last", "next", "this", "previous",
                                                               "past"};
    const auto dating_at = [&](std::size_t d) {
        return d + 1 < tokens.size() && in_table(DATING, tokens[d].lower) &&
               !time_basis(tokens[d + 1].lower).empty();
    };
    // "1200 last year"; "fixed costs this month = 10000": the time a name's
    // value is of, written between the name and its "=".
    const auto dates_at = [&](std::size_t d) {
        if (d == 0 || !dating_at(d)) return false;
        if (tokens[d - 1].kind == TokenKind::Number) return true;
        if (d + 2 >= tokens.size()) return false;
        const QuestionToken& after = tokens[d + 2];
        return tokens[d - 1].kind == TokenKind::Word &&
               (after.text == "=" || after.text == ":" || after.lower == "is" || after.lower == "was");
    };
    return dates_at(t) || (t > 0 && dates_at(t - 1) && tokens[t - 1].kind == TokenKind::Word &&
                           tokens[t - 1].lower != tokens[t].lower);
}

// "20 customers per hour", "2 every hour": the thing a rate counts and the
// word opening its time unit are the value's writing, as the time word is.
bool part_of_rate(const QuestionTokens& tokens, std::size_t t) {
    const auto number = [&](std::size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Number; };
    const auto opens_at = [&](std::size_t k) {
        if (k + 1 >= tokens.size() || time_basis(tokens[k + 1].lower).empty()) return false;
        const std::string& w = tokens[k].lower;
        return w == "per" || w == "every" || w == "each" || w == "a" || w == "an";
    };
    if (t == 0 || tokens[t].kind != TokenKind::Word) return false;
    if (number(t - 1) && things_rate_unit_at(tokens, t - 1) != 0) return true;
    if (opens_at(t))
        return number(t - 1) || (t >= 2 && tokens[t - 1].kind == TokenKind::Word && number(t - 2));
    return number(t - 1) && opens_at(t + 1);
}

// "on the third", "the second machine", "and the third's 1, 2, 1": an
// ordinal after "the" counts the thing it numbers; it asks nothing of its own.
bool counts_a_thing(const QuestionTokens& tokens, std::size_t t) {
    static constexpr std::array<std::string_view, 5> ORDINALS = {"first", "second", "third",
                                                                 "fourth", "fifth"};
    if (t == 0 || tokens[t - 1].lower != "the") return false;
    if (tokens[t].lower.ends_with("'s"))
        return name_index_at(tokens, tokens.size(), t);
    return in_table(ORDINALS, tokens[t].lower) && (tokens[t].lower != "second" || ordinal_second(tokens, t));
}

// "CSL = 98%", "sigma_LT = 2": initials naming an input of this capability
// before its value are that input's name, no word asked.
bool names_input_by_initials(const ReaderState& state, const pack::ProcedureSpec& spec, std::size_t t) {
    return t + 1 < state.tokens.size() && state.tokens[t + 1].text == "=" &&
           input_by_initials(state.pack, spec, state.tokens[t], false) != nullptr;
}

// "100 USD", "EUR 100": a currency written beside a value is its unit.
bool currency_of_value(const QuestionTokens& tokens, std::size_t t) {
    const auto number_at = [&](std::size_t k) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Number;
    };
    return is_currency_word(tokens[t].lower) && ((t > 0 && number_at(t - 1)) || number_at(t + 1));
}

void raise_foreign(ReaderState& state, std::string_view what) {
    state.reading.doubts.push_back("the question asks about '" + std::string(what) +
                                   "', which this capability does not mention");
}

// This capability's words, and those of the symbol of the result the
// question asks for ("total" of total_cost), which the question may use.
struct KnownWords {
    const ReaderIndex& index;
    std::size_t i;
    TermSet target;
    const TermSet& own_name;  // the words the question writes its own name with ("mm3")
    // The words of its inputs' and results' own symbols ("horizon", "bar" of
    // p_bar): a question naming a value by its symbol names this capability's.
    TermSet symbols;

    bool contains(const std::string& w) const {
        return capability_has_word(index, i, w) || target.contains(w) || own_name.contains(w) ||
               symbols.contains(w) || abbreviated(w);
    }
    // "maximum" of max_tardiness, "average" of avg_...: a symbol's piece of
    // three letters or more that begins the word stands for it.
    bool abbreviated(const std::string& w) const {
        return std::ranges::any_of(symbols, [&](const std::string& piece) {
            return char_count(piece) >= 3 && piece.size() < w.size() && w.starts_with(piece);
        });
    }
};

// An abbreviation in capitals the model knows and this capability does not.
std::optional<std::string> foreign_abbreviation(const ReaderState& state, const ReaderIndex& index,
                                                const pack::ProcedureSpec& spec, const KnownWords& known) {
    for (std::size_t t = 0; t < state.tokens.size(); ++t) {
        const QuestionToken& token = state.tokens[t];
        const bool in_result = state.result_writing && state.result_writing->first <= t &&
                               t <= state.result_writing->last;
        if (token.kind != TokenKind::Word || in_result || !is_capital_form(token.text) ||
            !has_letter(token.text) || inside_notation(state.context_spans, t) ||
            currency_of_value(state.tokens, t) || time_unit_of_value(state.tokens, t) ||
            names_input_by_initials(state, spec, t))
            continue;
        std::string w = normalize_term(token.lower);
        if (index.idf.contains(w) && !known.contains(w)) return w;
    }
    return std::nullopt;
}

// The asked part [q, end), and the sentences outside it that state no value
// (no number, list or "=") and write a word a capability is named by, where
// it names one as it stands (opening the sentence, closing it as what its
// subject is, or a name of one word; not "the shop floor", "our service
// level"): such a
// sentence states a condition of the whole question ("Shortages are
// allowed.", "Arrivals are Poisson."), judged as the asked part is. One
// without such a word says nothing of what is asked ("Best, Maria", "before
// the Monday meeting"), and one naming the page's own capability confirms it
// ("Model M/M/c.", "Model: Reorder point.").
std::vector<bool> judged_tokens(const ReaderState& state, const ReaderIndex& index,
                                const pack::ProcedureSpec& spec, std::size_t q, std::size_t end) {
    const QuestionTokens& tokens = state.tokens;
    std::vector<bool> judged(tokens.size(), false);
    std::fill(judged.begin() + q, judged.begin() + end, true);
    for (std::size_t first = 0; first < tokens.size();) {
        std::size_t last = first;
        while (last < tokens.size() && !is_sentence_end(tokens[last]))
            ++last;
        const bool states =
            std::any_of(tokens.begin() + first, tokens.begin() + last, writes_a_value);
        const auto confirms = [&] {
            return std::ranges::any_of(state.name_spans, [&](const NotationSpan& n) {
                       return n.glued == state.reading.key && first <= n.first && n.last < last;
                   }) ||
                   names_only_own_capability(tokens, first, last, spec);
        };
        bool condition = false;
        for (std::size_t k = first; k < last && !condition && !states; ++k)
            condition = names_where_it_stands(tokens, first, k, index.naming_words);
        if (!states && condition && (last <= q || first >= end) && !confirms())
            std::fill(judged.begin() + first, judged.begin() + last, true);
        first = last + 1;
    }
    return judged;
}

// "for a part with ...", "of a component for ...": the one thing the result
// is of, a noun an indefinite article opens and a function word, a mark or a
// number closes. What it is says nothing of which capability reckons it; the
// words that describe it ("of a parallel system") do.
bool thing_asked_of(const QuestionTokens& tokens, std::size_t t) {
    if (t < 2 || t + 1 >= tokens.size()) return false;
    const std::string& article = tokens[t - 1].lower;
    const std::string& opener = tokens[t - 2].lower;
    const QuestionToken& next = tokens[t + 1];
    return (article == "a" || article == "an") &&
           (opener == "of" || opener == "for") &&
           (next.kind != TokenKind::Word || is_stop_word(next.lower));
}

// "the item costs 0.40", "items are priced at 25", "buy a paper for 0.40":
// the subject of a verb that states a value, and the thing a verb of trade
// buys or sells for it, are what the value is of; they ask nothing.
bool thing_a_value_is_of(const QuestionTokens& tokens, std::size_t t) {
    static constexpr std::array<std::string_view, 10> AUXILIARIES = {
        "is", "are", "was", "were", "can", "could", "will", "would", "be", "each"};
    static constexpr std::array<std::string_view, 6> OBJECT_OPENERS = {"a", "an", "the",
                                                                       "each", "one", "every"};
    const auto word_at = [&](std::size_t k) {
        return k < tokens.size() && tokens[k].kind == TokenKind::Word;
    };
    // The value the verb or preposition at `k` states, a sign or "at"/"for" between.
    const auto states_value_after = [&](std::size_t k) {
        for (std::size_t j = k + 1; j < tokens.size() && j <= k + 3; ++j) {
            if (tokens[j].kind == TokenKind::Number) return true;
            const bool passes = tokens[j].kind == TokenKind::Symbol ||
                                tokens[j].lower == "at" || tokens[j].lower == "for";
            if (!passes) return false;
        }
        return false;
    };
    std::size_t verb = t + 1;
    while (word_at(verb) && verb <= t + 2 && in_table(AUXILIARIES, tokens[verb].lower))
        ++verb;
    if (word_at(verb) && is_value_stating_verb(tokens[verb].lower) && states_value_after(verb))
        return true;
    std::size_t before = t;
    if (before > 0 && word_at(before - 1) && in_table(OBJECT_OPENERS, tokens[before - 1].lower))
        --before;
    const bool traded = before > 0 && word_at(before - 1) &&
                        !trade_price_word(tokens[before - 1].lower).empty();
    return traded && word_at(t + 1) && (tokens[t + 1].lower == "for" || tokens[t + 1].lower == "at") &&
           states_value_after(t + 1);
}

// "inventory turnover ratio", "utilization percentage": a noun of what
// kind of number a result is, right after a word of that result's own
// symbol, names that result; no operation is asked by it.
bool kind_of_named_result(const QuestionTokens& tokens, std::size_t t, const TermSet& results) {
    static constexpr std::array<std::string_view, 5> KINDS = {"ratio", "fraction", "proportion",
                                                              "percentage", "percent"};
    return t > 0 && tokens[t - 1].kind == TokenKind::Word && in_table(KINDS, tokens[t].lower) &&
           results.contains(normalize_term(tokens[t - 1].lower));
}

// "How many kanbans are needed?", "how many servers are required": the
// verb of being and its participle after the things "how many" counts say
// that those things are asked, not which quantity.
bool passive_of_counted(const QuestionTokens& tokens, std::size_t t) {
    static constexpr std::array<std::string_view, 5> BEING = {"are", "is", "were", "was", "be"};
    if (t < 4 || !tokens[t].lower.ends_with("ed") || !in_table(BEING, tokens[t - 1].lower)) return false;
    std::size_t k = t - 2;
    while (k > 1 && tokens[k].kind == TokenKind::Word && tokens[k].lower != "many" &&
           !is_stop_word(tokens[k].lower))
        --k;
    return k + 2 < t && tokens[k].lower == "many" && tokens[k - 1].lower == "how";
}

// A word or operator of the asked part this capability does not know.
std::optional<std::string> foreign_asked_word(const ReaderState& state, const ReaderIndex& index,
                                              const pack::ProcedureSpec& spec,
                                              const KnownWords& known) {
    const auto [q, end] = question_word_span(state.tokens);
    std::vector<bool> judged = judged_tokens(state, index, spec, q, end);
    // "good" of "How good were our forecasts?" judges; it names nothing.
    if (const std::optional<std::size_t> judging = judging_word(spec, state.tokens))
        judged[*judging] = false;
    // "What does that policy cost?": what is costed asks nothing.
    if (const std::optional<CostAsked> costed = asks_what_it_costs(spec, state.tokens))
        std::fill(judged.begin() + static_cast<std::ptrdiff_t>(costed->first),
                  judged.begin() + static_cast<std::ptrdiff_t>(costed->last) + 1, false);
    // "How many should we stock?": the count asked of this capability and
    // what is done with the things counted ask nothing more; the things a
    // result's words do not name ("customers") are judged as any word is.
    // A result asked in other words that a count may be ("How many will be
    // left over?") is asked by its "how many" too.
    if (const std::optional<CountAsked> counted = asks_how_many(spec, state.tokens)) {
        const pack::OutputSpec* target = nullptr;
        for (const pack::OutputSpec& output : spec.outputs)
            if (state.reading.target && output.symbol == *state.reading.target) target = &output;
        if (counted->result) {
            for (std::size_t t = counted->first; t <= counted->last; ++t)
                if (t < counted->first + 2 || t >= counted->counted_end || counted->counted_named)
                    judged[t] = false;
        } else if (answers_how_many(spec, state.tokens, *counted, target)) {
            judged[counted->first] = judged[counted->first + 1] = false;
        }
    }
    const auto in_result = [&](std::size_t t) {
        return state.result_writing && state.result_writing->first <= t &&
               t <= state.result_writing->last;
    };
    // "This is an availability problem.": the noun closing a clause that says
    // which capability the question is, after one of the capability's own
    // words written as its name, qualifies that name; nothing is asked by it.
    const auto qualifies_own_word = [&](std::size_t t) {
        if (t == 0) return false;
        const QuestionToken& before = state.tokens[t - 1];
        const bool closes = t + 1 >= state.tokens.size() || state.tokens[t + 1].kind != TokenKind::Word;
        return closes && before.kind == TokenKind::Word &&
               known.contains(normalize_term(before.lower)) && identifies_question(state.tokens, t);
    };
    // "Compressor C2", "press P7": a code of letters and digits, written after
    // the noun it tells apart and known to no capability, labels the thing the
    // question is about; it asks nothing.
    const auto labels_thing = [&](std::size_t t) {
        const QuestionToken& token = state.tokens[t];
        const bool letters = std::ranges::any_of(token.text, [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) != 0;
        });
        const bool digits = std::ranges::any_of(token.text, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
        return letters && digits && t > 0 && state.tokens[t - 1].kind == TokenKind::Word &&
               !index.idf.contains(normalize_term(token.lower));
    };
    TermSet results;
    for (const pack::OutputSpec& output : spec.outputs)
        extend_symbol_words(results, output.symbol);
    for (std::size_t t = 0; t < state.tokens.size(); ++t) {
        if (!judged[t] || in_result(t)) continue;
        const QuestionToken& token = state.tokens[t];
        if (token.kind == TokenKind::Word &&
            (labels_thing(t) || thing_a_value_is_of(state.tokens, t) ||
             kind_of_named_result(state.tokens, t, results)))
            continue;
        if (is_operator_symbol(token) && !inside_number(state.tokens, t) &&
            !inside_notation(state.notations, t) && !inside_notation(state.name_spans, t) &&
            !inside_notation(state.context_spans, t) &&
            !slash_reads_per(state.tokens, state.tokens.size(), t) &&
            !(token.text == "/" && t + 1 < state.tokens.size() &&
              time_unit_of_value(state.tokens, t + 1)))
            return token.text;
        // Where no question word opens the asked part, it runs over the whole
        // question, and every word of it is judged.
        // A time word written as a value's unit is that value's, wherever
        // the question asks.
        if (token.kind != TokenKind::Word || time_unit_of_value(state.tokens, t) ||
            part_of_rate(state.tokens, t) || std::ranges::find(state.name_unit_words, t) != state.name_unit_words.end() ||
            inside_notation(state.context_spans, t) || currency_of_value(state.tokens, t) ||
            is_ordinal_suffix(state.tokens, t) || counts_a_thing(state.tokens, t) ||
            thing_asked_of(state.tokens, t) ||
            dates_value(state.tokens, t) || names_what_is_named(state, t) ||
            qualifies_own_word(t) || passive_of_counted(state.tokens, t) ||
            says_number_again(state.tokens, t) || names_input_by_initials(state, spec, t) ||
            verb_of_queue_rate(state.tokens, t, spec) || names_queue_server(state.tokens, t, spec))
            continue;
        const bool capital = is_capital_form(token.text);
        // "How many kanbans?" asks the number of kanbans: its "many" is
        // the word "number", known to a capability that counts.
        if (token.lower == "many" && t > 0 && state.tokens[t - 1].lower == "how" &&
            known.contains(normalize_term("number")))
            continue;
        for (const std::string& piece : split_texts(token.lower, '-')) {
            std::string w = normalize_term(without_apostrophes(piece));
            // "whose" opens a clause about the thing named before it, as
            // "which" does: no word of what is asked.
            if (is_stop_word(w) || char_count(w) < 2 || piece == "whose") continue;
            const bool marked = capital || in_table(OPERATION_WORDS, w);
            if (marked || is_distinctive(index, state.threshold, w)) {
                if (!known.contains(w)) return w;
            }
        }
    }
    return std::nullopt;
}

// The keys sharing either input signature of this capability (required inputs
// only, or all of them), each once, in stored order.
std::vector<std::string> sibling_keys(const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    std::vector<std::string> keys;
    for (bool all : {false, true}) {
        const auto found = index.signatures.find(input_signature(spec, all));
        if (found == index.signatures.end()) continue;
        for (const std::string& key : found->second)
            if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

const pack::ProcedureSpec* procedure_of(const pack::EnginePack& pack, const std::string& key) {
    if (const auto at = pack.procedure_index.find(key); at != pack.procedure_index.end())
        return &pack.procedures[at->second];
    const auto found = std::ranges::find_if(
        pack.procedures, [&](const pack::ProcedureSpec& p) { return p.key == key; });
    return found == pack.procedures.end() ? nullptr : &*found;
}

}  // namespace

bool is_capital_form(std::string_view text) {
    std::size_t count = 0;
    for (char32_t c : unicode::code_points(text)) {
        if (!unicode::is_uppercase(c) && !is_ascii_digit(c)) return false;
        ++count;
    }
    return count >= 2;
}

void check_foreign_words(ReaderState& state, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec) {
    const std::optional<std::size_t> i = capability_position(index, spec.key);
    if (!i) return;
    KnownWords known{index, *i, {}, state.own_name_words, {}};
    for (const pack::InputSpec& input : spec.inputs)
        extend_symbol_words(known.symbols, input.symbol);
    for (const pack::OutputSpec& output : spec.outputs)
        extend_symbol_words(known.symbols, output.symbol);
    if (state.reading.target) extend_symbol_words(known.target, *state.reading.target);
    if (state.target_named) extend_conventional_words(known.target, *state.reading.target);
    // A digit-bearing name says which capability is meant: another's
    // ("M/M/1" read as M/D/1) is a word this capability does not take.
    if (!state.notations.empty() && !state.names_itself) {
        const NotationSpan& other = state.notations.front();
        std::string typed;
        for (std::size_t k = other.first; k <= other.last; ++k)
            typed += state.tokens[k].written.empty() ? state.tokens[k].text : state.tokens[k].written;
        raise_foreign(state, typed);
        return;
    }
    std::optional<std::string> word = foreign_abbreviation(state, index, spec, known);
    if (!word) word = foreign_asked_word(state, index, spec, known);
    if (word) raise_foreign(state, *word);
}

const std::array<std::string_view, 26> SERVING_WORDS = {
    "server",  "teller",   "clerk",      "cashier",  "agent",        "operator",
    "attendant", "mechanic", "technician", "repairman", "doctor",     "nurse",
    "barber",  "dentist",  "pharmacist", "pump",     "window",       "counter",
    "booth",   "checkout", "dock",       "bay",      "crane",        "worker",
    "inspector", "receptionist"};

namespace {

// Whether the capability's own texts say it has one of `thing` ("single
// server queue", "service rate mu of one server").
bool says_it_has_one(const pack::ProcedureSpec& spec, const std::string& thing) {
    std::vector<std::string> texts(spec.keywords.begin(), spec.keywords.end());
    texts.emplace_back(spec.name.view());
    for (const pack::InputSpec& input : spec.inputs)
        texts.push_back(input.meaning);
    for (const std::string& text : texts) {
        const std::vector<std::string> words = split_texts(unicode::to_lower(text), ' ');
        for (std::size_t w = 0; w + 1 < words.size(); ++w)
            if ((words[w] == "single" || words[w] == "one") && normalize_term(words[w + 1]) == thing)
                return true;
    }
    return false;
}

// The twin taking this capability's required inputs and one count more
// ("number of servers c"), where this capability says it has one of what
// the twin counts; with that thing's name ("server").
std::pair<const pack::ProcedureSpec*, std::string> counting_twin(const pack::EnginePack& pack,
                                                                 const pack::ProcedureSpec& spec) {
    std::vector<std::string> own;
    for (const pack::InputSpec& input : spec.inputs)
        if (input.required) own.push_back(input.symbol);
    for (const pack::ProcedureSpec& twin : pack.procedures) {
        if (twin.key == spec.key) continue;
        std::vector<const pack::InputSpec*> extra;
        std::size_t shared = 0;
        for (const pack::InputSpec& input : twin.inputs) {
            if (!input.required) continue;
            if (std::ranges::find(own, input.symbol) != own.end())
                ++shared;
            else
                extra.push_back(&input);
        }
        if (shared != own.size() || extra.size() != 1 || extra.front()->type != "integer") continue;
        const std::vector<std::string> meaning = text_terms(extra.front()->meaning);
        if (meaning.size() >= 2 && meaning[0] == "number" && says_it_has_one(spec, meaning[1]))
            return {&twin, meaning[1]};
    }
    return {nullptr, {}};
}

// Whether the question says there is one of `thing`, or one of those a story
// writes for a server ("the teller", "a single server", "one clerk").
bool says_one(const QuestionTokens& tokens, const std::string& thing) {
    static constexpr std::array<std::string_view, 8> ONE = {
        "single", "one", "a", "an", "the", "only", "lone", "sole"};
    const auto serving_word = [&](std::string_view word) {
        return word == thing || (thing == "server" && in_table(SERVING_WORDS, word));
    };
    const auto serving = [&](const QuestionToken& token) {
        return token.kind == TokenKind::Word && serving_word(token.lower);
    };
    // Servers written in the plural ("the attendants serve 10 per day", "two
    // tellers") say there are several, whatever one place they work at ("a
    // toll booth").
    // Others counted beside the one who serves ("3 nurses" where the doctor
    // sees the patients) say nothing of how many serve.
    for (std::size_t t = 0; t < tokens.size(); ++t)
        if (tokens[t].kind == TokenKind::Word && !serving(tokens[t]) &&
            serving_word(normalize_term(tokens[t].lower)) && !(t > 0 && counts_others_than_servers(tokens, t - 1)))
            return false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        // "A car wash ...; it washes 8 cars per hour": the one thing a
        // story calls "it" serving is one server.
        if (thing == "server" && tokens[t].lower == "it" && t + 2 < tokens.size() &&
            is_serving_verb(tokens[t + 1].lower) && tokens[t + 2].kind == TokenKind::Number)
            return true;
        // "a single-server system"
        const std::vector<std::string> pieces = split_texts(tokens[t].lower, '-');
        for (std::size_t p = 0; p + 1 < pieces.size(); ++p)
            if (in_table(ONE, pieces[p]) && serving_word(pieces[p + 1])) return true;
        if (!in_table(ONE, tokens[t].lower)) continue;
        // "the teller", "a single server", "one bank clerk"
        for (std::size_t k = t + 1; k < tokens.size() && k <= t + 2; ++k) {
            if (serving(tokens[k])) return true;
            if (tokens[k].kind != TokenKind::Word) break;
        }
        // "an automatic car wash that serves 3 per hour", "a machine that
        // processes 10 per hour": one thing the story says serves is one
        // server, whatever it calls it and whatever verb says it serves.
        if (thing != "server") continue;
        // "A single ATM serves 20 per hour": its own verb after it, too.
        if (t + 2 < tokens.size() && tokens[t + 1].kind == TokenKind::Word && !tokens[t + 1].lower.ends_with('s') &&
            tokens[t + 2].kind == TokenKind::Word && tokens[t + 2].lower == "serves")
            return true;
        for (std::size_t k = t + 2; k + 1 < tokens.size() && k <= t + 4; ++k) {
            if (tokens[k].kind != TokenKind::Word || tokens[k - 1].lower.ends_with('s')) break;
            if ((tokens[k].lower == "that" || tokens[k].lower == "who" || tokens[k].lower == "which") &&
                tokens[k + 1].kind == TokenKind::Word &&
                (tokens[k + 1].lower.starts_with("serv") || is_serving_verb(tokens[k + 1].lower)))
                return true;
        }
    }
    return false;
}

}  // namespace

bool says_one_server(const QuestionTokens& tokens) { return says_one(tokens, "server"); }

bool has_one_server(const pack::EnginePack& pack, const pack::ProcedureSpec& spec) {
    return counting_twin(pack, spec).second == "server";
}

void check_single_count(ReaderState& state, const pack::ProcedureSpec& spec) {
    // Called by name, or by a result written as it describes it ("mean
    // number waiting rho^2/"), the capability is meant as it is.
    if (state.named || !state.notations.empty() || written_result(spec, state.tokens)) return;
    // One that chooses how many it has ("cost-minimising number of servers")
    // gives its other results "at that number": a story saying there is one
    // ("the teller") asks them at a number it does not take. Its main result
    // is the choice itself, asked whatever the story calls its servers.
    const auto target = state.reading.target
                            ? std::ranges::find(spec.outputs, *state.reading.target,
                                                &pack::OutputSpec::symbol)
                            : spec.outputs.end();
    if (target != spec.outputs.end() && target->symbol != spec.primary &&
        target->meaning.view().find("at that number") != std::string_view::npos)
        for (const pack::OutputSpec& output : spec.outputs) {
            const std::vector<std::string> meaning = text_terms(output.meaning.view());
            const auto number = std::ranges::find(meaning, "number");
            if (number == meaning.end() || number + 1 == meaning.end() ||
                normalize_term(unicode::to_lower(output.symbol)) != *(number + 1) ||
                !says_one(state.tokens, *(number + 1)))
                continue;
            state.reading.doubts.push_back("the question says there is one " + *(number + 1) +
                                           ", where this capability chooses how many");
            return;
        }
    const auto [twin, thing] = counting_twin(state.pack, spec);
    if (!twin || says_one(state.tokens, thing)) return;
    state.reading.doubts.push_back("the question does not say 'single', which tells this capability from " +
                                   twin->name.str());
    state.reading.gives_way_to = twin->key;
}

bool twin_writes_result(const ReaderState& state, const ReaderIndex& index,
                        const pack::ProcedureSpec& spec) {
    return std::ranges::any_of(sibling_keys(index, spec), [&](const std::string& key) {
        const pack::ProcedureSpec* twin = key == spec.key ? nullptr : procedure_of(state.pack, key);
        return twin && written_result(*twin, state.tokens);
    });
}

void check_sibling_capabilities(ReaderState& state, const ReaderIndex& index,
                                const pack::ProcedureSpec& spec) {
    const std::vector<std::string> keys = sibling_keys(index, spec);
    if (keys.size() < 2) return;
    TermSet question;
    for (const std::string& word : question_words(state.tokens))
        insert_term(question, normalize_term(word));
    const TermSet own = label_word_set(spec.name.view());
    const std::string_view name = spec.name.view();
    const std::size_t open = name.find('(');
    const std::size_t close = name.find(')', open == std::string_view::npos ? 0 : open);
    const TermSet qualifier = open == std::string_view::npos || close == std::string_view::npos
                                  ? TermSet{}
                                  : label_word_set(name.substr(open + 1, close - open - 1));
    // Where the question calls capabilities by name, only a twin it names
    // stands against this reading; a question writing this capability's own
    // name or keyword ("Newsvendor ...") names it, though other names hold
    // that writing too.
    const std::vector<std::string> words = question_words(state.tokens);
    const bool called = !state.name_spans.empty() || writes_capability_name(words, spec);
    const auto written = [&](const std::string& key) {
        if (!called) return true;
        if (std::ranges::any_of(state.name_spans,
                                [&](const NotationSpan& n) { return n.glued == key; }))
            return true;
        const pack::ProcedureSpec* twin = procedure_of(state.pack, key);
        return twin && writes_capability_name(words, *twin);
    };
    // A story that names no capability, gives every value this one needs and
    // asks one of its results in the usual words ("the average number of
    // customers in the system"), not as a capability describes it: those
    // words tell this capability from a twin none of whose results holds as
    // many of them.
    const auto asked_in_words = [&] {
        const auto [first, end] = asked_sentence_span(state.tokens);
        for (std::size_t t = first; t < end; ++t)
            if (state.tokens[t].kind != TokenKind::Word) return false;
        return true;
    };
    std::vector<std::string> asked;
    if (state.target_named && !called && !state.result_writing && state.reading.needs.empty() &&
        asked_in_words()) {
        // Every word of the asked sentence counts, "in the queue" too; the
        // place the story's customers come to ("in the bank") is the system.
        auto [first, end] = asked_sentence_span(state.tokens);
        TermSet places;
        for (std::size_t t = 0; t < first; ++t)
            if (state.tokens[t].kind == TokenKind::Word && names_place_of_verb(state.tokens, t))
                insert_term(places, normalize_term(state.tokens[t].lower));
        if (opens_with_question_word(state.tokens, first)) ++first;
        std::vector<std::string> words;
        for (std::size_t t = first; t < end; ++t)
            words.push_back(places.contains(normalize_term(state.tokens[t].lower))
                                ? std::string("system")
                                : without_apostrophes(state.tokens[t].lower));
        asked = asked_terms(words);
    }
    const auto asked_held = [&](const pack::OutputSpec& output) {
        TermSet words = collect_term_set(text_terms(output.meaning.view()));
        extend_symbol_words(words, output.symbol);
        extend_conventional_words(words, output.symbol);
        return std::ranges::count_if(asked, [&](const std::string& w) { return words.contains(w); });
    };
    const auto target = state.reading.target
                            ? std::ranges::find(spec.outputs, *state.reading.target,
                                                &pack::OutputSpec::symbol)
                            : spec.outputs.end();
    // Only a result whose usual words hold every asked one is asked in them:
    // "the average time a customer spends in the system" is no asking of a
    // number in the system, however many of its words that result holds.
    const std::ptrdiff_t held =
        target == spec.outputs.end() || asked_held(*target) < std::ssize(asked)
            ? 0
            : asked_held(*target);
    const auto gives_asked_result = [&](const pack::ProcedureSpec& other) {
        return std::ranges::any_of(other.outputs,
                                   [&](const pack::OutputSpec& o) { return asked_held(o) >= held; });
    };
    const bool counted_servers_placed =
        question_counts_servers(state.tokens) &&
        std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
            return counts_servers(input) &&
                   std::ranges::any_of(state.reading.inputs, [&](const coerce::GivenInput& given) {
                       return given.name == input.symbol;
                   });
        });
    std::size_t examined = 0;
    for (const std::string& key : keys) {
        if (key == spec.key) continue;
        if (examined++ == 64) break;
        if (!written(key)) continue;
        const pack::ProcedureSpec* other_spec = procedure_of(state.pack, key);
        if (!other_spec) continue;
        const pack::ProcedureSpec& other = *other_spec;
        // Servers the story counts ("A bank has 3 tellers") and this reading
        // places tell it from a twin with no count of servers to take them.
        if (counted_servers_placed && std::ranges::none_of(other.inputs, counts_servers)) continue;
        // A result written as this capability describes it tells it from a
        // twin that gives no such result.
        if (state.result_writing && !written_result(other, state.tokens)) continue;
        if (held > 0 && !gives_asked_result(other)) continue;
        const TermSet theirs = label_word_set(other.name.view());
        // A word of this name's qualifier that names one of the twin's own
        // inputs ("service" of "(constant service time)" beside a twin with a
        // service rate) is written for the twin as much: it tells nothing
        // apart.
        // So is one naming what the twin gives ("time" of "(constant service
        // time)" beside a twin's waiting time).
        TermSet twin_inputs;
        for (const pack::InputSpec& input : other.inputs)
            for (const std::string& piece : split_texts(unicode::to_lower(input.symbol), '_'))
                insert_term(twin_inputs, normalize_term(piece));
        for (const pack::OutputSpec& output : other.outputs)
            for (const std::string& word : text_terms(output.meaning.view()))
                insert_term(twin_inputs, word);
        std::vector<const std::string*> distinct;
        for (const std::string& w : own)
            if (!theirs.contains(w) && !(qualifier.contains(w) && twin_inputs.contains(w)))
                distinct.push_back(&w);
        if (distinct.empty()) continue;
        if (distinct.size() <= 20)
            sort_text_refs_small(distinct);
        else
            std::ranges::stable_sort(distinct, [](auto a, auto b) { return *a < *b; });
        // A word's adverb says it as well ("uniformly distributed"), and a
        // quality's adjective says the quality ("Is the process capable?" of
        // "capability", "reliable" of "reliability").
        const auto adjective = [](const std::string& w) {
            constexpr std::string_view quality = "ility";
            return w.ends_with(quality) ? w.substr(0, w.size() - quality.size()) + "le" : std::string();
        };
        // A keyword saying the qualifier in other words ("deterministic
        // service queue" beside "(constant service time)") says it too.
        const auto said_in_keyword = [&] {
            for (const std::string& keyword : spec.keywords) {
                const TermSet words = label_word_set(keyword);
                if (std::ranges::none_of(words, [&](const std::string& w) { return qualifier.contains(w); }))
                    continue;
                for (const std::string& w : words)
                    if (w.size() >= 4 && !own.contains(w) && !theirs.contains(w) && !twin_inputs.contains(w) &&
                        std::ranges::all_of(w, [](char c) { return c >= 'a' && c <= 'z'; }) &&
                        question.contains(w))
                        return true;
            }
            return false;
        };
        if (std::ranges::any_of(distinct, [&](auto w) {
                const std::string said = adjective(*w);
                return question.contains(*w) || question.contains(*w + "ly") ||
                       (!said.empty() && question.contains(said)) || state.notation_words.contains(*w);
            }) || (!qualifier.empty() && said_in_keyword())) {
            state.reading.told_from.push_back(other.name.str());
            continue;
        }
        state.reading.doubts.push_back("the question does not say '" + *distinct.front() +
                                       "', which tells this capability from " + other.name.str());
        // A result written as this capability describes it ("rho^2/") still
        // says something of it, though a twin's description holds it too.
        state.reading.distinction_unsaid = !written_result(spec, state.tokens);
        return;
    }
}

}  // namespace ko::ask
