#include "ask/another_things_names.h"

#include <algorithm>
#include <array>
#include <utility>
#include <optional>
#include <span>
#include <string_view>

#include "ask/beside_number.h"
#include "ask/dated_names.h"
#include "ask/other_owners.h"
#include "ask/reader_index.h"
#include "ask/result_names.h"
#include "ask/distinction_checks.h"
#include "ask/neighbour_words.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// The mark that closes a name and states its value: "=", ":" or "is".
bool closes_name(const QuestionToken& token) {
    return token.text == "=" || token.text == ":" || token.lower == "is";
}

// A word opening a clause, before which no name goes on ("while demand is").
bool opens_clause(std::string_view word) {
    static constexpr std::array<std::string_view, 16> OPENERS = {
        "with", "and", "given", "where", "if", "when", "while", "whereas", "but", "let", "since", "so",
        "whose", "which", "that", "who"};
    return std::ranges::find(OPENERS, word) != OPENERS.end();
}

// "operating hours per year today", "the present holding cost": the
// question's own time qualifies a name; it names no other thing.
bool says_now(std::string_view word) {
    static constexpr std::array<std::string_view, 6> NOW = {"now",     "today",   "currently",
                                                            "present", "current", "presently"};
    return std::ranges::find(NOW, word) != NOW.end();
}

bool only_small_letters(std::string_view word) {
    return std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; });
}

// "operating hours per week" on "operating hours in a year": an input that
// counts hours or days per one time unit, whose names write another after
// "per" than the name does.
bool counted_per_another_unit(const InputNames& names, const TermSet& shared, std::string_view per) {
    return std::ranges::any_of(names.inputs, [&](const ValueName& input) {
        const bool counts_time = std::ranges::any_of(input.heads, [](const std::string& head) {
            return !time_basis(head).empty();
        });
        const bool names_it = std::ranges::any_of(shared, [&](const std::string& w) { return input.name.contains(w); });
        const auto own = std::ranges::find_if(input.per, [](const std::string& w) { return !time_basis(w).empty(); });
        return counts_time && names_it && own != input.per.end() && time_basis(*own) != per;
    });
}

// Whether an input a shared word names writes this time unit in its names
// ("days in the year used" for "number of days").
bool unit_of_a_named_input(const InputNames& names, const TermSet& shared, std::string_view unit) {
    const auto of_unit = [&](const std::string& w) { return time_basis(w) == unit; };
    return std::ranges::any_of(names.inputs, [&](const ValueName& input) {
        return std::ranges::any_of(shared, [&](const std::string& w) { return input.name.contains(w); }) &&
               (std::ranges::any_of(input.name, of_unit) || std::ranges::any_of(input.per, of_unit));
    });
}

// Whether an input of the capability writes what its noun `head` is of
// after it ("number of servers", "number in the system", "limits at L
// sigma"): a noun before that word then says another thing it is of.
bool of_written_after(const pack::ProcedureSpec& procedure, const std::string& head) {
    static constexpr std::array<std::string_view, 4> OF = {"of", "in", "at", "on"};
    return std::ranges::any_of(procedure.inputs, [&](const pack::InputSpec& input) {
        const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
        for (std::size_t w = 0; w + 1 < words.size(); ++w)
            if (normalize_term(words[w]) == head && std::ranges::find(OF, words[w + 1]) != OF.end()) return true;
        return false;
    });
}

// Whether some input of the model goes by a whole name writing both words
// ("sample size" of a chart's subgroups): then the one says which of the
// other, as the model itself does, where the capability's own inputs name
// by the other no thing written after it.
bool written_together(const ReaderIndex& index, const pack::ProcedureSpec& procedure, const std::string& word,
                      const std::string& next) {
    if (of_written_after(procedure, next)) return false;
    return std::ranges::any_of(index.input_names, [&](const auto& capability) {
        return std::ranges::any_of(capability.second.inputs, [&](const ValueName& input) {
            return std::ranges::any_of(input.wholes, [&](const TermSet& whole) {
                return whole.contains(word) && whole.contains(next);
            });
        });
    });
}

