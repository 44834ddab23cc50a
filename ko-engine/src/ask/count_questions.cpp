#include "ask/count_questions.h"

#include <algorithm>
#include <tuple>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ask/asked_output.h"
#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

bool word_at(const QuestionTokens& tokens, std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

// A counted word as written, in the number it is written in: "units" counts
// units, where "unit" of unit_price only says what a price is of. A time
// unit also counts the time ("hours" of "how many hours will unit 10 take").
void add_counted(std::vector<std::string>& words, const std::string& lower) {
    const std::string word = without_apostrophes(lower);
    for (const std::string& piece : split_texts(word, '-')) {
        if (piece.empty() || is_stop_word(piece)) continue;
        words.push_back(piece);
        if (!time_basis(piece).empty()) words.emplace_back("time");
    }
}

// The words a result or input is written with: those of its meaning, its
// symbol's pieces and its whole symbol ("good", "units" of good_units).
TermSet words_written(std::string_view meaning, std::string_view symbol_as_given) {
    TermSet words;
    for (const QuestionToken& token : tokenize_question(meaning))
        if (token.kind == TokenKind::Word) insert_term(words, token.lower);
    const std::string symbol = unicode::to_lower(symbol_as_given);
    for (const std::string& piece : split_texts(symbol, '_'))
        if (!piece.empty()) insert_term(words, piece);
    insert_term(words, symbol);
    return words;
}

TermSet own_words(const pack::OutputSpec& output) { return words_written(output.meaning.view(), output.symbol); }

std::size_t held(const TermSet& words, const std::vector<std::string>& terms) {
    return static_cast<std::size_t>(
        std::ranges::count_if(terms, [&](const std::string& t) { return words.contains(t); }));
}

// The pieces of a result's own symbol ("break", "even", "units").
TermSet symbol_pieces(const pack::OutputSpec& output) {
    TermSet pieces;
    for (const std::string& piece : split_texts(unicode::to_lower(output.symbol), '_'))
        if (char_count(piece) >= 2) insert_term(pieces, piece);
    return pieces;
}

// "number", "units", "size" (of a sample): words saying only that things
// are counted.
constexpr std::array<std::string_view, 5> COUNTING_WORDS = {"number", "quantity", "count", "units",
                                                            "size"};

// A plural noun as written: "components", "servers", not "bias" nor "class".
bool plural(std::string_view word) {
    return word.size() > 3 && word.ends_with('s') &&
           std::string_view("aisu").find(word[word.size() - 2]) == std::string_view::npos;
}

// The period a count is asked per, after "how many": "a year", "per year",
// "each year", "every month" or "annually"; none for a value's rate ("100
// per day").
std::string_view asked_period(const QuestionTokens& tokens, std::size_t from, std::size_t end) {
    static constexpr std::array<std::string_view, 5> PER = {"a", "an", "per", "each", "every"};
    for (std::size_t k = from; k < end; ++k) {
        if (!word_at(tokens, k)) continue;
        const std::string_view basis = time_basis(tokens[k].lower);
        if (basis.empty()) continue;
        if (tokens[k].lower.ends_with("ly")) return basis;
        if (k > from && word_at(tokens, k - 1) && in_table(PER, tokens[k - 1].lower) &&
            tokens[k - 2].kind != TokenKind::Number)
            return basis;
    }
    return {};
}

// The period a result counts things per: "year" of "orders per year", any
// of "units per time unit"; none for a time or a change per a period
// ("downtime hours per year", "change per period").
std::string_view counted_per(const pack::OutputSpec& output) {
    const QuestionTokens meaning = tokenize_question(output.meaning.view());
    for (std::size_t k = 1; k + 1 < meaning.size(); ++k) {
        const std::string& counted = meaning[k - 1].lower;
        if (meaning[k].lower != "per" || !plural(counted) || !time_basis(counted).empty()) continue;
        const std::string& period = meaning[k + 1].lower;
        if (period == "period" || (period == "time" && k + 2 < meaning.size() && meaning[k + 2].lower == "unit"))
            return "any";
        if (const std::string_view basis = time_basis(period); !basis.empty()) return basis;
    }
    return {};
}

// Whether a result counts things: its meaning opens by saying it is a
// number or quantity of them ("mean number in system", not "... at that
// number"), its symbol is one ("break_even_units", "sample_size"), or its
// symbol is the plural noun the capability's name counts ("components" of
// "Parallel components needed ..."). A value for each item ("seasonal index
// of each season", "station number of each task") is a list, no count.
bool counts_things(const pack::ProcedureSpec& spec, const pack::OutputSpec& output) {
    static constexpr std::array<std::string_view, 3> MEANING = {"number", "quantity", "many"};
    const QuestionTokens meaning = tokenize_question(output.meaning.view());
    if (std::ranges::any_of(meaning, [](const QuestionToken& t) { return t.lower == "each"; }))
        return false;
    for (const std::string& word : asked_phrase(meaning, 0, meaning.size()).words)
        if (in_table(MEANING, word)) return true;
    const std::string symbol = unicode::to_lower(output.symbol);
    for (const std::string& piece : split_texts(symbol, '_'))
        if (in_table(COUNTING_WORDS, piece)) return true;
    if (symbol.find('_') != std::string::npos || !plural(symbol)) return false;
    const QuestionTokens name = tokenize_question(spec.name.view());
    return std::ranges::any_of(name, [&](const QuestionToken& t) { return t.lower == symbol; });
}

// Of several results, the one whose own symbol the asked words write more
// of than any other ("break even" of break_even_units beside
// units_for_target_profit); none where no one does.
std::optional<std::string> told_apart_by_symbol(const std::vector<const pack::OutputSpec*>& tied,
                                                const std::vector<std::string>& asked) {
    std::size_t most = 0;
    std::optional<std::string> chosen;
    for (const pack::OutputSpec* output : tied) {
        const std::size_t score = held(symbol_pieces(*output), asked);
        if (score > most) {
            most = score;
            chosen = output->symbol;
        } else if (score == most) {
            chosen.reset();
        }
    }
    return most > 0 ? chosen : std::nullopt;
}

// The verb saying what is done with the things counted, after an auxiliary
// or "to", the subject and a "be" of the passive ("must we sell", "should
// the vendor buy", "should be baked", "to print"), where the asked sentence
// writes one there.
std::optional<std::size_t> counting_verb(const QuestionTokens& tokens, std::size_t k,
                                         std::size_t end) {
    static constexpr std::array<std::string_view, 12> AUXILIARIES = {
        "should", "must", "do", "does", "did", "will", "would", "can", "could", "shall", "to", "are"};
    static constexpr std::array<std::string_view, 8> SUBJECTS = {"we", "i",  "you", "she",
                                                                 "he", "they", "it", "one"};
    if (!word_at(tokens, k) || !in_table(AUXILIARIES, tokens[k].lower)) return std::nullopt;
    ++k;
    static constexpr std::array<std::string_view, 4> DETERMINERS = {"the", "a", "an", "our"};
    if (word_at(tokens, k) && in_table(SUBJECTS, tokens[k].lower)) ++k;
    else if (word_at(tokens, k) && in_table(DETERMINERS, tokens[k].lower) && word_at(tokens, k + 1))
        k += 2;  // "should the vendor buy"
    if (word_at(tokens, k) && tokens[k].lower == "be") ++k;
    if (k >= end || !word_at(tokens, k) || is_stop_word(tokens[k].lower)) return std::nullopt;
    return k;
}

TermSet input_words_written(const pack::InputSpec& input) { return words_written(input.meaning, input.symbol); }

// Whether every word the asked sentence writes after the count and its verb
// is one of the capability's own, a time or a value's ("to break even",
// "each day"): a word of something else ("hold on average" beside the
// order quantity) asks what none of its counts is.
bool rest_is_own(const pack::ProcedureSpec& spec, const QuestionTokens& tokens, std::size_t from,
                 std::size_t end) {
    TermSet own = collect_term_set(text_terms(spec.name.view()));
    extend_terms(own, text_terms(spec.topic));
    for (const std::string& keyword : spec.keywords)
        extend_terms(own, text_terms(keyword));
    for (const pack::InputSpec& input : spec.inputs) {
        extend_terms(own, text_terms(input.meaning));
        extend_symbol_words(own, input.symbol);
    }
    for (const pack::OutputSpec& output : spec.outputs) {
        extend_terms(own, text_terms(output.meaning.view()));
        extend_symbol_words(own, output.symbol);
    }
    for (std::size_t k = from; k < end; ++k) {
        if (!word_at(tokens, k)) continue;
        const std::string word = without_apostrophes(tokens[k].lower);
        if (is_stop_word(word) || in_table(DATASET_WORDS, word) || !time_basis(word).empty() ||
            is_currency_word(word) || own.contains(normalize_term(word)))
            continue;
        return false;
    }
    return true;
}

// Whether the words after the counted ones ask what is to be had: a word
// of need or obligation, "to" right after them ("how many to print", not
// "how many do we expect to sell"), or no verb at all ("How many
// containers?").
bool asks_what_is_to_be_had(const QuestionTokens& tokens, std::size_t from, std::size_t end) {
    static constexpr std::array<std::string_view, 10> NEEDED = {
        "should", "must", "shall", "ought", "need", "needs", "needed", "require", "requires",
        "required"};
    if (word_at(tokens, from) && tokens[from].lower == "to") return true;
    static constexpr std::array<std::string_view, 15> VERBS = {
        "are", "is", "was", "were", "be", "been", "will", "would", "do", "does", "did", "can",
        "could", "may", "might"};
    bool verb = false;
    for (std::size_t k = from; k < end; ++k) {
        if (!word_at(tokens, k)) continue;
        if (in_table(NEEDED, tokens[k].lower)) return true;
        verb = verb || in_table(VERBS, tokens[k].lower);
    }
    return !verb;
}

// The capability's one result that counts things, or the one of several
// whose symbol the asked words write most of.
std::optional<std::string> the_count(const pack::ProcedureSpec& spec, const std::vector<std::string>& asked) {
    std::vector<const pack::OutputSpec*> counts;
    for (const pack::OutputSpec& output : spec.outputs)
        if (counts_things(spec, output)) counts.push_back(&output);
    if (counts.size() == 1) return counts.front()->symbol;
    if (!counts.empty()) return told_apart_by_symbol(counts, asked);
    return std::nullopt;
}

// "How much should we order?": an amount to be had, done by one of the
// capability's own verbs and named by no word, is its count of things as
// "how many" would ask it. Money ("how much will it cost", "should we
// spend") and every other "how much" ask no count; an amount per a period
// ("each year": the demand) is no result's.
std::optional<CountAsked> asks_how_much(const pack::ProcedureSpec& spec, const QuestionTokens& tokens,
                                        std::size_t q, std::size_t end) {
    const std::optional<std::size_t> verb = counting_verb(tokens, q + 2, end);
    if (!verb || !asks_what_is_to_be_had(tokens, q + 2, end) || !rest_is_own(spec, tokens, *verb, end))
        return std::nullopt;
    if (!asked_period(tokens, q + 2, end).empty()) return CountAsked{q, *verb, q + 2, false, std::nullopt, true, {}};
    std::vector<std::string> rest;
    for (std::size_t k = q + 2; k < end; ++k)
        if (word_at(tokens, k)) add_counted(rest, tokens[k].lower);
    std::optional<std::string> result = the_count(spec, rest);
    if (!result) return std::nullopt;
    return CountAsked{q, *verb, q + 2, false, std::move(result), false, {}};
}

// "How many parts per hour?" beside a container of "parts per container":
// the things an input counts, written before the "per" of its meaning, are
// that input's, and no count of the capability's own.
bool an_input_counts(const pack::ProcedureSpec& spec, const std::vector<std::string>& naming) {
    for (const pack::InputSpec& input : spec.inputs) {
        const QuestionTokens meaning = tokenize_question(input.meaning);
        for (std::size_t k = 0; k < meaning.size() && meaning[k].lower != "per"; ++k) {
            if (meaning[k].kind != TokenKind::Word) continue;
            const std::string term = normalize_term(meaning[k].lower);
            if (std::ranges::any_of(naming, [&](const std::string& w) { return normalize_term(w) == term; }) &&
                std::ranges::any_of(meaning, [](const QuestionToken& t) { return t.lower == "per"; }))
                return true;
        }
    }
    return false;
}

}  // namespace

std::optional<CountAsked> asks_how_many(const pack::ProcedureSpec& spec,
                                        const QuestionTokens& tokens) {
    const auto [q, end] = question_word_span(tokens);
    if (q + 1 >= end || tokens[q].lower != "how") return std::nullopt;
    if (tokens[q + 1].lower == "much") return asks_how_much(spec, tokens, q, end);
    if (tokens[q + 1].lower != "many") return std::nullopt;
    // The counted words run from "many" to the plural they count ("customers"
    // of "how many customers wait"), a function word or a value.
    CountAsked asked{q, q + 1, q + 2, false, std::nullopt, false, {}};
    std::vector<std::string> counted;
    for (std::size_t k = q + 2; k < end && word_at(tokens, k) && !is_stop_word(tokens[k].lower); ++k) {
        add_counted(counted, tokens[k].lower);
        asked.last = k;
        if (tokens[k].lower.ends_with('s') && !tokens[k].lower.ends_with("ss")) break;
    }
    asked.counted_end = asked.last + 1;
    std::vector<std::string> rest = counted;
    for (std::size_t k = asked.counted_end; k < end; ++k)
        if (word_at(tokens, k)) add_counted(rest, tokens[k].lower);
    asked.last = counting_verb(tokens, asked.counted_end, end).value_or(asked.last);
    const bool counts_time = std::ranges::any_of(counted, [](const std::string& w) { return !time_basis(w).empty(); });
    asked.time_unit = time_basis(tokens[asked.counted_end - 1].lower);

    // The counted words name the results holding most of them; a word saying
    // only that things are counted ("how many units") names none.
    std::vector<std::string> naming = counted;
    std::erase_if(naming, [](const std::string& w) { return in_table(COUNTING_WORDS, w); });
    std::size_t most = 0;
    std::vector<const pack::OutputSpec*> named;
    for (const pack::OutputSpec& output : spec.outputs) {
        const std::size_t score = held(own_words(output), naming);
        if (score == 0 || score < most) continue;
        if (score > most) named.clear();
        most = score;
        named.push_back(&output);
    }
    // Of several, those the last counted word is the head of ("components"
    // of components, not of "reliability with m components").
    if (named.size() > 1) {
        const std::vector<std::size_t> headed = head_outputs(spec, normalize_term(naming.back()));
        std::vector<const pack::OutputSpec*> narrowed;
        for (const pack::OutputSpec* output : named)
            if (std::ranges::find(headed, static_cast<std::size_t>(output - spec.outputs.data())) !=
                headed.end())
                narrowed.push_back(output);
        if (!narrowed.empty()) named = std::move(narrowed);
    }
    // An input counting what they count, in more of their words ("good
    // units"), is what they name: a value stated, no result.
    const std::size_t result_holds = named.empty() ? 0 : held(own_words(*named.front()), counted);
    // So is an input whose own symbol is the counted words ("How many
    // periods?" beside the number of periods averaged).
    const auto symbol_counted = [&](const pack::InputSpec& input) {
        TermSet symbol;
        for (const std::string& piece : split_texts(input.symbol, '_'))
            insert_term(symbol, normalize_term(piece));
        TermSet words;
        for (const std::string& w : counted) insert_term(words, normalize_term(w));
        return !words.empty() && words == symbol;
    };
    const bool input_counted = std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
        return held(input_words_written(input), counted) > result_holds || symbol_counted(input);
    });
    if (named.size() == 1 && !input_counted) asked.result = named.front()->symbol;
    else if (!named.empty() && !input_counted) asked.result = told_apart_by_symbol(named, rest);
    // "How many hours does a customer wait in the queue?": hours counted say
    // the result is a time, not which; another result holding more of the
    // words the asked clause goes on with ("wait", "queue") leaves it unsaid.
    if (asked.result && counts_time) {
        static constexpr std::array<std::string_view, 6> CLAUSE_ENDS = {"if", "when", "given", "with", "for", ","};
        std::vector<std::string> clause;
        for (std::size_t k = asked.counted_end; k < end && !in_table(CLAUSE_ENDS, tokens[k].lower); ++k)
            if (word_at(tokens, k)) add_counted(clause, tokens[k].lower);
        const auto chosen = std::ranges::find(spec.outputs, *asked.result, &pack::OutputSpec::symbol);
        const std::size_t own = chosen == spec.outputs.end() ? 0 : held(own_words(*chosen), clause);
        if (std::ranges::any_of(spec.outputs, [&](const pack::OutputSpec& o) { return held(own_words(o), clause) > own; }))
            asked.result.reset();
    }
    // "How many jobs are late?" beside the number of late jobs and the list
    // of them: where the capability counts things, a result that counts
    // nothing is no answer to "how many" things, and the count it names is
    // left to be asked.
    if (asked.result && !counts_time) {
        const auto chosen = std::ranges::find(spec.outputs, *asked.result, &pack::OutputSpec::symbol);
        if (chosen != spec.outputs.end() && !counts_things(spec, *chosen) &&
            std::ranges::any_of(spec.outputs, [&](const pack::OutputSpec& o) { return counts_things(spec, o); }))
            asked.result.reset();
    }
    asked.counted_named = !named.empty();
    // "How many times a year should we order?", "How many deliveries per
    // year?": where the capability counts things per a period ("orders per
    // year") beside its quantity each time, a count per a period is a result
    // counting per that period. Where none counts per it, or an input counts
    // the things counted ("units per year" of the demand), none answers. A
    // capability counting nothing per a period counts its things in the
    // question's own ("How many cakes should be baked each day?"), but no
    // times a thing happens ("How many times a year?").
    // Money counted per a period ("How many dollars a year on ordering?")
    // is an amount of money, no count of things per it.
    const bool counts_money = std::ranges::any_of(counted, [](const std::string& w) { return is_currency_word(w); });
    const bool counts_per_period =
        (counted.size() == 1 && counted.front() == "times") ||
        std::ranges::any_of(spec.outputs, [](const pack::OutputSpec& o) { return !counted_per(o).empty(); });
    if (const std::string_view period =
            counts_time || counts_money || !counts_per_period ? std::string_view{} : asked_period(tokens, q + 2, end);
        !period.empty()) {
        const auto per_period = [&](const pack::OutputSpec& o) {
            const std::string_view per = counted_per(o);
            return per == period || per == "any";
        };
        const auto chosen = asked.result
                                ? std::ranges::find(spec.outputs, *asked.result, &pack::OutputSpec::symbol)
                                : spec.outputs.end();
        if (chosen == spec.outputs.end() || !per_period(*chosen)) {
            asked.result.reset();
            std::vector<const pack::OutputSpec*> per;
            for (const pack::OutputSpec& output : spec.outputs)
                if (per_period(output)) per.push_back(&output);
            if (per.size() == 1 && !input_counted) asked.result = per.front()->symbol;
            else if (!per.empty() && !input_counted) asked.result = told_apart_by_symbol(per, rest);
        }
        asked.open = !asked.result;
        return asked;
    }
    if (asked.counted_named) return asked;

    // Naming none, they count the things the capability's one count counts,
    // where the question asks what is to be had ("should we stock", "must
    // we sell", "to print", "are needed", or no verb at all): what will be
    // or is ("How many will we sell?", "How many are in the system?") is
    // another amount, and money ("how many dollars") no count of things.
    if (!asks_what_is_to_be_had(tokens, asked.counted_end, end) ||
        !rest_is_own(spec, tokens, asked.last + 1, end) || counts_money || an_input_counts(spec, naming))
        return asked;
    asked.result = the_count(spec, rest);
    return asked;
}