// Whether the model's documented names write the word before another word
// of one name ("average daily demand", "process mean", "standard
// deviation") and no input of it is named by the word as its noun: a word
// the model uses to say which, not a thing of its own ("stock" of safety
// stock, "capacity").
bool qualifies_in_model(const ReaderIndex& index, const std::string& word) {
    static constexpr std::array<std::string_view, 7> ENDS_RUN = {"of", "per", "in", "at", "on", "for", "to"};
    const bool qualifies = std::ranges::any_of(index.slot_phrases, [&](const auto& capability) {
        return std::ranges::any_of(capability.second, [&](const SlotPhrase& phrase) {
            for (std::size_t w = 0; w + 1 < phrase.words.size(); ++w) {
                if (std::ranges::find(ENDS_RUN, phrase.words[w]) != ENDS_RUN.end()) return false;
                if (std::ranges::find(ENDS_RUN, phrase.words[w + 1]) != ENDS_RUN.end()) return false;
                if (normalize_term(phrase.words[w]) == word) return true;
            }
            return false;
        });
    });
    return qualifies && std::ranges::none_of(index.input_names, [&](const auto& capability) {
               return std::ranges::any_of(capability.second.inputs,
                                          [&](const ValueName& input) { return input.heads.contains(word); });
           });
}

}  // namespace