bool answers_how_many(const pack::ProcedureSpec& spec, const QuestionTokens& tokens,
                      const CountAsked& asked, const pack::OutputSpec* output) {
    if (!output) return false;
    // A word after "how many" names it, in its own words or the usual
    // notation's ("waiting" of Lq): "How many are there?" names none.
    const auto [q, end] = question_word_span(tokens);
    std::vector<std::string> counted, after;
    for (std::size_t k = asked.first + 2; k < end; ++k) {
        if (!word_at(tokens, k) || in_table(DATASET_WORDS, tokens[k].lower) ||
            in_table(COUNTING_WORDS, tokens[k].lower))
            continue;
        add_counted(k < asked.counted_end ? counted : after, tokens[k].lower);
    }
    const TermSet own = own_words(*output);
    TermSet usual = own;
    extend_conventional_words(usual, output->symbol);
    if (held(usual, counted) + held(usual, after) == 0) return false;
    if (counts_things(spec, *output) || held(own, counted) > 0) return true;
    // A result the capability gives in units of its things ("expected units
    // left over") is a count of them too.
    const QuestionTokens meaning = tokenize_question(output->meaning.view());
    if (std::ranges::any_of(meaning, [](const QuestionToken& t) { return t.lower == "units"; }))
        return true;
    // Where other results count things, the count is one of them ("How many
    // customers wait in line?" never asks the wait); where none does, the
    // result the asked sentence names stands ("How many times a year does
    // its inventory turn?").
    return std::ranges::none_of(spec.outputs, [&](const pack::OutputSpec& other) {
        return counts_things(spec, other);
    });
}