bool names_another_thing(const QuestionTokens& tokens, std::size_t first, const pack::ProcedureSpec& procedure,
                         const InputNames& names, const std::vector<WeightedField>& own_fields,
                         const ReaderIndex& index) {
    const std::unordered_map<std::string, float>& model_words = index.idf;
    constexpr std::size_t MOST_WORDS = 6;
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && is_currency_word(tokens[k - 1].lower)) --k;
    if (k < 2 || !closes_name(tokens[k - 1])) return false;
    // "takt time = 5" on the line balance: a quantity another capability
    // computes under the symbol of an input here is that input, by whatever
    // name the model gives it there.
    if (const auto quantity = index.quantity_names.find(sorted_name(joined_name_before(tokens, first)));
        quantity != index.quantity_names.end() &&
        std::ranges::any_of(quantity->second, [&](const std::string& symbol) {
            return std::ranges::find(procedure.inputs, symbol, &pack::InputSpec::symbol) != procedure.inputs.end();
        }))
        return false;
    // The capability's own texts: those indexed, and its results' symbols
    // ("failure_rate" beside the availability).
    // The chapter the capability is filed under ("reliability" of the MTTF
    // of parallel components) names no quantity of it: a word only the
    // topic writes is none of its own.
    std::string topic_text = procedure.topic;
    std::ranges::replace(topic_text, '_', ' ');
    TermSet topic;
    extend_terms(topic, text_terms(topic_text));
    const auto held_past_topic = [&](const std::string& term) {
        return std::ranges::any_of(own_fields, [&](const WeightedField& f) {
            return f.terms.contains(term) && f.terms != topic;
        });
    };
    const auto own = [&](const std::string& term) {
        return held_past_topic(term) || std::ranges::any_of(procedure.outputs, [&](const pack::OutputSpec& out) {
                   return std::ranges::any_of(split_texts(unicode::to_lower(out.symbol), '_'),
                                              [&](const std::string& piece) { return normalize_term(piece) == term; });
               });
    };
    // Whether the capability takes money, or a rate or share, at all.
    const bool money_named = std::ranges::any_of(names.inputs, [](const ValueName& input) {
        return is_money_word(input.head) ||
               std::ranges::any_of(input.heads, [](const std::string& h) { return is_money_word(h); });
    });
    const bool rate_named = std::ranges::any_of(names.inputs, [](const ValueName& input) {
        return is_rate_word(input.head) || input.per_phrases > 0 ||
               std::ranges::any_of(input.heads, [](const std::string& h) { return is_rate_word(h); });
    });
    TermSet shared;
    // The words of an input's name written nearest the mark, before any other.
    TermSet nearest;
    bool foreign = false;
    // The noun the name ends with, where no text of the capability has it.
    bool head_not_own = false;
    std::string_view per_unit;
    std::string_view of_unit;
    bool head = true;
    // The word read before this one, written right after it in the name.
    std::string after;
    // A word of an input's name written before one no text of it has
    // ("total staff next year"): the other word sits inside the name.
    bool shared_before_other = false;
    // A noun the model writes, in no text of this capability, before a word
    // of an input's name ("order number", "time limit", "capacity factor"):
    // it says what the number is of, another thing than the input.
    bool another_noun = false;
    // Whether a word read since the time unit a count is per names an input.
    bool read_an_inputs_word = false;
    for (std::size_t at = k - 1, n = 0; at > 0 && n < MOST_WORDS; --at, ++n) {
        const QuestionToken& token = tokens[at - 1];
        if (token.kind != TokenKind::Word) break;
        // "hours per week": the time unit a count is counted per.
        if (token.lower == "per" && n == 1 && !time_basis(tokens[at].lower).empty()) {
            per_unit = time_basis(tokens[at].lower);
            head = true;
            read_an_inputs_word = false;
            continue;
        }
        // "hours of operation per year": what a count is of, naming no
        // input, says what the input's word before "of" counts as a word
        // before it would ("operating hours"), and that word is the name's
        // head.
        if (token.lower == "of" && n >= 2 && !read_an_inputs_word && at >= 2 &&
            tokens[at - 2].kind == TokenKind::Word && names.known.contains(normalize_term(tokens[at - 2].lower))) {
            foreign = head_not_own = another_noun = shared_before_other = false;
            head = true;
            continue;
        }
        // "standard deviation of process daily demand": a noun inside what
        // an input's word is of only says which of it; the words before
        // "of" are not read, as before.
        if (token.lower == "of" && at >= 2 && tokens[at - 2].kind == TokenKind::Word &&
            names.known.contains(normalize_term(tokens[at - 2].lower)))
            another_noun = false;
        // "time of day": a time unit a name is of says which point of it,
        // no length.
        if (token.lower == "of" && n == 1 && !time_basis(tokens[at].lower).empty()) {
            of_unit = time_basis(tokens[at].lower);
            head = true;
            continue;
        }
        if (is_stop_word(token.lower) || is_value_neutral(token.lower) || is_value_stating_verb(token.lower) ||
            opens_clause(token.lower))
            break;
        // "class A cutoff": a capital letter inside a name is the name's.
        if (char_count(token.text) == 1 && token.text != token.lower) return false;
        const bool is_head = std::exchange(head, false);
        // "the plant's", "MTBF", "class A": an owner qualifies the name, and
        // an abbreviation, a notation or a letter may spell an input's name.
        if (!only_small_letters(token.lower) || is_capital_form(token.text) || char_count(token.text) <= 1)
            continue;
        const std::string term = normalize_term(token.lower);
        const std::string next = std::exchange(after, term);
        if (names.known.contains(term)) {
            insert_term(shared, term);
            read_an_inputs_word = true;
            if (!foreign && !head_not_own && !another_noun) insert_term(nearest, term);
            shared_before_other |= foreign || head_not_own;
            continue;
        }
        if (!time_basis(token.lower).empty() || says_now(token.lower)) continue;
        // "item cost", "part price": one of the things counted says which
        // one the value is of, save before the noun of a count that writes
        // what it counts after it ("part number" beside a number of servers).
        if (!is_head && is_count_or_currency(token.lower) && !is_currency_word(token.lower) &&
            !of_written_after(procedure, next))
            continue;
        // "carrying charge", "demand rate": the model names money and rates
        // by words of its own, which such a word only says again of an input
        // that is money or a rate ("stock price" is no safety stock).
        if ((is_money_word(term) && money_named) || (is_rate_word(term) && rate_named)) continue;
        // "projected", "anticipated": a participle says how the thing is
        // known or meant, and names no other thing ("speed" is a noun).
        const bool participle = token.lower.size() >= 5 && token.lower.ends_with("ed") && !token.lower.ends_with("eed");
        if (!model_words.contains(term) && !participle)
            foreign = true;
        else if (!participle && !own(term)) {
            if (is_head)
                head_not_own = true;
            else if (!written_together(index, procedure, term, next) &&
                     (of_written_after(procedure, next) || !qualifies_in_model(index, term)))
                another_noun = true;
        }
    }
    if (shared.empty()) return false;
    // "Warehouse holding cost", "our own ordering cost", "the latest
    // lambda": a name writing the whole of an input's name, the other words
    // all before it, is that input's, whatever those words say whose or
    // which. A value the question need not give (an optional input, which
    // keeps its own default) takes a one-word name so only where nothing
    // else names it: "speed limit" is no tracking-signal limit.
    const auto writes_whole = [&](const TermSet& words) {
        std::size_t i = 0;
        return std::ranges::any_of(names.inputs, [&](const ValueName& input) {
            const bool required = i < procedure.inputs.size() && procedure.inputs[i].required;
            ++i;
            return std::ranges::any_of(input.wholes, [&](const TermSet& whole) {
                return (whole.size() >= 2 || (required && !whole.empty())) &&
                       std::ranges::all_of(whole, [&](const std::string& w) { return words.contains(w); });
            });
        });
    };
    // "annual market demand": the words nearest the mark write an input's
    // whole name, and whatever stands before them only says whose or which.
    const bool inside = shared_before_other && !writes_whole(nearest);
    const bool another =
        ((foreign || head_not_own || another_noun) && (inside || !writes_whole(shared))) ||
                         (!per_unit.empty() && counted_per_another_unit(names, shared, per_unit)) ||
                         (!of_unit.empty() && !unit_of_a_named_input(names, shared, of_unit));
    // "previous service rate", "our competitor's demand": a dated value or
    // another's is told apart by its own words, with its own doubt.
    return another && !dating_word_of_name(tokens, first) && !other_owner_word(tokens, first);
}

bool written_as_another_inputs_name(const QuestionTokens& tokens, std::size_t first,
                                    const pack::ProcedureSpec& procedure, const InputNames& names,
                                    std::span<const pack::ProcedureSpec> procedures, const ReaderIndex& index) {
    constexpr std::size_t MOST_WORDS = 6;
    // Function words a name goes on across: "the reliability of each component".
    static constexpr std::array<std::string_view, 6> WITHIN = {"of", "each", "every", "the", "a", "an"};
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && closes_name(tokens[k - 1])) --k;
    // The name's words, the one nearest the value first; an owner's "'s"
    // says whose, and the noun is the same ("each component's reliability").
    std::vector<std::string> words;
    for (; k > 0 && words.size() < MOST_WORDS; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind != TokenKind::Word) break;
        std::string_view word = token.lower;
        if (!words.empty() && std::ranges::find(WITHIN, word) != WITHIN.end()) {
            words.emplace_back(word);
            continue;
        }
        for (const std::string_view owner : {"'s", "\u2019s"})
            if (word.ends_with(owner)) word.remove_suffix(owner.size());
        if (!only_small_letters(word) || word.size() <= 1 || is_stop_word(word) || is_value_neutral(word) ||
            is_value_stating_verb(word) || opens_clause(word))
            break;
        words.emplace_back(word);
    }
    while (!words.empty() && std::ranges::find(WITHIN, words.back()) != WITHIN.end())
        words.pop_back();
    std::ranges::reverse(words);
    if (words.empty()) return false;
    // The noun the name is of: the last word before its first "of", or its
    // last word ("component reliability").
    const auto of = std::ranges::find(words, "of");
    if (of == words.begin()) return false;
    const std::string& noun = of == words.end() ? words.back() : *(of - 1);
    // Only a noun none of the inputs here is called by says the value is of
    // another quantity; a time word says when or how long, of any of them.
    if (names.known.contains(normalize_term(noun)) || !time_basis(noun).empty()) return false;
    const auto symbol_here = [&](const pack::InputSpec& input) {
        return std::ranges::find(procedure.inputs, input.symbol, &pack::InputSpec::symbol) != procedure.inputs.end();
    };
    const auto another_inputs = [&](const TermSet& name) {
        for (const pack::ProcedureSpec& other : procedures) {
            if (other.key == procedure.key) continue;
            const auto theirs = index.input_names.find(other.key);
            if (theirs == index.input_names.end()) continue;
            for (std::size_t i = 0; i < other.inputs.size() && i < theirs->second.inputs.size(); ++i)
                if (!symbol_here(other.inputs[i]) &&
                    std::ranges::find(theirs->second.inputs[i].wholes, name) != theirs->second.inputs[i].wholes.end())
                    return true;
        }
        return false;
    };
    // Each name the words write from one of them on to the last, the noun
    // inside it.
    const auto noun_at = static_cast<std::size_t>(of == words.end() ? words.size() - 1 : of - words.begin() - 1);
    for (std::size_t from = noun_at + 1; from-- > 0;) {
        TermSet name;
        for (std::size_t w = from; w < words.size(); ++w)
            if (std::ranges::find(WITHIN, words[w]) == WITHIN.end()) insert_term(name, normalize_term(words[w]));
        if (another_inputs(name)) return !dating_word_of_name(tokens, first) && !other_owner_word(tokens, first);
    }
    return false;
}

}  // namespace ko::ask