std::string_view other_time_unit(const CountAsked& asked, const pack::OutputSpec& output,
                                 std::string_view reading_unit,
                                 const std::vector<std::string_view>& stated_units) {
    if (asked.time_unit.empty()) return {};
    std::string_view unit = own_time_unit(output.meaning.view());
    if (unit.empty()) unit = reading_unit;
    if (unit.empty() && !stated_units.empty() &&
        std::ranges::all_of(stated_units, [&](std::string_view u) { return u == stated_units.front(); }))
        unit = stated_units.front();
    return unit == asked.time_unit ? std::string_view{} : unit;
}

std::optional<TimeScale> time_scale(std::string_view from, std::string_view to) {
    const auto seconds = [](std::string_view unit) {
        return unit == "second" ? 1.0 : unit == "minute" ? 60.0 : unit == "hour" ? 3600.0 : 0.0;
    };
    if (seconds(from) > 0.0 && seconds(to) > 0.0) return TimeScale{seconds(from) / seconds(to), {}};
    // The calendar's, in the whole numbers one longer unit holds.
    static constexpr std::array<std::tuple<std::string_view, std::string_view, double>, 6> CALENDAR = {{
        {"year", "day", 365.0}, {"year", "week", 52.0}, {"year", "month", 12.0},
        {"year", "quarter", 4.0}, {"quarter", "month", 3.0}, {"week", "day", 7.0}}};
    for (const auto& [longer, shorter, count] : CALENDAR) {
        const std::string basis = fmt::format("{} {}s a {}", count, shorter, longer);
        if (from == longer && to == shorter) return TimeScale{count, basis};
        if (from == shorter && to == longer) return TimeScale{1.0 / count, basis};
    }
    return std::nullopt;
}

}  // namespace ko::ask
